#pragma once
// The commands on whole catalogues: build, dump and verify. Each returns its
// exit status and writes its messages to the streams given.

#include <istream>
#include <ostream>

#include "tools/pevo-catalog/Invocation.h"

namespace pevo::catalog {

// build SOURCE -o DIR: nothing is written when the source is refused. A
// SOURCE of "-" is read from `in` and named "<stdin>" in the messages.
int RunBuild(const Invocation& invocation, std::istream& in, std::ostream& out, std::ostream& err);

// dump DIR [--authoring]: the document on `out`.
int RunDump(const Invocation& invocation, std::ostream& out, std::ostream& err);

// verify DIR: each problem on `out`, or "ok".
int RunVerify(const Invocation& invocation, std::ostream& out, std::ostream& err);

}  // namespace pevo::catalog
