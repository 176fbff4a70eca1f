/*
 * Reads a source document, hands it to BuildCatalog and turns the exceptions of both steps into
 * failures worded for a person. Reading and building report on one progress scale, with reading
 * taking the first part. Errors and warnings are both laid out by PlacedProblemLines, which gets
 * the file's path for a source on disk, and no path for standard input.
 */
#include "tools/pevo-catalog/build/SourceBuild.h"

#include <exception>
#include <filesystem>
#include <string_view>

#include "platform/qbase/Status.h"
#include "tools/pevo-catalog/common/Failure.h"
#include "tools/pevo-catalog/common/InputFile.h"
#include "tools/pevo-catalog/common/OutOfMemory.h"
#include "tools/pevo-catalog/common/StandardInput.h"
#include "tools/pevo-catalog/lint/PlacedProblems.h"
#include "tools/pevo-catalog/recordsource/PathText.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"
#include "tools/pevo-catalog/recordsource/UnreadableSource.h"

namespace pevo::catalog {
namespace {

constexpr const char* kNothingWritten = "nothing was written";

// The share of a build's progress that reading the source takes.
constexpr double kReadShare = 0.15;

// The failure of a refused source: each of its errors on a line, then how
// many more were found than kept (PlacedProblemLines); and that nothing was
// written.
Failure RefusalFailure(std::vector<Diagnostic> errors, std::size_t omitted, const std::filesystem::path* file,
                       const std::string& sourceName, const nlohmann::json* document = nullptr) {
  // The line break goes before each line but the first, so the message does not end in an empty
  // line.
  std::string lines;
  for (const std::string& line : PlacedProblemLines(std::move(errors), omitted, "errors", file, sourceName, document))
    lines += (lines.empty() ? "" : "\n") + line;
  return Failure(FailureKind::Refused, lines, kNothingWritten);
}

}  // namespace

SourceBuildResult BuildFromSource(const SourceBuildRequest& request, std::istream& in, const BuildProgress& progress) {
  const bool fromInput = request.source == kStandardInputSource;
  SourceBuildResult result;
  result.sourceName = fromInput ? "<stdin>" : request.source;
  const std::string& sourceName = result.sourceName;
  const auto source = PathFromUtf8(request.source);
  // Done before any reading, so a wrong path gets a message of its own. Standard input has no path
  // to check.
  if (!fromInput) RequireRegularFile(source, request.source, "no source document at " + request.source);
  if (progress) progress(0, "reading");
  nlohmann::json document;
  // An UnreadableSource carries a diagnostic and is laid out like the errors of a refused build; a
  // SourceError from reading gives its text as it is.
  try {
    document = fromInput ? ReadSourceDocument(in, sourceName) : ReadSourceDocument(source);
  } catch (const UnreadableSource& unreadable) {
    throw RefusalFailure({unreadable.problem()}, 0, nullptr, sourceName);
  } catch (const SourceError& unreadable) {
    throw Failure(FailureKind::Refused, unreadable.what(), kNothingWritten);
  }
  try {
    result.built = BuildCatalog(document, PathFromUtf8(request.directory), request.options,
                                [&](double done, std::string_view step) {
                                  // Maps the build's own 0 to 1 onto what reading has left: half
                                  // done shows as 0.15 + 0.85 * 0.5 = 0.575, and the bar does not
                                  // jump back when building begins.
                                  if (progress) progress(kReadShare + (1 - kReadShare) * done, step);
                                });
  } catch (const SourceRefusal& refusal) {
    // Standard input cannot be read a second time, so its document is kept for placing the errors.
    if (!fromInput) document = nullptr;  // the lines read the file again: its memory is not needed meanwhile
    throw RefusalFailure(refusal.errors(), refusal.omitted(), fromInput ? nullptr : &source, sourceName, &document);
  } catch (const SourceError& refusal) {
    // SourceError derives from Failure, so this clause must stand before the one for Failure;
    // otherwise the error would pass through without being laid out as a line.
    throw RefusalFailure({Diagnostic{.place = refusal.place(), .message = refusal.detail()}}, 0, nullptr, sourceName);
  } catch (const qbase::StatusError& failure) {
    // NotDurable means the new catalogue is already in place, so it keeps its own kind and says
    // "built". With other kinds the message can say that the old catalogue is unchanged.
    if (failure.status().kind() != qbase::StatusKind::NotDurable) {
      throw Failure(FailureKind::Refused, "building " + request.directory + " failed: " + failure.what(),
                    "the catalogue there is unchanged");
    }
    throw Failure(FailureKind::NotDurable, "warning: built " + request.directory + " from " + sourceName +
                                               ", but it may not survive a crash of the system: " + failure.what());
  } catch (const Failure&) {
    // Passed on with its own kind and text, instead of being reworded by the general handler
    // below.
    throw;
  } catch (const std::exception& failure) {
    if (IsOutOfMemory(failure)) throw;  // told as running out of memory, where the command runs
    throw Failure(FailureKind::Refused, "building " + request.directory + " failed: " + failure.what());
  }
  // The document still has its content here, since it is emptied only on the way to a refusal.
  const Diagnostics& warnings = result.built.warnings;
  result.warningLines = PlacedProblemLines(warnings.all(), warnings.OmittedCount(), "warnings",
                                          fromInput ? nullptr : &source, sourceName, &document);
  return result;
}

}  // namespace pevo::catalog
