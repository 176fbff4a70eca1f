/*
 * Keeps switching a path between two directories on a background thread until the object goes or a
 * switch fails. The constructor first makes the link where links are used, and starts the thread
 * only if that worked. Run then switches, counts each success and flips the target. The stop flag,
 * the counter and the failure flag are atomics because the owner uses them while the loop runs.
 */
#include "tests/support/PathSwitcher.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <system_error>

namespace pevo::test {
namespace {

namespace fs = std::filesystem;

bool Exchange(const fs::path& a, const fs::path& b) {
#if defined(SYS_renameat2) && defined(RENAME_EXCHANGE)
  return ::syscall(SYS_renameat2, AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
#else
  (void)a;
  (void)b;
  return false;
#endif
}

// Points `link` at `target` in one step: a new link renamed over it.
bool Relink(const fs::path& link, const fs::path& target) {
  const fs::path fresh = link.string() + ".next";
  std::error_code error;
  // A link left behind by an interrupted run would make the creation below fail. The next call
  // sets error afresh, so a failed removal counts only through it.
  fs::remove(fresh, error);
  fs::create_directory_symlink(target, fresh, error);
  if (!error) fs::rename(fresh, link, error);
  return !error;
}

}  // namespace

PathSwitcher::PathSwitcher(PathSwitch kind, fs::path path, fs::path first, fs::path second)
    : m_kind(kind), m_path(std::move(path)), m_first(std::move(first)), m_second(std::move(second)) {
  if (m_kind == PathSwitch::Symlink && !Relink(m_path, m_first)) m_failed = true;
  if (!m_failed) m_thread = std::thread([this] { Run(); });
}

PathSwitcher::~PathSwitcher() {
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
}

void PathSwitcher::Run() {
  bool toSecond = true;
  while (!m_stop.load(std::memory_order_relaxed)) {
    // Exchanging the same pair again undoes the previous exchange, so toSecond matters only for
    // links.
    const bool switched =
        m_kind == PathSwitch::Symlink ? Relink(m_path, toSecond ? m_second : m_first) : Exchange(m_path, m_second);
    if (!switched) {
      m_failed = true;
      return;
    }
    toSecond = !toSecond;
    ++m_switches;
  }
}

bool PathSwitcher::CanExchange(const fs::path& directory) {
  const fs::path a = directory / "exchange-probe-a";
  const fs::path b = directory / "exchange-probe-b";
  std::error_code error;
  fs::create_directories(a, error);
  fs::create_directories(b, error);
  const bool exchanged = Exchange(a, b);
  fs::remove(a, error);
  fs::remove(b, error);
  return exchanged;
}

}  // namespace pevo::test
