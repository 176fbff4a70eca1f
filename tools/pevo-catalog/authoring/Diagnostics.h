#pragma once
// The problems found in a catalogue source, collected rather than thrown one
// at a time: the checks report every error and warning they meet into a
// Diagnostics, and the build refuses the source when any error was
// reported, naming all of them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/pevo-catalog/authoring/SourceError.h"

namespace pevo::catalog {

enum class Severity { kError, kWarning };

// What the message of a key given twice says before naming its first holder.
inline constexpr const char* kAlsoThatOf = " is also that of ";

// A line and column of a source file, both from 1; the column counts
// characters (code points), not bytes.
struct SourcePosition {
  std::uint32_t line = 1;
  std::uint32_t column = 1;
};

// One problem and where it is. `place` is a path into the document
// ("stores.category[3].attrs.1108", "disciplines[0].categories[2]"; empty or
// "document" for the document itself); the checks fill in place and
// message, and whoever shows the problem may add the rest.
struct Diagnostic {
  Severity severity = Severity::kError;
  std::string place{};
  std::string message{};
  std::string record{};                      // the id of the record or item it is in
  std::string codePath{};                    // that item's code path ("HVAC/AIR/FAN")
  std::optional<SourcePosition> position{};  // in the source file, when known
  // Of a key given twice, the place of its first holder (the item's member
  // where it has one), the message ending in kAlsoThatOf and that item's
  // place: whoever places the problem names that item by its code path and
  // line instead.
  std::string otherPlace{};
};

// The problems reported so far, in the order reported: the first kMaxKept
// errors and the first kMaxKept warnings, and the count of all (a source
// with a fault in each of a million records should not cost a million
// messages).
class Diagnostics {
public:
  static constexpr std::size_t kMaxKept = 1000;

  // Reports a problem at `place` (a path into the document).
  void Error(std::string place, std::string message);
  void Warning(std::string place, std::string message);
  // Reports a problem as it stands.
  void Add(Diagnostic diagnostic);

  // The refusal `error` as an error at its place.
  void Add(const SourceError& error);

  // Counts `count` problems of `severity` that were found elsewhere and
  // not kept there.
  void AddUnkept(Severity severity, std::size_t count);

  // Every problem of `other`, with severity `as` where given.
  void AddAll(const Diagnostics& other, std::optional<Severity> as = std::nullopt);

  // Whether an error was reported.
  bool HasErrors() const { return m_errors > 0; }
  // All reported, kept or not.
  std::size_t ErrorCount() const { return m_errors; }
  std::size_t WarningCount() const { return m_warnings; }
  // Those reported beyond the ones kept.
  std::size_t OmittedCount() const { return m_errors + m_warnings - m_all.size(); }

  // The problems kept, in the order reported; the mutable form lets whoever
  // shows them place and order them.
  const std::vector<Diagnostic>& all() const { return m_all; }
  std::vector<Diagnostic>& all() { return m_all; }

  // Throws SourceRefusal with the errors, when there are any.
  void ThrowIfErrors() const;

private:
  std::vector<Diagnostic> m_all;
  std::size_t m_errors = 0;
  std::size_t m_warnings = 0;
  std::size_t m_keptErrors = 0;
  std::size_t m_keptWarnings = 0;
};

// Runs `step`, reporting a SourceError it throws into `sink`. Returns
// whether it ran to its end.
bool ReportsInto(Diagnostics& sink, const std::function<void()>& step);

// A source refused for one error or several. what() is the first error
// ("PLACE: MESSAGE"), as a single refusal would say it.
class SourceRefusal : public SourceError {
public:
  // `errors` must not be empty; `omitted` more were found but not kept.
  SourceRefusal(std::vector<Diagnostic> errors, std::size_t omitted);

  // The errors kept, and how many more there were.
  const std::vector<Diagnostic>& errors() const { return m_errors; }
  std::size_t omitted() const { return m_omitted; }

private:
  std::vector<Diagnostic> m_errors;
  std::size_t m_omitted;
};

}  // namespace pevo::catalog
