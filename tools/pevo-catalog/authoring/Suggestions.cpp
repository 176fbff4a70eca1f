/*
 * Finds the known name that a mistyped one was probably meant to be, and supplies name lists to
 * compare with. ClosestWord decides what is near enough; the code here words the hint, or compares
 * in upper case and maps the hit back to the candidate's own spelling.
 */
#include "tools/pevo-catalog/authoring/Suggestions.h"

#include "schema/CatalogSchema.h"
#include "schema/ParameterTypes.h"
#include "tools/pevo-catalog/authoring/EditDistance.h"

namespace pevo::catalog {

std::string DidYouMean(std::string_view typed, const std::vector<std::string>& candidates) {
  const auto meant = ClosestWord(typed, candidates);
  return meant ? " (did you mean \"" + *meant + "\"?)" : std::string();
}

namespace {

// Changes only a to z, so the bytes of other UTF-8 characters stay as they are.
std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

}  // namespace

std::optional<std::string> MeantIgnoringCase(std::string_view typed, const std::vector<std::string>& candidates) {
  std::vector<std::string> folded;
  folded.reserve(candidates.size());
  for (const std::string& candidate : candidates) {
    // An exact match anywhere in the list wins over an earlier candidate that differs only in
    // case.
    if (candidate == typed) return std::nullopt;
    folded.push_back(UpperAscii(candidate));
  }
  const std::string typedFolded = UpperAscii(typed);
  for (std::size_t i = 0; i < folded.size(); ++i)
    if (folded[i] == typedFolded) return candidates[i];
  const std::optional<std::string> nearest = ClosestWord(typedFolded, folded);
  if (!nearest) return std::nullopt;
  // The nearest word is in upper case, so its position gives back the real spelling: "texr" is
  // compared as "TEXR", meets "TEXT" and returns "Text". Of candidates that fold alike, the first
  // is taken.
  for (std::size_t i = 0; i < folded.size(); ++i)
    if (folded[i] == *nearest) return candidates[i];
  return std::nullopt;
}

std::vector<std::string> RecordClassNames() {
  std::vector<std::string> names;
  for (const schema::ClassSpec& spec : schema::kClasses) names.emplace_back(spec.name);
  return names;
}

std::vector<std::string> ParameterTypeNames() {
  std::vector<std::string> names;
  for (const schema::ParameterType& type : schema::ParameterTypes()) names.emplace_back(type.name);
  return names;
}

}  // namespace pevo::catalog
