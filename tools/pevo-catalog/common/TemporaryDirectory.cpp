/*
 * Ties a uniquely named directory to an object's lifetime, made in the constructor and removed
 * with its contents in the destructor.
 */
#include "tools/pevo-catalog/common/TemporaryDirectory.h"

#include <system_error>

#include "tools/pevo-catalog/common/AtomicFile.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/recordsource/PathText.h"

namespace pevo::catalog {

TemporaryDirectory::TemporaryDirectory() {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (!error) {
    m_path = UniqueNameBeside(base / "pevo-catalog");
    // A directory already there under this name gives false and is not adopted. The constructor
    // then throws, so the destructor does not run and that directory is not deleted.
    if (std::filesystem::create_directory(m_path, error) && !error) return;
  }
  throw Failure(FailureKind::Refused, "cannot create a temporary directory" +
                                          (m_path.empty() ? std::string() : " " + PathText(m_path)) + ": " +
                                          error.message());
}

TemporaryDirectory::~TemporaryDirectory() {
  std::error_code ignored;  // what cannot be removed is left to the system's clean-up
  std::filesystem::remove_all(m_path, ignored);
}

}  // namespace pevo::catalog
