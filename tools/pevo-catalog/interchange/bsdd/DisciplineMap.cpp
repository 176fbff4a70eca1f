/*
 * Turns the parsed map into placements, one for each item of its disciplines array and in the same
 * order. Every object is read through a BsddObject, which can tell the members nobody asked for,
 * so the check for unknown fields has to follow the last read of that object. The first mistake
 * met ends the reading with a SourceError.
 */
#include "tools/pevo-catalog/interchange/bsdd/DisciplineMap.h"

#include "tools/pevo-catalog/interchange/bsdd/BsddObject.h"
#include "tools/pevo-catalog/authoring/SourceError.h"

namespace pevo::catalog::interchange {
namespace {

// A map is written by hand for the tool: a member it does not know is a
// mistake, not data to report.
void RefuseUnread(const BsddObject& object) {
  const std::vector<std::string> unread = object.UnreadPlaces();
  if (!unread.empty()) throw SourceError(unread.front() + ": unknown field");
}

}  // namespace

std::vector<DisciplinePlacement> ReadDisciplineMap(const nlohmann::json& document) {
  BsddObject top(document, "");
  std::vector<DisciplinePlacement> placements;
  const nlohmann::json* disciplines = top.Array("disciplines");
  if (!disciplines) throw SourceError("disciplines: required, an array");
  bool restTaken = false;
  for (std::size_t i = 0; i < disciplines->size(); ++i) {
    BsddObject entry((*disciplines)[i], ItemPlace("disciplines", i));
    DisciplinePlacement placement;
    placement.discipline.place = entry.place();
    placement.discipline.code = entry.RequiredText("code");
    placement.discipline.name = entry.RequiredText("name");
    placement.discipline.description = entry.Text("description");
    placement.discipline.mapping.standardCode = entry.Text("standardCode");
    placement.classes = entry.Texts("classes");
    // Keeps classPlaces index for index with classes: classPlaces[j] is where classes[j] is
    // written.
    for (std::size_t j = 0; j < placement.classes.size(); ++j) {
      placement.classPlaces.push_back(ItemPlace(entry.PlaceOf("classes"), j));
    }
    placement.rest = entry.Flag("rest").value_or(false);
    // With two such disciplines, a class no discipline names would have two homes. A written
    // "rest": false does not count as taking it.
    if (placement.rest && restTaken) throw SourceError(entry.PlaceOf("rest") + ": a second discipline takes the rest");
    restTaken = restTaken || placement.rest;
    RefuseUnread(entry);
    placements.push_back(std::move(placement));
  }
  RefuseUnread(top);
  return placements;
}

}  // namespace pevo::catalog::interchange
