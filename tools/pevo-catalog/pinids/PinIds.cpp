#include "tools/pevo-catalog/pinids/PinIds.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <sstream>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "tools/pevo-catalog/authoring/AuthoringParser.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/authoring/CatalogChecks.h"
#include "tools/pevo-catalog/authoring/DerivedIds.h"
#include "tools/pevo-catalog/authoring/SourceError.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/diff/ItemMatching.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"

namespace pevo::catalog {
namespace {

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads the JSON text of a document already parsed, from a place within
// it; every step stays within the text, whatever it holds.
class TextScanner {
public:
  TextScanner(const std::string& text, std::size_t at) : m_text(text), m_at(at) {}

  std::size_t at() const { return m_at; }
  bool AtEnd() const { return m_at >= m_text.size(); }
  char Peek() const { return AtEnd() ? '\0' : m_text[m_at]; }
  void Take() {
    if (!AtEnd()) ++m_at;
  }

  void SkipSpace() {
    while (!AtEnd() && IsJsonSpace(m_text[m_at])) ++m_at;
  }

  // Skips the value that starts here: a string, an object or array with
  // all it holds, or a number or literal.
  void SkipValue() {
    std::size_t depth = 0;
    do {
      const char c = Peek();
      if (c == '"') {
        SkipString();
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if ((c == '}' || c == ']') && depth > 0) --depth;
      if (depth == 0 && c != '}' && c != ']' && c != '{' && c != '[') {
        while (!AtEnd() && !IsJsonSpace(Peek()) && Peek() != ',' && Peek() != '}' && Peek() != ']') Take();
        return;
      }
      Take();
    } while (depth > 0 && !AtEnd());
  }

  void SkipString() {
    Take();  // the opening quote
    while (!AtEnd() && Peek() != '"') {
      if (Peek() == '\\') Take();
      Take();
    }
    Take();
  }

private:
  const std::string& m_text;
  std::size_t m_at;
};

// The byte offset of a line and column (columns counting characters, as
// the positions count them); nothing past the end of the text.
std::optional<std::size_t> OffsetOf(const std::string& text, SourcePosition position) {
  std::uint32_t line = 1;
  std::uint32_t column = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;  // a UTF-8 continuation byte
    if (line == position.line && column == position.column) return i;
    if (c == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return std::nullopt;
}

// One member to insert: the text, and the offset it goes to.
struct Insertion {
  std::size_t at;
  std::string text;
};

// The "id" member for the object whose '{' is at `open`: after its first
// member, with the separators that member is written with (between its
// name and value, and before the next member).
Insertion IdMemberFor(const std::string& text, std::size_t open, const std::string& id) {
  const std::string value = nlohmann::json(id).dump();
  TextScanner scan(text, open + 1);
  scan.SkipSpace();
  if (scan.Peek() != '"') return {open + 1, "\"id\": " + value + (scan.Peek() == '}' ? "" : ", ")};
  scan.SkipString();
  const std::size_t nameEnd = scan.at();
  scan.SkipSpace();
  scan.Take();  // ':'
  scan.SkipSpace();
  const std::string member = "\"id\"" + text.substr(nameEnd, scan.at() - nameEnd) + value;
  scan.SkipValue();
  const std::size_t end = scan.at();
  scan.SkipSpace();
  if (scan.Peek() != ',') return {end, ", " + member};
  scan.Take();
  scan.SkipSpace();
  return {end, text.substr(end, scan.at() - end) + member};
}

// The catalogue of an authoring document, checked as a build checks it,
// with its ids assigned; `written` gets the categories written with an id.
authoring::CatalogDef ReadAuthoring(const nlohmann::json& document, const std::string& name,
                                    std::unordered_set<const authoring::CategoryDef*>* written) {
  if (!DeclaresAuthoringFormat(document))
    throw Failure(FailureKind::Refused, name + ": not an authoring source (\"format\": \"" +
                                            std::string(kAuthoringFormat) + "\"): pin-ids writes ids into that form");
  try {
    authoring::CatalogDef catalog = authoring::ParseAuthoring(document);
    if (written) {
      const CategoryTable table(catalog);
      for (const CategoryEntry& entry : table.entries)
        if (entry.category->id) written->insert(entry.category);
    }
    authoring::AssignDerivedIds(catalog);
    authoring::CheckCatalog(catalog);
    return catalog;
  } catch (const SourceError& refusal) {
    throw Failure(FailureKind::Refused, name + ": " + refusal.what());
  }
}

nlohmann::json ReadText(const std::string& text, const std::string& name, SourcePositions* positions) {
  std::istringstream in(text);
  try {
    return ReadSourceDocument(in, name, positions);
  } catch (const SourceError& unreadable) {
    throw Failure(FailureKind::Refused, unreadable.what());
  }
}

}  // namespace

PinnedSource PinIds(const std::string& text, const std::string& name, const authoring::CatalogDef& old, bool all) {
  SourcePositions positions;
  const nlohmann::json document = ReadText(text, name, &positions);
  std::unordered_set<const authoring::CategoryDef*> written;
  const authoring::CatalogDef now = ReadAuthoring(document, name, &written);
  const CategoryMatching matching(old, now);
  PinnedSource result;
  std::vector<Insertion> insertions;
  for (std::size_t j = 0; j < matching.now.entries.size(); ++j) {
    const std::size_t i = matching.categories.oldOfNew[j];
    const CategoryEntry& entry = matching.now.entries[j];
    if (i == kUnmatched || written.contains(entry.category)) continue;
    const CategoryEntry& was = matching.old.entries[i];
    if (!was.category->id || (!all && was.category->id == entry.category->id)) continue;
    const auto position = positions.Find(entry.category->place);
    const auto open = position ? OffsetOf(text, *position) : std::nullopt;
    if (!open || text[*open] != '{')
      throw Failure(FailureKind::Internal, name + ": " + entry.category->place + " was not found in the text");
    insertions.push_back(IdMemberFor(text, *open, *was.category->id));
    result.pinned.push_back({entry.codePath, was.codePath, *was.category->id});
  }
  result.text = text;
  std::sort(insertions.begin(), insertions.end(),
            [](const Insertion& a, const Insertion& b) { return a.at > b.at; });  // the last first
  for (const Insertion& insertion : insertions) result.text.insert(insertion.at, insertion.text);
  if (!insertions.empty()) {
    try {
      ReadAuthoring(ReadText(result.text, name, nullptr), name, nullptr);
    } catch (const Failure& refused) {
      throw Failure(FailureKind::Refused,
                    std::string("the ids pinned would make the source refused: ") + refused.what(),
                    "nothing was written");
    }
  }
  return result;
}

}  // namespace pevo::catalog
