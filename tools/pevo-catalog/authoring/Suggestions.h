#pragma once
// "Did you mean" for a name that is not known: the known name nearest to
// the one written, when one is near enough (EditDistance.h).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pevo::catalog {

// " (did you mean \"NAME\"?)" for the candidate nearest to `typed`, or ""
// when none is near enough; appended to the message that refuses `typed`.
std::string DidYouMean(std::string_view typed, const std::vector<std::string>& candidates);

// The candidate that `typed` was meant to be, ignoring ASCII case: one
// that differs only in case, else the nearest (ClosestWord) of the
// candidates compared in one case; nothing when none is near enough or
// `typed` is itself a candidate.
std::optional<std::string> MeantIgnoringCase(std::string_view typed, const std::vector<std::string>& candidates);

// The names of the record classes of the dictionary.
std::vector<std::string> RecordClassNames();

// The names of the parameter types.
std::vector<std::string> ParameterTypeNames();

}  // namespace pevo::catalog
