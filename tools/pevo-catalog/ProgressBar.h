#pragma once
// A progress bar on a terminal for work that takes a while: drawn on one
// line of standard error, from a thread of its own, only once the work has
// run for longer than a delay, and only where standard error is a
// terminal, so that captured output never holds one.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>

namespace pevo::catalog {

// Whether the process's standard error is a terminal.
bool StandardErrorIsTerminal();

// Whether a command writing its errors on `err` draws a progress bar there:
// only on the process's standard error, and only on a terminal.
bool DrawsProgress(const std::ostream& err);

class ProgressBar {
public:
  // Draws on `out` when `enabled`, from `delay` after construction on, and
  // again every tenth of a second.
  ProgressBar(std::ostream& out, bool enabled, std::chrono::milliseconds delay = std::chrono::seconds(1));
  // Clears the line it drew, if any.
  ~ProgressBar();

  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // How far the work has come, from 0 to 1, and the step it is in.
  void Show(double done, std::string_view step);

  // Stops drawing and clears the line; before anything else is written to
  // `out`. Idempotent.
  void Finish();

  // The line drawn for `done` and `step` after `elapsed`, without the
  // carriage return that starts it.
  static std::string Line(double done, std::string_view step, std::chrono::milliseconds elapsed);

private:
  void Draw(std::stop_token stop);

  std::ostream& m_out;
  const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
  const std::chrono::milliseconds m_delay;
  std::mutex m_mutex;
  std::condition_variable_any m_wake;
  double m_done = 0;
  std::string m_step;
  std::size_t m_drawnWidth = 0;  // of the line on the terminal; 0 when none
  std::jthread m_drawer;         // last: it runs on the members above
};

}  // namespace pevo::catalog
