#pragma once
// A bSDD dictionary held as its text: checked whole as a source document is
// read (JSON, no member named twice, nesting bounded), then taken apart
// lazily. The document's own members are held as values, and each item of
// its item arrays (its classes and properties) is parsed only while it is
// read, so that an import holds the text and the catalogue made of it, not
// a tree of the whole document several times the text's size.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace pevo::catalog::interchange {

// Takes a byte-order mark off the end of `text` (after its last value and
// any white space; a text that is one mark alone has it at its start), and
// tells what the import skips: "a byte-order mark at its start" (which the
// parser skips by itself), "... at its end". How the import reads a
// dictionary's text before it parses it.
std::vector<std::string> SkipByteOrderMarks(std::string& text);

class DictionaryText {
public:
  // The dictionary of the JSON text `text`, named `name` in refusals. A
  // byte-order mark at the text's start, or at its end (where some tools
  // append one), is skipped (SkipByteOrderMarks) and told by skippedMarks().
  // Throws SourceError as ReadSourceDocument (recordsource/) does: "NAME:
  // not JSON: ...", "NAME: PLACE: duplicate member", "NAME: PLACE: nested
  // deeper than 400 levels".
  DictionaryText(std::string text, const std::string& name);

  // The dictionary in the file, named by its path; refused as above, or
  // "FILE: cannot be read".
  static DictionaryText FromFile(const std::filesystem::path& file);

  // The dictionary read from `in` to its end, named `name`.
  static DictionaryText FromStream(std::istream& in, const std::string& name);

  // The document's value. Of an object, each member is there with its
  // value, except that an item array (IsItemArray) is held empty, its items
  // read through ForEachItem, and that an array or object that an import
  // reads only for whether it is there (all but PevoCatalog) is held empty.
  const nlohmann::json& document() const { return m_document; }

  // The number of items of the document's array member `name`; 0 when it
  // is not an item array.
  std::size_t ItemCount(const std::string& name) const;

  // Calls `read(item, index)` with each item of the document's array member
  // `name`, parsed, in order; none when it is not an item array.
  void ForEachItem(const std::string& name, const std::function<void(const nlohmann::json&, std::size_t)>& read) const;

  // What was skipped of the text, for warnings: "a byte-order mark at its
  // start", "... at its end"; empty when nothing was.
  const std::vector<std::string>& skippedMarks() const { return m_skippedMarks; }

  // Lets go of the text once every item has been read.
  void Release();

  // True for the members that hold a dictionary's items: Classes,
  // Classifications and Properties.
  static bool IsItemArray(const std::string& name);

private:
  using Span = std::pair<std::size_t, std::size_t>;  // a value's first byte and the one past its last

  void Index();

  std::string m_text;
  nlohmann::json m_document;
  std::map<std::string, std::vector<Span>> m_items;  // item array -> where each item stands in the text
  std::vector<std::string> m_skippedMarks;
};

}  // namespace pevo::catalog::interchange
