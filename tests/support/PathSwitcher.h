#pragma once
// Switches what a catalogue path names between two whole catalogues, as
// fast as it can, on a thread of its own, as a host that rolls out a
// release does: a symlink replaced atomically by another (rename over it),
// or two directories exchanged (renameat2 with RENAME_EXCHANGE, Linux). At
// every moment the path names one of the two. POSIX only.

#include <atomic>
#include <filesystem>
#include <thread>

namespace pevo::test {

enum class PathSwitch {
  Symlink,   // `path` is a symlink, switched between `first` and `second`
  Exchange,  // `path` and `other` are directories, exchanged with each other
};

class PathSwitcher {
public:
  // Symlink: makes `path` a link to `first` and then switches it between
  // `first` and `second`. Exchange: exchanges the directories `path` and
  // `second` again and again (`first` is unused).
  PathSwitcher(PathSwitch kind, std::filesystem::path path, std::filesystem::path first, std::filesystem::path second);
  // Stops switching.
  ~PathSwitcher();
  PathSwitcher(const PathSwitcher&) = delete;
  PathSwitcher& operator=(const PathSwitcher&) = delete;

  // How many switches were made so far.
  long switches() const { return m_switches.load(); }
  // Whether an exchange failed, which stopped the switching.
  bool failed() const { return m_failed.load(); }

  // Whether the system exchanges two directories (the kernel and the file
  // system under `directory` both must): tried on two scratch directories
  // made in it and removed again.
  static bool CanExchange(const std::filesystem::path& directory);

private:
  void Run();

  PathSwitch m_kind;
  std::filesystem::path m_path;
  std::filesystem::path m_first;
  std::filesystem::path m_second;
  std::atomic<bool> m_stop{false};
  std::atomic<long> m_switches{0};
  std::atomic<bool> m_failed{false};
  std::thread m_thread;
};

}  // namespace pevo::test
