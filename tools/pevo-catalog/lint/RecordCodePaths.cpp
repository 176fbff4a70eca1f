/*
 * Works out code paths straight from the JSON of a category store, without relying on the records
 * being well formed. CategoryCodePaths first gathers the category records by id, then walks down
 * from each discipline along its list of children, adding a step for each level. Attribute and
 * TextMember answer null for a missing or misshapen member, which lets the walk pass over it.
 */
#include "tools/pevo-catalog/lint/RecordCodePaths.h"

#include <utility>
#include <vector>

#include "schema/CatalogSchema.h"
#include "tools/pevo-catalog/model/CatalogWalk.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"

namespace pevo::catalog {
namespace {

using nlohmann::json;

// The result points into `record` and holds only as long as the record does.
const json* Attribute(const json& record, short number) {
  if (!record.is_object()) return nullptr;
  const auto attrs = record.find("attrs");
  if (attrs == record.end() || !attrs->is_object()) return nullptr;
  const auto value = attrs->find(AttributeKey(number));
  return value == attrs->end() ? nullptr : &*value;
}

// An empty code counts as none, since it would leave a gap in the path, such as HVAC//FAN.
std::string Step(const json& record, const std::string& id) {
  const json* code = Attribute(record, schema::kAttrCode);
  return code && code->is_string() && !code->get_ref<const std::string&>().empty() ? code->get<std::string>() : id;
}

}  // namespace

const std::string* TextMember(const json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  const auto member = object.find(name);
  return member != object.end() && member->is_string() ? &member->get_ref<const std::string&>() : nullptr;
}

std::map<std::string, std::string> CategoryCodePaths(const json& store) {
  std::map<std::string, std::string> paths;
  if (!store.is_array()) return paths;
  std::map<std::string, const json*> categories;
  for (const json& record : store) {
    const std::string* id = TextMember(record, "id");
    const std::string* recordClass = TextMember(record, "class");
    // Of two category records with one id the first is kept. The pointers lead into `store`, which
    // stays unchanged during the walk.
    if (id && recordClass && *recordClass == schema::kCategoryClass) categories.emplace(*id, &record);
  }
  for (const json& record : store) {
    const std::string* id = TextMember(record, "id");
    const std::string* recordClass = TextMember(record, "class");
    if (!id || !recordClass || *recordClass != schema::kDisciplineClass) continue;
    struct Pending {
      const json* record;
      std::string path;
      std::size_t depth;  // 0 for the discipline
    };
    // The stack serves one discipline, while `paths` is shared by them all, so a category already
    // reached from an earlier discipline keeps the path it got there.
    std::vector<Pending> pending{{&record, Step(record, *id), 0}};
    paths.emplace(*id, pending.back().path);
    while (!pending.empty()) {
      const auto [next, path, depth] = std::move(pending.back());
      pending.pop_back();
      // The readers read no deeper; a chain of a million records would
      // otherwise cost paths of a million steps each.
      if (depth == schema::kMaxCategoryDepth) continue;
      const json* children = Attribute(*next, schema::kAttrChildren);
      if (!children || !children->is_array()) continue;
      for (const json& child : *children) {
        if (!child.is_string()) continue;
        const auto found = categories.find(child.get<std::string>());
        if (found == categories.end()) continue;
        std::string childPath = path + kCodePathSeparator + Step(*found->second, found->first);
        // Only an id that is new to `paths` is pushed. Where A lists B and B lists A, the second
        // meeting with A stops there, so a cycle cannot keep the loop running.
        if (paths.emplace(found->first, childPath).second)
          pending.push_back(Pending{found->second, std::move(childPath), depth + 1});
      }
    }
  }
  return paths;
}

}  // namespace pevo::catalog
