#include "tools/pevo-catalog/interchange/DocumentText.h"

#include <string_view>
#include <utility>

namespace pevo::catalog::interchange {
namespace {

constexpr int kIndent = 2;

// Appends `value` as dump(2) writes it at the depth whose lines begin with
// `indent`: its own lines after the first carry that indent too. (A dumped
// text holds line breaks only between tokens, never inside a string.)
void AppendAt(std::string& out, const nlohmann::json& value, std::string_view indent) {
  const std::string text = value.dump(kIndent);
  for (const char c : text) {
    out += c;
    if (c == '\n') out += indent;
  }
}

}  // namespace

std::string DumpConsuming(nlohmann::json&& document) {
  nlohmann::json owned = std::move(document);
  document = nullptr;
  if (!owned.is_object() || owned.empty()) return owned.dump(kIndent);
  const std::string member(kIndent, ' ');
  const std::string element(2 * kIndent, ' ');
  std::string out = "{\n";
  bool firstMember = true;
  for (auto& [name, value] : owned.items()) {
    out += firstMember ? "" : ",\n";
    firstMember = false;
    out += member + nlohmann::json(name).dump() + ": ";
    if (!value.is_array() || value.empty()) {
      AppendAt(out, value, member);
      continue;
    }
    out += "[\n";
    for (std::size_t i = 0; i < value.size(); ++i) {
      out += element;
      AppendAt(out, value[i], element);
      value[i] = nullptr;  // written: let go of it
      out += i + 1 < value.size() ? ",\n" : "\n";
    }
    out += member + "]";
  }
  out += "\n}";
  return out;
}

}  // namespace pevo::catalog::interchange
