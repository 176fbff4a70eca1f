#include "tools/pevo-catalog/recordsource/SubCategoryCheck.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/dral/StringUtil.h"
#include "schema/CatalogSchema.h"
#include "schema/StoreLayout.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"
#include "tools/pevo-catalog/recordsource/SourcePlace.h"

namespace pevo::catalog {
namespace {

using qbase::StoreRecord;

bool IsCategory(const StoreRecord& record) { return record.recordClass == schema::kCategoryClass; }
bool IsDiscipline(const StoreRecord& record) { return record.recordClass == schema::kDisciplineClass; }

const std::vector<std::wstring>* ChildIds(const StoreRecord& record) {
  for (const auto& [number, value] : record.attributes)
    if (number == schema::kAttrChildren) return std::get_if<std::vector<std::wstring>>(&value);
  return nullptr;
}

std::string Quoted(const std::wstring& id) { return "\"" + dral::StringUtil::ToUtf8(id) + "\""; }

// The records of the category store with, for each discipline or category,
// the positions of the categories its list names; what the list says is
// checked on the way, one record after the other. A list entry that is
// refused is reported and left out of the graph.
class SubCategoryGraph {
public:
  SubCategoryGraph(const std::vector<StoreRecord>& records, Diagnostics& sink, Severity faults)
      : m_records(records), m_sink(sink), m_faults(faults), m_children(records.size()), m_listings(records.size()) {
    std::map<std::wstring_view, std::size_t> categories;
    for (std::size_t i = 0; i < records.size(); ++i)
      if (IsCategory(records[i])) categories.emplace(records[i].objectId, i);
    for (std::size_t i = 0; i < records.size(); ++i) {
      const std::vector<std::wstring>* ids = ChildIds(records[i]);
      if (ids == nullptr || !(IsCategory(records[i]) || IsDiscipline(records[i]))) continue;
      for (std::size_t j = 0; j < ids->size(); ++j) {
        const auto found = categories.find((*ids)[j]);
        if (found == categories.end()) {
          Report(ListPlace(i, j), "no category record has the id " + Quoted((*ids)[j]));
        } else if (found->second == i) {
          Report(ListPlace(i, j), "category " + Quoted((*ids)[j]) + " lists itself");
        } else {
          m_children[i].push_back(found->second);
          m_listings[found->second].push_back(i);
        }
      }
    }
  }

  // Walks the lists from every record, depth first on a stack of its own,
  // measuring each record's sub-tree once, after those of its list.
  void Check() {
    std::vector<Frame> path;
    for (std::size_t start = 0; start < m_records.size(); ++start) {
      if (m_state[start] != State::Unvisited) continue;
      m_state[start] = State::OnPath;
      path.push_back({start, 0});
      while (!path.empty()) {
        Frame& top = path.back();
        const std::vector<std::size_t>& children = m_children[top.record];
        if (top.next == children.size()) {
          Measure(top.record);
          path.pop_back();
          continue;
        }
        const std::size_t child = children[top.next++];
        if (m_state[child] == State::OnPath) {
          ReportCycle(path, child);
        } else if (m_state[child] == State::Unvisited) {
          m_state[child] = State::OnPath;
          path.push_back({child, 0});
        }
      }
    }
    CheckAllDisciplines();
    // Where lists are at fault, a category listed again is more likely one
    // of their faults than a sharing meant.
    if (m_faultCount == 0) WarnOfConvergingSubTrees();
  }

private:
  enum class State { Unvisited, OnPath, Done };

  struct Frame {
    std::size_t record;
    std::size_t next;  // the next position in its list
  };

  static SourcePlace RecordPlace(std::size_t record) {
    return SourcePlace().Field("stores").Field("category").Index(record);
  }

  static SourcePlace ListPlace(std::size_t record, std::size_t position) {
    return RecordPlace(record).Field("attrs").Field(AttributeKey(schema::kAttrChildren)).Index(position);
  }

  void Report(const SourcePlace& place, std::string message) {
    ++m_faultCount;
    m_sink.Add(Diagnostic{m_faults, place.Text(), std::move(message), {}, {}, {}});
  }

  // The longest chain of categories that `record` begins and the categories
  // it expands to, from those of its list; reports either where it first
  // passes its bound (not again for every record above it).
  void Measure(std::size_t record) {
    const StoreRecord& measured = m_records[record];
    const std::size_t own = IsCategory(measured) ? 1 : 0;
    std::size_t deepest = 0;
    std::uint64_t count = own;
    std::uint64_t largest = 0;
    for (const std::size_t child : m_children[record]) {
      deepest = std::max(deepest, m_depth[child]);
      largest = std::max(largest, m_expanded[child]);
      count = std::min(count + m_expanded[child], kMaxExpandedCategories + 1);
    }
    m_depth[record] = own + deepest;
    m_expanded[record] = count;
    m_state[record] = State::Done;
    if (m_depth[record] > schema::kMaxCategoryDepth && deepest <= schema::kMaxCategoryDepth)
      Report(RecordPlace(record), "category " + Quoted(measured.objectId) + " begins a chain of " +
                                      std::to_string(m_depth[record]) +
                                      " categories, each a sub-category of the one before (at most " +
                                      std::to_string(schema::kMaxCategoryDepth) + ")");
    if (count > kMaxExpandedCategories && largest <= kMaxExpandedCategories)
      Report(RecordPlace(record), std::string(own ? "category " : "discipline ") + Quoted(measured.objectId) +
                                      " expands to more than " + std::to_string(kMaxExpandedCategories) +
                                      " categories (a category listed along several paths counts once along each)");
  }

  // The answer that lists every discipline holds them all.
  void CheckAllDisciplines() {
    std::uint64_t count = 0;
    for (std::size_t record = 0; record < m_records.size(); ++record)
      if (IsDiscipline(m_records[record])) count = std::min(count + m_expanded[record], kMaxExpandedCategories + 1);
    if (count > kMaxExpandedCategories)
      Report(SourcePlace().Field("stores").Field("category"),
             "the disciplines together expand to more than " + std::to_string(kMaxExpandedCategories) +
                 " categories (the answer that lists every discipline holds them all)");
  }

  // A category listed along several paths: the readers read its sub-tree
  // once along each, which is what makes sub-trees that converge level
  // after level grow with each level.
  void WarnOfConvergingSubTrees() {
    for (std::size_t record = 0; record < m_records.size(); ++record) {
      const std::vector<std::size_t>& listings = m_listings[record];
      if (listings.size() < 2) continue;
      m_sink.Warning(
          RecordPlace(record).Text(),
          "category " + Quoted(m_records[record].objectId) + " is listed " + std::to_string(listings.size()) +
              " times (first by " + Quoted(m_records[listings[0]].objectId) + " at " + RecordPlace(listings[0]).Text() +
              ", then by " + Quoted(m_records[listings[1]].objectId) + " at " + RecordPlace(listings[1]).Text() +
              "): the readers read its sub-tree of " + ExpandedText(m_expanded[record]) + " once along each path");
    }
  }

  static std::string ExpandedText(std::uint64_t count) {
    if (count > kMaxExpandedCategories) return "more than " + std::to_string(kMaxExpandedCategories) + " categories";
    return std::to_string(count) + (count == 1 ? " category" : " categories");
  }

  // The list of the record on top of `path` leads back to `child`, which is
  // on the path: names the categories of the cycle, the first
  // kNamedInCycle of a longer one.
  void ReportCycle(const std::vector<Frame>& path, std::size_t child) {
    constexpr std::size_t kNamedInCycle = 8;
    const auto first = std::find_if(path.begin(), path.end(), [child](const Frame& f) { return f.record == child; });
    const auto length = static_cast<std::size_t>(path.end() - first);
    std::string cycle;
    for (auto frame = first; frame != path.end() && frame - first < static_cast<std::ptrdiff_t>(kNamedInCycle); ++frame)
      cycle += Quoted(m_records[frame->record].objectId) + " (" + RecordPlace(frame->record).Text() + ") lists ";
    cycle += length > kNamedInCycle ? "... (" + std::to_string(length) + " categories in all)"
                                    : Quoted(m_records[child].objectId);
    Report(ListPlace(path.back().record, path.back().next - 1), "categories list one another in a cycle: " + cycle);
  }

  const std::vector<StoreRecord>& m_records;
  Diagnostics& m_sink;
  const Severity m_faults;
  std::size_t m_faultCount = 0;
  std::vector<std::vector<std::size_t>> m_children;
  std::vector<std::vector<std::size_t>> m_listings;  // of each record: the records whose lists name it
  std::vector<State> m_state = std::vector<State>(m_records.size(), State::Unvisited);
  std::vector<std::size_t> m_depth = std::vector<std::size_t>(m_records.size(), 0);
  std::vector<std::uint64_t> m_expanded = std::vector<std::uint64_t>(m_records.size(), 0);
};

}  // namespace

void CheckSubCategories(const qbase::StoreContent& content, Diagnostics& sink, Severity faults) {
  SubCategoryGraph(content[schema::kCategoryRecords], sink, faults).Check();
}

}  // namespace pevo::catalog
