#pragma once
// How long work tells how far it has come: a fraction from 0 to 1 and the
// step it is in ("writing category pages"), for a progress bar on a
// terminal (ProgressBar.h). An empty function is told nothing.

#include <functional>
#include <string_view>

namespace pevo::catalog {

using WorkProgress = std::function<void(double done, std::string_view step)>;

}  // namespace pevo::catalog
