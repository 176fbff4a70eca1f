/*
 * Turns a finished CatalogDiff into text or JSON without comparing anything itself. PrintDiff and
 * DiffJson both take their summary from KindsShown, so the two forms name the same kinds in the
 * same order. ChangeLine and ChangeOfItem share AfterTheItem and differ only in what they put
 * before it. Text output uses the names meant for people, while the JSON carries the raw texts as
 * well.
 */
#include "tools/pevo-catalog/diff/DiffReport.h"

#include <array>
#include <utility>
#include <vector>

#include "tools/pevo-catalog/TextTable.h"

namespace pevo::catalog {
namespace {

using Json = nlohmann::ordered_json;

// The order here is the order of the summary, the table's columns and the JSON's "summary". A kind
// left out would still count in PrintDiff's total but appear in none of these.
constexpr std::array kKinds{ChangeKind::kAdded, ChangeKind::kRemoved, ChangeKind::kChanged, ChangeKind::kMoved,
                            ChangeKind::kRecoded};

// The kinds a comparison is summed up by: moved and recoded only where
// there are such changes, so that other comparisons read as they always did.
std::vector<ChangeKind> KindsShown(const CatalogDiff& diff) {
  std::vector<ChangeKind> kinds;
  for (const ChangeKind kind : kKinds) {
    // These three stay even at a count of 0, so a reader of the JSON can rely on their keys.
    const bool always = kind == ChangeKind::kAdded || kind == ChangeKind::kRemoved || kind == ChangeKind::kChanged;
    if (always || diff.Count(kind) > 0) kinds.push_back(kind);
  }
  return kinds;
}
// The order of the table's rows. Changes of a subject not listed here would be missing from the
// table, though still printed as lines.
constexpr std::array kSubjects{ChangeSubject::kDiscipline, ChangeSubject::kCategory, ChangeSubject::kPropertyUse,
                               ChangeSubject::kProperty,   ChangeSubject::kValue,    ChangeSubject::kUnit};

// A text as a JSON string, so that quotes and control characters cannot
// break the line it stands on; "(none)" for a text not given.
std::string Quoted(const std::optional<std::string>& text) {
  // Stands without quotes, so it differs from a text that is itself "(none)"; an empty text prints
  // as "".
  if (!text) return "(none)";
  // Indent -1 keeps the result on one line, and the `false` leaves non-ASCII letters readable
  // instead of escaping them. With `replace`, bytes that are not UTF-8 become a replacement
  // character; the default handler would throw.
  return Json(*text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// What a change says after the item it concerns: the property a use names
// or a value's number, then the field's old → new text, or the name of an
// item added or removed.
std::string AfterTheItem(const Change& change) {
  std::string line;
  // Each part brings its own leading space, so the result can follow the item's name directly. For
  // other subjects `line` stays empty here.
  if (change.what == ChangeSubject::kPropertyUse) line += " " + change.memberName;
  if (change.what == ChangeSubject::kValue) line += " " + change.member;
  // An added item has only a new name and a removed one only an old name, so one text is shown;
  // the other kinds show the field and both sides.
  switch (change.kind) {
    case ChangeKind::kAdded: return line + ": " + Quoted(change.newName);
    case ChangeKind::kRemoved: return line + ": " + Quoted(change.oldName);
    case ChangeKind::kChanged:
    case ChangeKind::kMoved:
    case ChangeKind::kRecoded:
      return line + " " + change.field + ": " + Quoted(change.oldName) + " → " + Quoted(change.newName);
  }
  // Reached only by a value outside the enumerators; the switch has no default, so compilers can
  // warn when a new kind is not handled.
  return line;
}

// Keeps an empty text as "", distinct from null for a text not given; NonEmptyOrNull below turns
// empty into null, since its members use empty for "does not apply".
Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

Json NonEmptyOrNull(const std::string& text) { return text.empty() ? Json(nullptr) : Json(text); }

}  // namespace

std::string ChangeLine(const Change& change) {
  return std::string(ChangeKindName(change.kind)) + " " + ChangeSubjectName(change.what) + " " + change.name +
         AfterTheItem(change);
}

std::string ChangeOfItem(const Change& change) {
  // A property use or a value is only a part of the item already named, so its subject must be
  // told; for the other subjects the change concerns that item itself.
  const bool part = change.what == ChangeSubject::kPropertyUse || change.what == ChangeSubject::kValue;
  return std::string(ChangeKindName(change.kind)) + (part ? std::string(" ") + ChangeSubjectName(change.what) : "") +
         AfterTheItem(change);
}

void PrintDiff(const CatalogDiff& diff, const std::string& oldName, const std::string& newName, std::ostream& out) {
  if (diff.Same()) {
    out << oldName << " and " << newName << " are the same catalogue\n";
    return;
  }
  const std::size_t total = diff.changes.size();
  const std::vector<ChangeKind> kinds = KindsShown(diff);
  out << oldName << " → " << newName << ": " << total << (total == 1 ? " difference (" : " differences (");
  // The empty first cell heads the column of subject names. It also makes a size of 1 mean that no
  // kind has been written yet, so the first gets no comma: 2 added and 1 changed give "3
  // differences (2 added, 0 removed, 1 changed)".
  std::vector<std::string> header{""};
  for (const ChangeKind kind : kinds) {
    out << (header.size() == 1 ? "" : ", ") << diff.Count(kind) << " " << ChangeKindName(kind);
    header.push_back(ChangeKindName(kind));
  }
  out << ")\n";
  TextTable counts(std::move(header));
  for (const ChangeSubject what : kSubjects) {
    std::vector<std::string> row{ChangeSubjectName(what)};
    std::size_t ofSubject = 0;
    for (const ChangeKind kind : kinds) {
      const std::size_t count = diff.Count(kind, what);
      ofSubject += count;
      row.push_back(std::to_string(count));
    }
    // Subjects without changes get no row. At least one row remains, since equal catalogues
    // returned above.
    if (ofSubject > 0) counts.AddRow(std::move(row));
  }
  counts.Print(out, "  ");
  out << "\n";
  for (const Change& change : diff.changes) out << ChangeLine(change) << "\n";
}

std::string KeepIdsAdvice(const std::string& sourceName, const std::string& oldName) {
  return "keep the old ids with `pevo-catalog pin-ids " + sourceName + " --from " + oldName +
         "`, or give the categories an explicit \"id\"";
}

std::string LostIdWarning(const LostId& lost, const std::string& oldName) {
  return "category " + lost.path + " (" + lost.oldPath + " in " + oldName +
         ") has a new id, derived from its code path: hosts that stored \"" + lost.oldId + "\" lose it";
}

Json DiffJson(const CatalogDiff& diff, const std::string& oldName, const std::string& newName) {
  Json summary = Json::object();
  for (const ChangeKind kind : KindsShown(diff)) summary[ChangeKindName(kind)] = diff.Count(kind);
  Json changes = Json::array();
  for (const Change& change : diff.changes) {
    // A braced list of pairs that each start with a string becomes a JSON object, and ordered_json
    // keeps the members in the order written here.
    changes.push_back(Json{{"kind", ChangeKindName(change.kind)},
                           {"what", ChangeSubjectName(change.what)},
                           {"id", change.id},
                           {"path", change.path},
                           {"member", NonEmptyOrNull(change.member)},
                           {"field", NonEmptyOrNull(change.field)},
                           {"old", TextOrNull(change.oldText)},
                           {"new", TextOrNull(change.newText)},
                           {"name", change.name},
                           {"memberName", NonEmptyOrNull(change.memberName)},
                           {"memberId", NonEmptyOrNull(change.memberId)},
                           {"oldName", TextOrNull(change.oldName)},
                           {"newName", TextOrNull(change.newName)}});
  }
  Json report{{"same", diff.Same()}, {"old", oldName}, {"new", newName}, {"summary", summary}, {"changes", changes}};
  // Added last so that it follows "changes", and left out entirely when no id was lost.
  if (!diff.lostIds.empty()) {
    Json lost = Json::array();
    for (const LostId& category : diff.lostIds)
      lost.push_back(Json{{"path", category.path},
                          {"oldPath", category.oldPath},
                          {"oldId", category.oldId},
                          {"newId", category.newId}});
    report["lostIds"] = std::move(lost);
  }
  // Texts are stored as they are, even where they are not UTF-8; it is the caller's `dump` that
  // has to choose an error handler, as RunDiff does.
  return report;
}

}  // namespace pevo::catalog
