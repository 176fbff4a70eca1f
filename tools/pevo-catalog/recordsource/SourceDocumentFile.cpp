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

// Follows the parser through the document to know the place of each
// member, and refuses a member name seen before in the same object.
class DuplicateMemberCheck {
public:
  bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        m_open.push_back(Container{NextPlace(), event == json::parse_event_t::array_start, 0, {}, {}});
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end: m_open.pop_back(); break;
      case json::parse_event_t::key: {
        Container& object = m_open.back();
        object.lastKey = parsed.get<std::string>();
        if (!object.keys.insert(object.lastKey).second) object.place.Field(object.lastKey).Fail("duplicate member");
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
    SourcePlace place;
    bool isArray;
    std::size_t count;  // elements so far, of an array
    std::set<std::string> keys;
    std::string lastKey;
  };

  // The place of the object or array that starts now.
  SourcePlace NextPlace() {
    if (m_open.empty()) return SourcePlace();
    Container& parent = m_open.back();
    return parent.isArray ? parent.place.Index(parent.count++) : parent.place.Field(parent.lastKey);
  }

  std::vector<Container> m_open;
};

}  // namespace

nlohmann::json ReadSourceDocument(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SourceError(PathText(file) + ": cannot be read");
  try {
    return json::parse(in, DuplicateMemberCheck());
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
