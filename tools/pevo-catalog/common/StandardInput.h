#pragma once
// The argument that stands for standard input where a command reads a
// source document or a catalogue.

#include <string_view>

namespace pevo::catalog {

inline constexpr std::string_view kStandardInputSource = "-";

}  // namespace pevo::catalog
