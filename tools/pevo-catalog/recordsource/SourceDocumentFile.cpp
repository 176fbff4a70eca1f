#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tools/pevo-catalog/recordsource/PathText.h"
#include "tools/pevo-catalog/recordsource/SourceError.h"
#include "tools/pevo-catalog/recordsource/SourcePlace.h"

namespace pevo::catalog {
namespace {

using nlohmann::json;

// Follows the parser through the document: refuses a member name seen
// before in the same object, and a container nested deeper than
// kMaxSourceDepth as soon as it opens, before the parser builds it. Only
// each open container's last key and element count are kept; the place is
// put into words from them when a refusal names it, so that the memory kept
// grows with the input, not with its depth times its length.
class SourceDocumentCheck {
public:
  bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        if (!m_open.empty() && m_open.back().isArray) ++m_open.back().count;
        if (m_open.size() == kMaxSourceDepth)
          PlaceOfOpen().Fail("nested deeper than " + std::to_string(kMaxSourceDepth) + " levels");
        m_open.push_back(Container{event == json::parse_event_t::array_start, 0, {}, {}});
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end: m_open.pop_back(); break;
      case json::parse_event_t::key: {
        Container& object = m_open.back();
        object.lastKey = parsed.get<std::string>();
        if (!object.keys.insert(object.lastKey).second) PlaceOfOpen().Fail("duplicate member");
        break;
      }
      case json::parse_event_t::value:
        if (!m_open.empty() && m_open.back().isArray) ++m_open.back().count;
        break;
    }
    return true;
  }

private:
  struct Container {
    bool isArray;
    std::size_t count;  // elements so far, of an array
    std::set<std::string> keys;
    std::string lastKey;
  };

  // The place the parser is at: the member last named or the element last
  // begun of each open container.
  SourcePlace PlaceOfOpen() const {
    SourcePlace place;
    for (const Container& container : m_open)
      place = container.isArray ? place.Index(container.count - 1) : place.Field(container.lastKey);
    return place;
  }

  std::vector<Container> m_open;
};

}  // namespace

nlohmann::json ReadSourceDocument(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SourceError(PathText(file) + ": cannot be read");
  try {
    return json::parse(in, SourceDocumentCheck());
  } catch (const json::exception& error) {  // syntax, or a number out of range
    // Drop the library's "[json.exception.parse_error.101] " prefix.
    std::string message = error.what();
    if (const auto end = message.find("] "); message.starts_with("[json.") && end != std::string::npos)
      message.erase(0, end + 2);
    throw SourceError(PathText(file) + ": not JSON: " + message);
  } catch (const SourceError& repeated) {
    throw SourceError(PathText(file) + ": " + repeated.what());
  }
}

}  // namespace pevo::catalog
