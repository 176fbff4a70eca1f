#include "tools/pevo-catalog/site/SiteChanges.h"

#include <utility>

namespace pevo::catalog::site {
namespace {

std::string Quoted(const std::optional<std::string>& text) { return text ? "\"" + *text + "\"" : "none"; }

// The line that tells a change of a field, a use or a value, as a person
// reads it: properties by name, values and narrowed lists by their texts.
std::string DetailOf(const Change& change) {
  std::string subject;
  if (change.what == ChangeSubject::kPropertyUse) subject = "property " + change.memberName;
  if (change.what == ChangeSubject::kValue)
    subject = "value " + change.member + (change.memberName == change.member ? "" : " " + Quoted(change.memberName));
  if (change.kind == ChangeKind::kAdded) return subject.empty() ? "new" : subject + " added";
  if (change.kind == ChangeKind::kRemoved) return subject + " removed";
  std::string line = subject.empty() ? change.field : subject + ", " + change.field;
  return line + ": " + Quoted(change.oldName) + " → " + Quoted(change.newName);
}

// Marks the item that `change` concerns: new when it was added, else with
// the change's line (a new item's parts need no lines of their own).
void Mark(std::unordered_map<std::string, ItemChange>& items, const std::string& key, const Change& change,
          bool itemAdded) {
  ItemChange& item = items[key];
  if (itemAdded) {
    item.kind = MarkKind::kNew;
  } else if (item.kind != MarkKind::kNew) {
    item.details.push_back(DetailOf(change));
  }
}

}  // namespace

SiteChanges MarksOf(const CatalogDiff& diff, std::string olderName) {
  SiteChanges marks;
  marks.olderName = std::move(olderName);
  for (const Change& change : diff.changes) {
    const bool whole = change.what != ChangeSubject::kPropertyUse && change.what != ChangeSubject::kValue;
    if (change.kind == ChangeKind::kRemoved && whole) {
      marks.removed.push_back({ChangeSubjectName(change.what), change.name, change.oldText.value_or("")});
      continue;
    }
    const bool itemAdded = change.kind == ChangeKind::kAdded && whole;
    const bool memberAdded = change.kind == ChangeKind::kAdded && !whole;
    switch (change.what) {
      case ChangeSubject::kDiscipline: Mark(marks.disciplines, change.path, change, itemAdded); break;
      case ChangeSubject::kCategory: Mark(marks.categories, change.path, change, itemAdded); break;
      case ChangeSubject::kPropertyUse:
        Mark(marks.categories, change.path, change, false);
        Mark(marks.uses, MemberKey(change.path, change.memberId), change, memberAdded);
        break;
      case ChangeSubject::kProperty: Mark(marks.properties, change.id, change, itemAdded); break;
      case ChangeSubject::kValue:
        Mark(marks.properties, change.id, change, false);
        Mark(marks.values, MemberKey(change.id, change.member), change, memberAdded);
        break;
      case ChangeSubject::kUnit:
        marks.unitChanges.push_back(std::string(ChangeKindName(change.kind)) + " unit " + change.path +
                                    (change.kind == ChangeKind::kChanged ? ": " + DetailOf(change) : ""));
        break;
    }
  }
  return marks;
}

}  // namespace pevo::catalog::site
