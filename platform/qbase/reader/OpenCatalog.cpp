#include "platform/qbase/reader/OpenCatalog.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "platform/qbase/os/FileLock.h"

namespace qbase::reader {
namespace {

// A DDQ is read at open only: one page holds a catalogue's head and
// dictionary.
constexpr std::size_t kDictionarySlots = 1;

// The catalogues open on this thread. Trivially destructible, so that no
// thread-exit code of this library can outlive its unloading. A catalogue
// beyond its capacity goes unlisted: the connections after it open their
// own, each whole, but not bound to one another.
struct Listed {
  std::array<OpenCatalog*, 16> open;
  std::size_t count = 0;
  std::span<OpenCatalog*> all() { return {open.data(), count}; }
};
thread_local Listed t_catalogs;

// Where a path's last component begins: after its last separator, 0 when it
// has none. Split by hand, as std::filesystem would allocate for each part
// on every query.
std::size_t NameStart(const os::NativePath& path) {
#if defined(_WIN32)
  const std::size_t separator = path.find_last_of(L"\\/");
#else
  const std::size_t separator = path.find_last_of('/');
#endif
  return separator == os::NativePath::npos ? 0 : separator + 1;
}

// The directory part of a path without its trailing separator, keeping a
// root whole ("/", and on Windows "C:\").
os::NativePath DirectoryPart(const os::NativePath& path, std::size_t nameStart) {
  if (nameStart == 0) return {};
  os::NativePath directory = path.substr(0, nameStart - 1);
#if defined(_WIN32)
  const bool root = directory.empty() || directory.back() == L':';
#else
  const bool root = directory.empty();
#endif
  return root ? path.substr(0, nameStart) : directory;
}

}  // namespace

OpenCatalog::OpenCatalog(const os::NativePath& ddqPath) : m_ddqPath(ddqPath), m_ddq(kDictionarySlots, 0) {
  const std::size_t nameStart = NameStart(ddqPath);
  m_directoryPath = DirectoryPart(ddqPath, nameStart);
  m_ddqName = ddqPath.substr(nameStart);
}

bool OpenCatalog::NameInDirectory(const os::NativePath& path, os::NativePath& name) const {
  const std::size_t nameStart = NameStart(path);
  if (path.compare(0, nameStart, m_ddqPath, 0, NameStart(m_ddqPath)) != 0) return false;
  name = path.substr(nameStart);
  return true;
}

OpenCatalog::~OpenCatalog() {
  if (m_locks > 0) os::ReleaseLock(m_ddq.file().handle());
  if (!m_listed) return;
  const std::span<OpenCatalog*> all = t_catalogs.all();
  const auto entry = std::ranges::find(all, this);
  if (entry == all.end()) return;
  *entry = all.back();
  --t_catalogs.count;
}

Status OpenCatalog::Join(const os::NativePath& ddqPath, std::shared_ptr<OpenCatalog>& catalog) {
  for (OpenCatalog* open : t_catalogs.all()) {
    if (open->m_ddqPath == ddqPath) {
      catalog = open->shared_from_this();
      return {};
    }
  }
  std::shared_ptr<OpenCatalog> opened(new OpenCatalog(ddqPath));  // the constructor is private
  if (Status s = opened->Open(); !s.ok()) return s;
  if (t_catalogs.count < t_catalogs.open.size()) {
    t_catalogs.open[t_catalogs.count++] = opened.get();
    opened->m_listed = true;
  }
  catalog = std::move(opened);
  return {};
}

Status OpenCatalog::Open() {
  const os::NativePath here(1, os::NativePath::value_type('.'));
  if (Status s = m_directory.Open(m_directoryPath.empty() ? here : m_directoryPath); !s.ok()) {
    // A path through something missing, or through what is not a
    // directory, names no file, as opening the dictionary by its path says.
    if (os::NamesNoDirectory(s)) return Status::NoSuchFile("no such file");
    return s;
  }
  return Reopen();
}

Status OpenCatalog::Reopen() {
  m_dictionary.reset();
  ++m_opening;
  if (Status s = m_ddq.OpenIn(m_directory, m_ddqName, m_ddqPath); !s.ok()) return s;
  auto decoded = std::make_shared<format::DictionaryFile>();
  if (Status s = format::OpenDictionaryFile(m_ddq, *decoded); !s.ok()) return s;
  m_dictionary = std::move(decoded);
  return {};
}

OpenCatalog::LockOutcome OpenCatalog::Lock() {
  if (m_locks > 0) {
    ++m_locks;
    return LockOutcome::Locked;
  }
  if (!os::AcquireLock(m_ddq.file().handle(), os::LockMode::Shared)) return LockOutcome::Failed;
  // The dictionary's rename is a publish's switch: while the one open is in
  // place, it is the catalogue's.
  if (!DictionaryInPlace()) {
    os::ReleaseLock(m_ddq.file().handle());
    return LockOutcome::Replaced;
  }
  m_locks = 1;
  return LockOutcome::Locked;
}

bool OpenCatalog::LockedByThisThread() const {
  if (locked()) return true;
  return std::ranges::any_of(t_catalogs.all(), [&](const OpenCatalog* other) {
    return other->locked() && other->m_ddq.file().identity() == m_ddq.file().identity();
  });
}

void OpenCatalog::Unlock() {
  if (m_locks == 0) return;
  if (--m_locks == 0) os::ReleaseLock(m_ddq.file().handle());
}

bool OpenCatalog::WaitOutPublish() const {
  if (m_locks > 0) return true;
  if (!os::AcquireLock(m_ddq.file().handle(), os::LockMode::Shared)) return false;
  os::ReleaseLock(m_ddq.file().handle());
  return true;
}

bool OpenCatalog::DictionaryReplaced() const {
  os::FileIdentity now;
  return os::IdentityOfName(m_directory, m_ddqName, now) && now != m_ddq.file().identity();
}

bool OpenCatalog::DictionaryInPlace() const {
  os::FileIdentity now;
  return os::IdentityOfName(m_directory, m_ddqName, now) && now == m_ddq.file().identity();
}

}  // namespace qbase::reader
