#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"

#include <fstream>
#include <istream>
#include <set>
#include <string>
#include <vector>

#include "tools/pevo-catalog/recordsource/PathText.h"
#include "tools/pevo-catalog/recordsource/SourceError.h"
#include "tools/pevo-catalog/recordsource/SourcePlace.h"

namespace pevo::catalog {
namespace {

using nlohmann::json;

// Builds the document from the parser's events, checking it on the way:
// refuses a member name seen before in the same object, and a container
// nested deeper than kMaxSourceDepth as soon as it opens. Of each open
// container only its value, last key and element count are kept; the place
// is put into words from them when a refusal names it, so that the memory
// kept grows with the input, not with its depth times its length. (The
// library's parser with a callback would also do, but it searches the
// parent of every object that ends, which makes a long array of objects
// take time in the square of its length.)
class SourceDocumentBuilder {
public:
  explicit SourceDocumentBuilder(json& root) : m_root(root) {}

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
    object.member = &(*object.value)[name];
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
    json* member;  // of an object: the value of its last key
  };

  // Puts `value` where the parser is: the document, the next element of an
  // array or the member last named. Returns where it went.
  json* Place(json value) {
    if (m_open.empty()) {
      m_root = std::move(value);
      return &m_root;
    }
    Container& parent = m_open.back();
    if (!parent.isArray) {
      *parent.member = std::move(value);
      return parent.member;
    }
    ++parent.count;
    parent.value->push_back(std::move(value));
    return &parent.value->back();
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
    json* placed = Place(std::move(container));
    m_open.push_back(Container{placed, isArray, 0, {}, {}, nullptr});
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

  json& m_root;
  std::vector<Container> m_open;
};

}  // namespace

nlohmann::json ReadSourceDocument(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SourceError(PathText(file) + ": cannot be read");
  return ReadSourceDocument(in, PathText(file));
}

nlohmann::json ReadSourceDocument(std::istream& in, const std::string& name) {
  try {
    json document;
    SourceDocumentBuilder builder(document);
    json::sax_parse(in, &builder);
    return document;
  } catch (const json::exception& error) {  // syntax, or a number out of range
    // Drop the library's "[json.exception.parse_error.101] " prefix.
    std::string message = error.what();
    if (const auto end = message.find("] "); message.starts_with("[json.") && end != std::string::npos)
      message.erase(0, end + 2);
    throw SourceError(name + ": not JSON: " + message);
  } catch (const SourceError& repeated) {
    throw SourceError(name + ": " + repeated.what());
  }
}

}  // namespace pevo::catalog
