#pragma once
// Texts of generated catalogues: identifiers and numbered codes.

#include <span>
#include <string>

#include "bench/queries/Rng.h"

namespace pevo::bench {

// A random GUID in its 36-character text form, upper case.
std::wstring NewGuid(Rng& rng);

// The number in decimal, left-padded with zeros to at least width digits.
std::wstring Padded(std::size_t number, int width);

// One of the words, chosen at random.
std::wstring Pick(Rng& rng, std::span<const wchar_t* const> words);

}  // namespace pevo::bench
