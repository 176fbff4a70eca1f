/*
 * Draws the bar from a background thread while the working thread reports how far it has come.
 * Show stores the latest figures under the mutex and Draw picks them up at its next tick, so
 * reporting does no output itself. Finish joins the thread before it clears the line, and the
 * destructor calls it too.
 */
#include "tools/pevo-catalog/ProgressBar.h"

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <sstream>

#if defined(_WIN32)
#  include <io.h>
#else
#  include <unistd.h>
#endif

namespace pevo::catalog {

bool StandardErrorIsTerminal() {
#if defined(_WIN32)
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(STDERR_FILENO) == 1;
#endif
}

bool DrawsProgress(const std::ostream& err) { return &err == &std::cerr && StandardErrorIsTerminal(); }

ProgressBar::ProgressBar(std::ostream& out, bool enabled, std::chrono::milliseconds delay)
    : m_out(out), m_delay(delay) {
  if (enabled) m_drawer = std::jthread([this](std::stop_token stop) { Draw(stop); });
}

ProgressBar::~ProgressBar() { Finish(); }

void ProgressBar::Show(double done, std::string_view step) {
  const std::lock_guard lock(m_mutex);
  m_done = std::clamp(done, 0.0, 1.0);
  m_step = step;
}

void ProgressBar::Finish() {
  if (m_drawer.joinable()) {
    m_drawer.request_stop();
    m_drawer.join();
  }
  // The join has ended the only other user of m_drawnWidth, so it is read without the lock.
  if (m_drawnWidth > 0) {
    m_out << '\r' << std::string(m_drawnWidth, ' ') << '\r' << std::flush;
    m_drawnWidth = 0;
  }
}

std::string ProgressBar::Line(double done, std::string_view step, std::chrono::milliseconds elapsed) {
  constexpr int kWidth = 30;
  // Rounds to nearest: 0.25 gives 7.5 + 0.5, so 8 of 30 marks. `done` must lie in 0 to 1, as Show
  // clamps it, or a string length below would go negative.
  const int filled = static_cast<int>(done * kWidth + 0.5);
  std::ostringstream line;
  line << '[' << std::string(static_cast<std::size_t>(filled), '#')
       << std::string(static_cast<std::size_t>(kWidth - filled), ' ') << "] " << std::setw(3)
       << static_cast<int>(done * 100 + 0.5) << "% " << step << " (" << std::fixed << std::setprecision(1)
       << static_cast<double>(elapsed.count()) / 1000.0 << " s)";
  return line.str();
}

void ProgressBar::Draw(std::stop_token stop) {
  std::unique_lock lock(m_mutex);
  // The predicate is constantly false, so only the deadline or a stop request ends the wait; work
  // done within the delay draws nothing.
  if (m_wake.wait_until(lock, stop, m_start + m_delay, [] { return false; }) || stop.stop_requested()) return;
  while (!stop.stop_requested()) {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start);
    const std::string line = Line(m_done, m_step, elapsed);
    // Spaces cover the rest of a longer earlier line: after 60 characters, a line of 52 gets 8.
    m_out << '\r' << line << std::string(m_drawnWidth > line.size() ? m_drawnWidth - line.size() : 0, ' ')
          << std::flush;
    m_drawnWidth = std::max(m_drawnWidth, line.size());
    m_wake.wait_for(lock, stop, std::chrono::milliseconds(100), [] { return false; });
  }
}

}  // namespace pevo::catalog
