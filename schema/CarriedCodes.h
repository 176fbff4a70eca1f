#pragma once
// The codes a property record carries of its mapping records (the PRT
// attributes kAttrCarriedCodes to kAttrCarriedValueNumbers): what the
// readers would otherwise find by walking the mapping records ("PMD") of
// the mapping file whose 1508 is the property's object id:
//
// - its mapped name and standard code: 1507 and 1509 of the first of them
//   whose 1110 is 0, each only where that record has it;
// - its value codes: 1509 of each of them whose 1110 is 1, in record order,
//   with the value number 1111 (0 where the record lacks it); the first
//   record of a code stays.
//
// A record carries them when its kAttrCarriedCodes is kCarriesCodes. Its
// mapped name and standard code are then absent exactly where the walk
// finds none. Its value codes are two lists of one length: the codes
// (wsz[]) and their numbers (bytes, one i16 word each, low byte first, in
// the same order); both are absent when there are none.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace pevo::schema {

// A value's standard code and its number.
using ValueCode = std::pair<std::wstring, int>;

struct CarriedCodes {
  std::optional<std::wstring> mappedName;
  std::optional<std::wstring> standardCode;
  // In the order of their mapping records, each code once (the build
  // writes them so, which is the same on every platform).
  std::vector<ValueCode> valueCodes;
};

// The width of one value number in kAttrCarriedValueNumbers.
inline constexpr std::size_t kCarriedValueNumberWidth = 2;

// The bytes of kAttrCarriedValueNumbers for valueCodes, in their order.
std::vector<std::uint8_t> CarriedValueNumbers(const std::vector<ValueCode>& valueCodes);

// Calls visit(i, number) for each of `count` value codes, in order, with
// the number kAttrCarriedValueNumbers gives the i-th; false, visiting none,
// when the numbers are not one word for each code.
template <class Visit>
bool ForEachCarriedValueNumber(std::size_t count, std::span<const std::uint8_t> numbers, Visit visit) {
  if (numbers.size() != count * kCarriedValueNumberWidth) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const auto word = static_cast<std::uint16_t>(numbers[2 * i] | (numbers[2 * i + 1] << 8));
    visit(i, static_cast<short>(word));
  }
  return true;
}

// Pairs `count` value codes, codeAt(i) the i-th, with the numbers of
// kAttrCarriedValueNumbers; the first of a code stays. Nothing when the
// numbers are not one word for each code.
template <class CodeAt>
std::optional<std::map<std::wstring, int>> PairCarriedValueCodes(std::size_t count, CodeAt codeAt,
                                                                 std::span<const std::uint8_t> numbers) {
  std::map<std::wstring, int> valueCodes;
  if (!ForEachCarriedValueNumber(count, numbers,
                                 [&](std::size_t i, short number) { valueCodes.try_emplace(codeAt(i), number); }))
    return std::nullopt;
  return valueCodes;
}

}  // namespace pevo::schema
