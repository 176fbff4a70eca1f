#pragma once
// Debug warnings of the store readers. Each check carries a maintainer tag
// and the date on which it was introduced; the warning names the source
// file and line of the calling statement.

#include <source_location>

namespace pevo {

// The maintainer tag and date of a group of checks.
struct ReaderCheck {
  const wchar_t* tag;
  const wchar_t* date;
};

// The readers' checks of their arguments and of the records the factory
// makes.
inline constexpr ReaderCheck kArgumentChecks{L"MEP catalogue store reader", L"2020-10-31"};
// The category reader's checks of its property connection, of the
// sub-category records it makes and of the property entries it reads.
inline constexpr ReaderCheck kCategoryReaderChecks{L"MEP catalogue store reader, revision 2", L"2021-12-23"};
// The category reader's guards against sub-category cycles and depth.
inline constexpr ReaderCheck kSubCategoryGuards{L"MEP catalogue store reader, revision 2", L"2026-12-22"};

// Reports a warning through the platform's debug channel; the caller goes on.
void ShowReaderWarning(const char* function, const wchar_t* message, const ReaderCheck& check,
                       std::source_location where = std::source_location::current());

}  // namespace pevo
