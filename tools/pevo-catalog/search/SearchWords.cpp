// The words of a normalized search text.

#include "tools/pevo-catalog/search/SearchNormalization.h"

namespace pevo::catalog::search {

// Cuts the text at each space. An empty text gives no words, but two spaces in a row would give an
// empty one, so the input must be normalized.
std::vector<std::string_view> SearchWords(std::string_view normalized) {
  std::vector<std::string_view> words;
  while (!normalized.empty()) {
    const std::size_t end = normalized.find(' ');
    words.push_back(normalized.substr(0, end));
    if (end == std::string_view::npos) break;
    normalized.remove_prefix(end + 1);
  }
  return words;
}

}  // namespace pevo::catalog::search
