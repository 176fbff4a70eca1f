#pragma once
// How far apart two words are, for suggesting the word a user meant.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pevo::catalog {

// The fewest single-byte insertions, deletions, substitutions and swaps of
// two neighbouring bytes that turn `from` into `to` (each byte of a
// substring changed at most once).
std::size_t EditDistance(std::string_view from, std::string_view to);

// The candidate nearest to `typed`, when it is near enough to be what was
// meant: at most a third of the typed length away (and at least one edit
// allowed). The first of equally near candidates wins; none when no
// candidate is near enough.
std::optional<std::string> ClosestWord(std::string_view typed, std::span<const std::string> candidates);

}  // namespace pevo::catalog
