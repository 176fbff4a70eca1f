#pragma once
// The commands on whole catalogues: build, dump and verify. Each returns its
// exit status and writes its messages to the streams given.

#include <istream>
#include <ostream>

#include "tools/pevo-catalog/Invocation.h"

namespace pevo::catalog {

// build SOURCE -o DIR: nothing is written when the source is refused, and
// every error is named, each on a line of its own. A build that succeeds
// prints one line with what it built and how long it took; one that runs
// for over a second shows a progress bar while it runs, where `err` is
// standard error and a terminal. A SOURCE of "-" is read from `in` and
// named "<stdin>" in the messages.
int RunBuild(const Invocation& invocation, std::istream& in, std::ostream& out, std::ostream& err);

// dump DIR [--authoring]: the document on `out`.
int RunDump(const Invocation& invocation, std::ostream& out, std::ostream& err);

// verify DIR: each problem on `out`, or "ok".
int RunVerify(const Invocation& invocation, std::ostream& out, std::ostream& err);

}  // namespace pevo::catalog
