#include "tools/pevo-catalog/StoreCommands.h"

#include <exception>
#include <system_error>

#include "platform/qbase/files/VerifyStore.h"
#include "schema/StoreLayout.h"
#include "tools/pevo-catalog/CatalogLocation.h"
#include "tools/pevo-catalog/ExitStatus.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"
#include "tools/pevo-catalog/recordsource/PathText.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"

namespace pevo::catalog {
namespace {

// The catalogue named for dump or verify, when it is there; otherwise says
// what is missing.
bool CatalogPresent(const Invocation& invocation, std::ostream& err) {
  if (const auto problem = MissingCatalogProblem(NamedCatalog(invocation.directory))) {
    err << "pevo-catalog: " << *problem << "\n";
    return false;
  }
  return true;
}

}  // namespace

int RunBuild(const Invocation& invocation, std::istream& in, std::ostream& out, std::ostream& err) {
  const bool fromInput = invocation.source == kStandardInputSource;
  const std::string sourceName = fromInput ? "<stdin>" : invocation.source;
  const auto source = PathFromUtf8(invocation.source);
  std::error_code error;
  if (!fromInput && !std::filesystem::is_regular_file(source, error)) {
    err << "pevo-catalog: no source document at " << invocation.source << "\n";
    return kExitUsage;
  }
  nlohmann::json document;
  try {
    document = fromInput ? ReadSourceDocument(in, sourceName) : ReadSourceDocument(source);
  } catch (const SourceError& unreadable) {
    err << "pevo-catalog: " << unreadable.what() << "\nnothing was written\n";
    return kExitFalse;
  }
  try {
    BuildCatalog(document, PathFromUtf8(invocation.directory), BuildOptions{.allowEmpty = invocation.allowEmpty});
  } catch (const SourceError& refusal) {
    err << "pevo-catalog: " << sourceName << ": " << refusal.what() << "\nnothing was written\n";
    return kExitFalse;
  } catch (const qbase::StatusError& failure) {
    if (failure.status().kind() != qbase::StatusKind::NotDurable) {
      err << "pevo-catalog: building " << invocation.directory << " failed: " << failure.what()
          << "\nthe catalogue there is unchanged\n";
      return kExitFalse;
    }
    err << "pevo-catalog: warning: built " << invocation.directory << " from " << sourceName
        << ", but it may not survive a crash of the system: " << failure.what() << "\n";
    return kExitPublishedWithWarning;
  } catch (const std::exception& failure) {
    err << "pevo-catalog: building " << invocation.directory << " failed: " << failure.what() << "\n";
    return kExitFalse;
  }
  out << "built " << invocation.directory << " from " << sourceName << "\n";
  return kExitTrue;
}

int RunDump(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  if (!CatalogPresent(invocation, err)) return kExitUsage;
  try {
    const nlohmann::json records = DumpCatalog(PathFromUtf8(invocation.directory));
    out << (invocation.authoring ? DecompileToAuthoring(records) : records).dump(2) << "\n";
  } catch (const qbase::StatusError& damage) {
    err << "pevo-catalog: cannot read " << invocation.directory << ": " << damage.what()
        << "\nrun `pevo-catalog verify " << invocation.directory << "` for every problem\n";
    return kExitFalse;
  } catch (const SourceError& inexpressible) {
    err << "pevo-catalog: cannot dump " << invocation.directory << ": " << inexpressible.what() << "\n";
    return kExitFalse;
  }
  return kExitTrue;
}

int RunVerify(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  if (!CatalogPresent(invocation, err)) return kExitUsage;
  const auto problems = qbase::VerifyStore(PathFromUtf8(invocation.directory), schema::CatalogFiles());
  for (const qbase::Status& problem : problems) out << problem.message() << "\n";
  if (!problems.empty()) return kExitFalse;
  out << "ok\n";
  return kExitTrue;
}

}  // namespace pevo::catalog
