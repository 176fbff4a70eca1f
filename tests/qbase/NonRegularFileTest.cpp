// A FIFO, a directory or a dangling link in the place of a store file is
// refused at once, never waited on: by a connection, by the whole-store
// read and verify, and by a publish over it. Each call runs in a thread
// with a generous limit, so that a call that blocks fails the test instead
// of hanging it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "tests/qbase/StoreFixture.h"

namespace qbase::test {
namespace {

namespace fs = std::filesystem;

enum class Occupant { Fifo, Directory, DanglingLink };

// What each call says of the file's place: nothing there, or a thing that
// cannot be read as a file.
StatusKind KindFor(Occupant occupant) {
  return occupant == Occupant::DanglingLink ? StatusKind::NoSuchFile : StatusKind::Unreadable;
}

void Occupy(const fs::path& place, Occupant occupant) {
  fs::remove(place);
  switch (occupant) {
    case Occupant::Fifo: ASSERT_EQ(::mkfifo(place.c_str(), 0644), 0) << place; break;
    case Occupant::Directory: fs::create_directory(place); break;
    case Occupant::DanglingLink: fs::create_symlink(place.parent_path() / "nowhere", place); break;
  }
}

// Runs call in a thread and returns its result. A call still running after
// the limit fails the test; a FIFO at fifo (if any) is then opened for
// writing once, which releases a reader blocked in opening it, so that the
// thread can be joined.
Status Promptly(const std::function<Status()>& call, const fs::path& fifo) {
  std::packaged_task<Status()> task(call);
  std::future<Status> result = task.get_future();
  std::thread worker(std::move(task));
  if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the call blocked";
    while (result.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
      const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (writer >= 0) ::close(writer);
    }
  }
  worker.join();
  return result.get();
}

TEST(NonRegularFileTest, EveryCallRefusesAtOnceWhatIsNotARegularFile) {
  const StoreFiles files = pevo::schema::CatalogFiles();
  std::vector<std::string> places{files.dictionary};
  places.insert(places.end(), files.data.begin(), files.data.end());
  const std::pair<Occupant, const char*> occupants[] = {
      {Occupant::Fifo, "a FIFO"}, {Occupant::Directory, "a directory"}, {Occupant::DanglingLink, "a dangling link"}};
  const StoreContent content = SampleContent();

  for (const std::string& name : places) {
    for (const auto& [occupant, what] : occupants) {
      SCOPED_TRACE(name + " is " + what);
      ScratchDirectory dir;
      Publish(dir.path(), content);
      const fs::path place = dir / name;
      Occupy(place, occupant);
      const StatusKind expected = KindFor(occupant);
      const bool isDictionary = name == files.dictionary;

      const Status opened = Promptly(
          [&] {
            CQbase db;
            db.openDatabase(DdqPath(dir.path()), isDictionary ? CategoryPath(dir.path()) : place.wstring(), false);
            return db.lastStatus();
          },
          place);
      EXPECT_EQ(opened.kind(), expected) << opened.message();
      EXPECT_NE(opened.message().find(place.string()), std::string::npos) << opened.message();

      const Status read = Promptly([&] { return ReadStatus(dir.path()); }, place);
      EXPECT_EQ(read.kind(), expected) << read.message();
      EXPECT_EQ(read.message().rfind(name + ": ", 0), 0u) << read.message();

      const Status verified = Promptly(
          [&] {
            const std::vector<Status> problems = VerifyStore(dir.path(), files);
            return problems.empty() ? Status() : problems.front();
          },
          place);
      EXPECT_EQ(verified.kind(), expected) << verified.message();
      EXPECT_EQ(verified.message().rfind(name + ": ", 0), 0u) << verified.message();

      // A publish over the place never waits on it: it either replaces what
      // is there with a whole catalogue, or fails, naming the file, because
      // it cannot read or cannot replace it. Nothing replaces a directory.
      const Status published =
          Promptly([&] { return PublishStore(dir.path(), pevo::schema::CatalogLayout(), content); }, place);
      if (published.ok()) {
        EXPECT_NE(occupant, Occupant::Directory);
        EXPECT_TRUE(ReadStatus(dir.path()).ok());
      } else {
        EXPECT_TRUE(published.kind() == StatusKind::Unreadable || published.kind() == StatusKind::WriteFailed)
            << published.message();
        EXPECT_NE(published.message().find(name), std::string::npos) << published.message();
      }
    }
  }
}

}  // namespace
}  // namespace qbase::test
