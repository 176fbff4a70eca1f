#include "tools/pevo-catalog/authoring/RecordParser.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "schema/CatalogSchema.h"
#include "schema/StoreLayout.h"
#include "tools/pevo-catalog/authoring/JsonFields.h"
#include "tools/pevo-catalog/authoring/MappingRecords.h"
#include "tools/pevo-catalog/authoring/RecordDecoding.h"

namespace pevo::catalog::authoring {
namespace {

// The categories a hostile catalogue's repeated listings may expand to: past
// it, a category listed again is left out rather than copied.
constexpr std::size_t kMaxHeldCategories = 1'000'000;

// Below this many records, decoding them on other threads costs more than
// it saves.
constexpr std::size_t kRecordsPerThread = 2'000;

// Calls `decode(i)` for every i below `count`, on several threads where
// there are many; an exception of any call is rethrown here.
template <class Decode>
void DecodeEach(std::size_t count, const Decode& decode) {
  const std::size_t threads =
      std::clamp<std::size_t>(count / kRecordsPerThread, 1, std::max(1U, std::thread::hardware_concurrency()));
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    constexpr std::size_t kChunk = 256;
    for (std::size_t start = next.fetch_add(kChunk); start < count; start = next.fetch_add(kChunk))
      for (std::size_t i = start; i < std::min(count, start + kChunk); ++i) decode(i);
  };
  std::vector<std::future<void>> others;
  for (std::size_t t = 1; t < threads; ++t) others.push_back(std::async(std::launch::async, work));
  work();
  for (std::future<void>& other : others) other.get();
}

// The records of one store that the readers look for in it; others are
// noted and left out.
std::vector<RecordFields> StoreRecords(const qbase::StoreContent& content, std::size_t position, std::string_view name,
                                       std::initializer_list<std::string_view> classes,
                                       std::vector<UnfitRecord>& unfit) {
  std::vector<RecordFields> records;
  if (position >= content.size()) return records;
  const std::vector<qbase::StoreRecord>& list = content[position];
  records.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    RecordFields record(list[i], StoreRecordPlace(name, i));
    if (std::find(classes.begin(), classes.end(), record.recordClass()) == classes.end()) {
      unfit.push_back(
          {record.place(), "class " + Quoted(record.recordClass()) + " in the " + std::string(name) + " store"});
      continue;
    }
    records.push_back(std::move(record));
  }
  return records;
}

// A category record decoded on its own, waiting to be placed in the tree.
struct DecodedCategory {
  CategoryDef category;  // without its sub-categories
  std::vector<std::string> children;
  DecodeNotes notes;
  std::size_t listings = 0;  // how often the lists of the records name it
};

class RecordReader {
public:
  RecordReader(const qbase::StoreContent& content, Diagnostics* notes, EntryPlaces places)
      : notes_(notes), places_(places) {
    auto& unfit = catalog_.unfit;
    categoryStore_ = StoreRecords(content, schema::kCategoryRecords, "category",
                                  {schema::kDisciplineClass, schema::kCategoryClass}, unfit);
    propertyStore_ = StoreRecords(content, schema::kPropertyRecords, "property", {schema::kPropertyClass}, unfit);
    mappingStore_ =
        StoreRecords(content, schema::kMappingRecords, "mapping", {schema::kMappingClass, schema::kUnitClass}, unfit);
  }

  CatalogDef Run() {
    std::vector<DecodeNotes> propertyNotes(propertyStore_.size());
    catalog_.properties.reserve(propertyStore_.size());
    for (std::size_t i = 0; i < propertyStore_.size(); ++i)
      catalog_.properties.push_back(DecodeProperty(propertyStore_[i], places_, propertyNotes[i]));
    for (const PropertyDef& property : catalog_.properties) propertiesById_.try_emplace(*property.id, &property);
    std::future<MappingIndex> mappings =
        std::async(std::launch::async, [this] { return IndexMappingRecords(mappingStore_); });
    DecodeCategories();
    for (const RecordFields& record : categoryStore_) {
      if (record.recordClass() == schema::kDisciplineClass) catalog_.disciplines.push_back(ReadDiscipline(record));
    }
    ReadUnplaced();
    for (const DecodeNotes& notes : propertyNotes) Keep(notes);
    for (const DecodedCategory& decoded : decoded_) Keep(decoded.notes);
    ReadMappingStore(mappingStore_, mappings.get(), catalog_);
    return std::move(catalog_);
  }

private:
  void Note(const std::string& place, std::string reason) { catalog_.unfit.push_back({place, std::move(reason)}); }

  void Keep(const DecodeNotes& notes) {
    catalog_.unfit.insert(catalog_.unfit.end(), notes.unfit.begin(), notes.unfit.end());
    if (notes_ == nullptr) return;
    for (const auto& [place, message] : notes.warnings) notes_->Warning(place, message);
  }

  // Decodes every category record, side by side, and counts how often the
  // lists name each (a category listed once is moved into the tree, one
  // listed more often copied).
  void DecodeCategories() {
    decoded_.resize(categoryStore_.size());
    for (std::size_t i = 0; i < categoryStore_.size(); ++i) {
      if (categoryStore_[i].recordClass() == schema::kCategoryClass)
        categoryRecords_.try_emplace(categoryStore_[i].id(), i);
    }
    DecodeEach(categoryStore_.size(), [this](std::size_t i) {
      const RecordFields& record = categoryStore_[i];
      DecodedCategory& decoded = decoded_[i];
      decoded.children = record.Texts(schema::kAttrChildren);
      if (record.recordClass() == schema::kCategoryClass)
        decoded.category = DecodeCategory(record, propertiesById_, places_, decoded.notes);
    });
    for (const DecodedCategory& decoded : decoded_) {
      for (const std::string& id : decoded.children) {
        if (const auto found = categoryRecords_.find(id); found != categoryRecords_.end())
          ++decoded_[found->second].listings;
      }
    }
  }

  DisciplineDef ReadDiscipline(const RecordFields& record) {
    DisciplineDef discipline;
    discipline.id = record.id();
    const auto code = record.Text(schema::kAttrCode);
    const auto name = record.Text(schema::kAttrName);
    if (!code || code->empty()) {
      Note(record.place(), "a discipline needs a code (attribute " + AttributeNumber(schema::kAttrCode) + ")");
    }
    if (!name) Note(record.place(), "a discipline needs a name (attribute " + AttributeNumber(schema::kAttrName) + ")");
    discipline.code = code.value_or("");
    discipline.name = name.value_or("");
    discipline.description = record.Text(schema::kAttrDescription);
    discipline.order = record.Short(schema::kAttrOrder);
    discipline.place = record.place();
    discipline.categories = ReadChildren(record, decoded_[PositionOf(record)].children, 1);
    return discipline;
  }

  std::size_t PositionOf(const RecordFields& record) const {
    return static_cast<std::size_t>(&record - categoryStore_.data());
  }

  // The categories that no discipline reaches, each as the top of its own
  // tree: first those that no other such category lists, then, in record
  // order, any left (a cycle among them).
  void ReadUnplaced() {
    std::unordered_set<std::string_view> listedByUnplaced;
    for (std::size_t i = 0; i < categoryStore_.size(); ++i) {
      if (categoryStore_[i].recordClass() != schema::kCategoryClass || placed_.contains(categoryStore_[i].id()))
        continue;
      for (const std::string& id : decoded_[i].children) listedByUnplaced.insert(id);
    }
    for (const bool listed : {false, true}) {
      for (std::size_t i = 0; i < categoryStore_.size(); ++i) {
        const RecordFields& record = categoryStore_[i];
        if (record.recordClass() != schema::kCategoryClass || placed_.contains(record.id())) continue;
        if (categoryRecords_.at(record.id()) != i) continue;  // a second record of one id: never found
        if (listedByUnplaced.contains(record.id()) != listed) continue;
        Note(record.place(), "the category belongs to no discipline");
        placed_.try_emplace(record.id(), Listing{&record, kTop});
        ++decoded_[i].listings;  // its place at the top is one more
        catalog_.unplaced.push_back(PlaceCategory(i, 1));
      }
    }
  }

  // The sub-categories that `parent` lists (`ids`), which are at `level`, as
  // the readers take them: one that leads back onto the path or lies too
  // deep is left out, one listed before elsewhere is held again.
  std::vector<CategoryDef> ReadChildren(const RecordFields& parent, const std::vector<std::string>& ids,
                                        std::size_t level) {
    std::vector<CategoryDef> children;
    if (ids.empty()) return children;
    const std::string place = parent.AttrPlace(schema::kAttrChildren);
    if (level > schema::kMaxCategoryDepth) {
      Note(place, "categories nested deeper than " + std::to_string(schema::kMaxCategoryDepth) + " levels");
      return children;
    }
    children.reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const std::string& id = ids[i];
      const auto found = categoryRecords_.find(id);
      if (found == categoryRecords_.end()) {
        Note(ElementPlace(place, i), "no category record has the id " + Quoted(id));
        continue;
      }
      const RecordFields& record = categoryStore_[found->second];
      const auto [first, inserted] = placed_.try_emplace(record.id(), Listing{&parent, i});
      if (!inserted) {
        Note(record.place(),
             "the category is listed at " + first->second.Place() + " and again at " + ElementPlace(place, i));
        const bool onPath = std::find(path_.begin(), path_.end(), id) != path_.end();
        if (onPath || held_ >= kMaxHeldCategories) continue;
      }
      children.push_back(PlaceCategory(found->second, level));
    }
    return children;
  }

  // The category of record `position` with its sub-tree: the decoded
  // category itself at its last listing, a copy before.
  CategoryDef PlaceCategory(std::size_t position, std::size_t level) {
    ++held_;
    DecodedCategory& decoded = decoded_[position];
    CategoryDef category = --decoded.listings == 0 ? std::move(decoded.category) : decoded.category;
    const RecordFields& record = categoryStore_[position];
    path_.push_back(record.id());
    category.categories = ReadChildren(record, decoded.children, level + 1);
    path_.pop_back();
    return category;
  }

  // Where a category is first listed: the parent's record and the position
  // in its list, or the category's own record for the top of an unplaced tree.
  static constexpr std::size_t kTop = static_cast<std::size_t>(-1);
  struct Listing {
    const RecordFields* record;
    std::size_t index;
    std::string Place() const {
      return index == kTop ? record->place() : ElementPlace(record->AttrPlace(schema::kAttrChildren), index);
    }
  };

  Diagnostics* notes_;
  EntryPlaces places_;
  CatalogDef catalog_;
  std::vector<RecordFields> categoryStore_;
  std::vector<RecordFields> propertyStore_;
  std::vector<RecordFields> mappingStore_;
  std::vector<DecodedCategory> decoded_;  // by position in categoryStore_
  // Keyed by views of the records' ids, which stay put while the reader runs.
  PropertyIndex propertiesById_;
  std::unordered_map<std::string_view, std::size_t> categoryRecords_;  // the first record of each id
  std::unordered_map<std::string_view, Listing> placed_;
  std::vector<std::string_view> path_;  // ids of the categories being read, top first
  std::size_t held_ = 0;
};

}  // namespace

CatalogDef ReadCatalogRecords(const qbase::StoreContent& content, Diagnostics* notes, EntryPlaces places) {
  return RecordReader(content, notes, places).Run();
}

void RefuseUnfitRecords(const CatalogDef& catalog) {
  if (catalog.unfit.empty()) return;
  const UnfitRecord& first = catalog.unfit.front();
  throw SourceError(first.place, "cannot be written in the authoring form: " + first.reason);
}

}  // namespace pevo::catalog::authoring
