#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"

#include <fstream>
#include <istream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/pevo-catalog/recordsource/PathText.h"
#include "tools/pevo-catalog/authoring/SourceError.h"
#include "tools/pevo-catalog/recordsource/SourcePlace.h"
#include "tools/pevo-catalog/recordsource/UnreadableSource.h"

namespace pevo::catalog {
namespace {

using nlohmann::json;

// Follows the characters the parser takes, keeping the line and column
// where the last token began (a string's opening quote, a bracket, the
// first character of a number or literal). The parser signals a value
// after reading its token (and, after a number, one character more, which
// never begins a token), so that is where the value stands.
class TokenTracker {
public:
  void See(char c) {
    const SourcePosition here = m_next;
    m_lastRead = here;
    if (c == '\n') {
      ++m_next.line;
      m_next.column = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // not a UTF-8 continuation byte
      ++m_next.column;
    }
    if (m_inString) {
      if (m_escaped) {
        m_escaped = false;
      } else if (c == '\\') {
        m_escaped = true;
      } else if (c == '"') {
        m_inString = false;
      }
      return;
    }
    switch (c) {
      case '"': m_inString = true; [[fallthrough]];
      case '{':
      case '[':
        m_tokenStart = here;
        m_betweenTokens = true;
        return;
      case '}':
      case ']':
      case ',':
      case ':':
      case ' ':
      case '\t':
      case '\r':
      case '\n': m_betweenTokens = true; return;
      default:
        if (m_betweenTokens) m_tokenStart = here;
        m_betweenTokens = false;
    }
  }

  SourcePosition TokenStart() const { return m_tokenStart; }
  // Where the character read last stands: where the parser stopped.
  SourcePosition LastRead() const { return m_lastRead; }

private:
  SourcePosition m_next;
  SourcePosition m_lastRead;
  SourcePosition m_tokenStart;
  bool m_inString = false;
  bool m_escaped = false;
  bool m_betweenTokens = true;
};

// The characters of a stream, each shown to a TokenTracker as the parser
// takes it.
class TrackedChars {
public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = char;

  TrackedChars() = default;  // the end
  TrackedChars(std::istream& in, TokenTracker& tracker) : m_chars(in), m_tracker(&tracker) {}

  char operator*() const { return *m_chars; }
  TrackedChars& operator++() {
    m_tracker->See(*m_chars);
    ++m_chars;
    return *this;
  }
  bool operator==(const TrackedChars& other) const { return m_chars == other.m_chars; }

private:
  std::istreambuf_iterator<char> m_chars;
  TokenTracker* m_tracker = nullptr;
};

// Builds the document from the parser's events, checking it on the way:
// refuses a member name seen before in the same object, and a container
// nested deeper than kMaxSourceDepth as soon as it opens. Of each open
// container only its value, last key and element count are kept; the place
// is put into words from them when a refusal names it, so that the memory
// kept grows with the input, not with its depth times its length. (The
// library's parser with a callback would also do, but it searches the
// parent of every object that ends, which makes a long array of objects
// take time in the square of its length.)
//
// With positions, the line and column of every member and element are
// recorded as well. Without a root, the document is checked and nothing is
// built.
class SourceDocumentBuilder {
public:
  SourceDocumentBuilder(json* root, const TokenTracker* tracker, SourcePositions* positions)
      : m_root(root), m_tracker(tracker), m_positions(positions) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(json::number_integer_t value) { return Put(value); }
  bool number_unsigned(json::number_unsigned_t value) { return Put(value); }
  bool number_float(json::number_float_t value, const json::string_t& /*text*/) { return Put(value); }
  bool string(json::string_t& value) { return Put(std::move(value)); }
  bool binary(json::binary_t& value) { return Put(json::binary(std::move(value))); }

  bool start_object(std::size_t /*size*/) { return Open(json::object(), false); }
  bool start_array(std::size_t /*size*/) { return Open(json::array(), true); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(json::string_t& name) {
    Container& object = m_open.back();
    object.lastKey = name;
    if (!object.keys.insert(name).second) PlaceOfOpen().Fail("duplicate member");
    if (m_root == nullptr) return true;
    object.member = &(*object.value)[name];
    if (m_positions) {
      object.lastChild = m_positions->AddMember(object.node, object.lastChild, name, m_tracker->TokenStart());
    }
    return true;
  }

  // Syntax, or a number out of range: thrown as the library reports it.
  template <class Exception>
  [[noreturn]] bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const Exception& error) {
    throw error;
  }

private:
  struct Container {
    json* value;
    bool isArray;
    std::size_t count;  // elements so far, of an array
    std::set<std::string> keys;
    std::string lastKey;
    json* member;                                    // of an object: the value of its last key
    SourcePositions::Node node;                      // with positions: the container's
    std::optional<SourcePositions::Node> lastChild;  // and its last member's or element's
  };

  struct Placed {
    json* value;
    SourcePositions::Node node;  // with positions
  };

  // Puts `value` where the parser is: the document, the next element of an
  // array or the member last named. Returns where it went.
  Placed Place(json value) {
    if (m_root == nullptr) {
      if (!m_open.empty() && m_open.back().isArray) ++m_open.back().count;
      return {nullptr, 0};
    }
    if (m_open.empty()) {
      *m_root = std::move(value);
      return {m_root, m_positions ? m_positions->SetDocument(m_tracker->TokenStart()) : 0};
    }
    Container& parent = m_open.back();
    if (!parent.isArray) {
      *parent.member = std::move(value);
      return {parent.member, parent.lastChild.value_or(0)};
    }
    if (m_positions) parent.lastChild = m_positions->AddElement(parent.node, parent.lastChild, m_tracker->TokenStart());
    const SourcePositions::Node node = parent.lastChild.value_or(0);
    ++parent.count;
    parent.value->push_back(std::move(value));
    return {&parent.value->back(), node};
  }

  bool Put(json value) {
    Place(std::move(value));
    return true;
  }

  bool Open(json container, bool isArray) {
    if (m_open.size() == kMaxSourceDepth) {
      if (!m_open.empty() && m_open.back().isArray) ++m_open.back().count;
      PlaceOfOpen().Fail("nested deeper than " + std::to_string(kMaxSourceDepth) + " levels");
    }
    const Placed placed = Place(std::move(container));
    m_open.push_back(Container{placed.value, isArray, 0, {}, {}, nullptr, placed.node, std::nullopt});
    return true;
  }

  bool Close() {
    m_open.pop_back();
    return true;
  }

  // The place the parser is at: the member last named or the element last
  // begun of each open container.
  SourcePlace PlaceOfOpen() const {
    SourcePlace place;
    for (const Container& container : m_open)
      place = container.isArray ? place.Index(container.count - 1) : place.Field(container.lastKey);
    return place;
  }

  json* m_root;
  const TokenTracker* m_tracker;
  SourcePositions* m_positions;
  std::vector<Container> m_open;
};

// Runs `parse`, turning the parser's faults into UnreadableSources that
// begin with `name`, placed where `tracker` (when given) saw the parser
// stop.
template <class Parse>
void ParseNamed(const std::string& name, const TokenTracker* tracker, const Parse& parse) {
  const auto at = [tracker](SourcePosition (TokenTracker::*where)() const) {
    return tracker ? std::optional<SourcePosition>((tracker->*where)()) : std::nullopt;
  };
  try {
    parse();
  } catch (const json::exception& error) {  // syntax, or a number out of range
    // Drop the library's "[json.exception.parse_error.101] " prefix, and,
    // for the problem placed at its line and column, the library's own
    // "parse error at line 2, column 3: ".
    std::string message = error.what();
    if (const auto end = message.find("] "); message.starts_with("[json.") && end != std::string::npos)
      message.erase(0, end + 2);
    std::string detail = message;
    if (const auto end = detail.find(": "); detail.starts_with("parse error at line ") && end != std::string::npos)
      detail.erase(0, end + 2);
    // A number out of range is placed where it begins, a syntax error where
    // the parser stopped.
    const bool number = dynamic_cast<const json::out_of_range*>(&error) != nullptr;
    throw UnreadableSource(
        name + ": not JSON: " + message,
        Diagnostic{.message = "not JSON: " + detail,
                   .position = at(number ? &TokenTracker::TokenStart : &TokenTracker::LastRead)});
  } catch (const SourceError& repeated) {
    throw UnreadableSource(
        name + ": " + repeated.what(),
        Diagnostic{.place = repeated.place(), .message = repeated.detail(), .position = at(&TokenTracker::TokenStart)});
  }
}

}  // namespace

nlohmann::json ReadSourceDocument(const std::filesystem::path& file, SourcePositions* positions) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SourceError(PathText(file) + ": cannot be read");
  return ReadSourceDocument(in, PathText(file), positions);
}

nlohmann::json ReadSourceDocument(std::istream& in, const std::string& name, SourcePositions* positions) {
  json document;
  TokenTracker tracker;
  ParseNamed(name, &tracker, [&] {
    SourceDocumentBuilder builder(&document, &tracker, positions);
    json::sax_parse(TrackedChars(in, tracker), TrackedChars(), &builder);
  });
  return document;
}

void CheckSourceDocument(std::string_view text, const std::string& name) {
  ParseNamed(name, nullptr, [&] {
    SourceDocumentBuilder checker(nullptr, nullptr, nullptr);
    json::sax_parse(text.begin(), text.end(), &checker);
  });
}

}  // namespace pevo::catalog
