#pragma once
// The tool tests' scratch directories.

#include "tests/support/ScratchDirectory.h"

namespace pevo::catalog::test {

using TempDirectory = pevo::test::ScratchDirectory;

}  // namespace pevo::catalog::test
