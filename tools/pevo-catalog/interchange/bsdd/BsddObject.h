#pragma once
// Reading the members of one object of a bSDD document: each member read
// is checked for its type and marked, and the members no one read are
// listed as not kept, so that nothing of the dictionary goes unmentioned.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pevo::catalog::interchange {

// The lines of a report of what an import or export could not carry
// across, each "PLACE: WHAT".
using NotKeptList = std::vector<std::string>;

// The place of member `name` of the object at `place` ("Classes[3]" and
// "Code" give "Classes[3].Code"; the document's own members stand alone).
std::string MemberPlace(const std::string& place, const std::string& name);

// The place of item `index` of the array at `place`.
std::string ItemPlace(const std::string& place, std::size_t index);

// Throws SourceError "PLACE: PROBLEM".
[[noreturn]] void Refuse(const std::string& place, const std::string& problem);

// `text` in double quotes, as messages name codes.
std::string Quoted(const std::string& text);

class BsddObject {
public:
  // Throws SourceError when `value` is not an object.
  BsddObject(const nlohmann::json& value, std::string place);

  const std::string& place() const { return m_place; }
  std::string PlaceOf(const std::string& name) const { return MemberPlace(m_place, name); }

  // A text member; nullopt when absent, null or empty. Throws SourceError
  // when it is another kind of value.
  std::optional<std::string> Text(const std::string& name);

  // A text member that must be there and not empty.
  std::string RequiredText(const std::string& name);

  // A flag member; nullopt when absent or null.
  std::optional<bool> Flag(const std::string& name);

  // An integer member from -32768 to 32767; nullopt when absent or null.
  std::optional<std::int16_t> Short(const std::string& name);

  // An array or object member; null when absent or null.
  const nlohmann::json* Array(const std::string& name);
  const nlohmann::json* Object(const std::string& name);

  // True when the member is there with the value null (which a lossless
  // export writes for a field the catalogue leaves out).
  bool IsNull(const std::string& name);

  // The texts of an array member of texts; empty when absent.
  std::vector<std::string> Texts(const std::string& name);

  // The places of the members not read (null ones aside), and a line
  // "PLACE.MEMBER: not kept" for each of them.
  std::vector<std::string> UnreadPlaces() const;
  void ReportUnread(NotKeptList& report) const;

private:
  const nlohmann::json* Member(const std::string& name);

  const nlohmann::json& m_value;
  std::string m_place;
  std::set<std::string> m_read;
};

}  // namespace pevo::catalog::interchange
