/*
 * Recognises exceptions that mean memory or threads ran out, and builds the refusal and the input
 * size that its message can quote.
 */
#include "tools/pevo-catalog/common/OutOfMemory.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog {

bool IsOutOfMemory(const std::exception& error) noexcept {
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return true;
  if (dynamic_cast<const std::length_error*>(&error) != nullptr) return true;
  const auto* system = dynamic_cast<const std::system_error*>(&error);
  // std::thread reports a thread it could not start with this condition; a system_error with
  // another code is not counted as running out of memory.
  return system != nullptr && system->code() == std::errc::resource_unavailable_try_again;
}

Failure OutOfMemoryFailure(const std::string& work, const std::string& outcome) {
  // With an outcome the advice reads "nothing was written; give the tool more memory ...".
  return Failure(FailureKind::Refused, "not enough memory to " + work,
                 (outcome.empty() ? "" : outcome + "; ") +
                     "give the tool more memory (a higher `ulimit -v`, or a machine with more) and try again");
}

std::string SizeInMegabytes(const std::string& path) {
  std::error_code error;
  const std::filesystem::path file = PathFromUtf8(path);
  std::uintmax_t bytes = 0;
  if (std::filesystem::is_directory(file, error)) {
    for (const auto& entry : std::filesystem::directory_iterator(file, error)) {
      // Only regular files directly in the directory are added; subdirectories count as 0 and are
      // not entered.
      const std::uintmax_t size = entry.is_regular_file(error) ? entry.file_size(error) : 0;
      if (!error) bytes += size;
    }
  } else {
    bytes = std::filesystem::file_size(file, error);
  }
  if (error) return "";
  constexpr std::uintmax_t kMegabyte = 1'000'000;
  // Adding half a megabyte before dividing rounds to the nearest: 1,500,000 bytes give 2,
  // 1,499,999 give 1, and 200,000 give 0, which max lifts to 1.
  return " (" + std::to_string(std::max<std::uintmax_t>(1, (bytes + kMegabyte / 2) / kMegabyte)) + " MB)";
}

}  // namespace pevo::catalog
