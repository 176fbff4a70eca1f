/*
 * Measures how many edits separate two byte strings with a row-by-row distance table, and uses
 * that to pick the nearest candidate within a cutoff that grows with the typed length.
 */
#include "tools/pevo-catalog/authoring/EditDistance.h"

#include <algorithm>
#include <vector>

namespace pevo::catalog {

std::size_t EditDistance(std::string_view from, std::string_view to) {
  // Three rows of the distance table: between the prefixes of `from` of
  // length i-2, i-1 and i and every prefix of `to`.
  const std::size_t columns = to.size() + 1;
  std::vector<std::size_t> beforePrevious(columns), previous(columns), current(columns);
  for (std::size_t j = 0; j < columns; ++j) previous[j] = j;
  for (std::size_t i = 1; i <= from.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j < columns; ++j) {
      const std::size_t substitution = previous[j - 1] + (from[i - 1] == to[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
      // A swap builds on the distance two rows and two columns back: "ab" to "ba" costs 0 + 1 here
      // instead of two substitutions.
      if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1])
        current[j] = std::min(current[j], beforePrevious[j - 2] + 1);
    }
    // After both swaps `previous` is the row just filled, and `current` is the oldest row, free to
    // be overwritten.
    std::swap(beforePrevious, previous);
    std::swap(previous, current);
  }
  return previous[to.size()];
}

std::optional<std::string> ClosestWord(std::string_view typed, std::span<const std::string> candidates) {
  // Seven bytes allow two edits, and five or fewer allow one. Starting closestDistance one above
  // this lets the strict comparison below accept the limit itself and keep the first of equals.
  const std::size_t allowed = std::max<std::size_t>(1, typed.size() / 3);
  std::optional<std::string> closest;
  std::size_t closestDistance = allowed + 1;
  for (const std::string& candidate : candidates) {
    const std::size_t distance = EditDistance(typed, candidate);
    if (distance < closestDistance) {
      closest = candidate;
      closestDistance = distance;
    }
  }
  return closest;
}

}  // namespace pevo::catalog
