// The XML reader of a build made without expat (the Windows cross build
// has none): it says so.

#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/interchange/ids/XmlTree.h"

namespace pevo::catalog::interchange {

XmlElement ReadXmlTree(std::string_view, const XmlElementEnded&) {
  throw Failure(FailureKind::Refused, "this build has no IDS import (it was built without expat)");
}

bool XmlReaderAvailable() { return false; }

}  // namespace pevo::catalog::interchange
