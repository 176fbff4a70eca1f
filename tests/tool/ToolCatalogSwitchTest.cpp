// The tool run while its catalogue path is switched between two whole
// catalogues, as a host rolls out a release: a symlink replaced by another,
// or two directories exchanged. Every answer of a query, every dump and
// every search (through its cache) is wholly one catalogue's, none mixes the
// two, and the cache holds each catalogue's own index; a record shown for a
// person with its unit texts, and a category found by its code path, each
// read through two reads, are one catalogue's too; verify and info find a
// sound catalogue every time. POSIX only.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/PathSwitcher.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using pevo::test::PathSwitch;
using pevo::test::PathSwitcher;
using pevo::test::ScratchDirectory;

// The small catalogue with every name, description, mapped name, standard
// code and value text marked "@A" or "@B": the two catalogues share their
// ids and differ in every text an answer shows.
json Marked(char mark) {
  std::ifstream in(PEVO_TOOL_TEST_DATA "/small-catalog.json", std::ios::binary);
  json document = json::parse(in);
  const std::string suffix = std::string("@") + mark;
  for (auto& [store, records] : document["stores"].items()) {
    for (json& record : records) {
      for (auto& [key, value] : record["attrs"].items()) {
        if (value.is_string() && (key == "1503" || key == "1500" || key == "1507" || key == "1509"))
          value = value.get<std::string>() + suffix;
        if (key == "1604")
          for (json& entry : value) entry["text"] = entry["text"].get<std::string>() + suffix;
      }
    }
  }
  return document;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// How many marked texts a whole answer of each catalogue holds.
struct Expected {
  std::size_t a = 0;
  std::size_t b = 0;
};

struct Tally {
  long whole = 0;
  long mixed = 0;   // texts of both catalogues in one answer
  long failed = 0;  // a non-zero exit, or an answer that is not whole
  std::string firstFailure;
};

class ToolCatalogSwitch : public ::testing::Test {
protected:
  void Build(char mark, const fs::path& directory) {
    const fs::path source = m_scratch / (std::string("source-") + mark + ".json");
    std::ofstream(source, std::ios::binary) << Marked(mark).dump();
    const ToolRun run = RunTool({"build", source.string(), "-o", directory.string()});
    ASSERT_EQ(run.status, 0) << run.err;
  }

  // The marked texts that each command gives on the catalogue A and B, read
  // whole (the cache neither read nor written).
  static Expected ExpectedOf(std::vector<std::string> command, const fs::path& a, const fs::path& b) {
    Expected expected;
    const auto on = [&](const fs::path& directory) {
      std::vector<std::string> arguments = command;
      for (std::string& argument : arguments)
        if (argument == "DIR") argument = directory.string();
      if (arguments[2] == "search") arguments.push_back("--no-cache");
      return RunTool(arguments).out;
    };
    expected.a = Count(on(a), "@A");
    expected.b = Count(on(b), "@B");
    return expected;
  }

  // Runs the commands (DIR standing for `path`) on four threads for three
  // seconds while the switcher switches, and tallies each command's answers.
  void RunWhileSwitching(const PathSwitcher& switcher, const fs::path& path, const fs::path& a, const fs::path& b) {
    const std::vector<std::vector<std::string>> commands = {
        {"--catalog", "DIR", "disciplines", "--json"},
        {"--catalog", "DIR", "dump", "DIR"},
        {"--catalog", "DIR", "search", "duct", "--json"},
        // For a person a record is shown with the unit table's texts, and a
        // code path is found in the catalogue read whole: two reads each.
        {"--catalog", "DIR", "category", "C-DUCT"},
        {"--catalog", "DIR", "category", "--path", "HVAC/30-12", "--json"},
        // These two show no text of the catalogue: an answer is whole when
        // they succeed.
        {"--catalog", "DIR", "verify", "DIR"},
        {"--catalog", "DIR", "info", "DIR", "--json"},
    };
    std::vector<Expected> expected;
    for (const auto& command : commands) {
      expected.push_back(ExpectedOf(command, a, b));
      ASSERT_EQ(expected.back().a, expected.back().b) << command[2];
    }
    ASSERT_GT(expected[0].a, 0u);

    std::vector<Tally> tallies(commands.size());
    std::mutex tallyMutex;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    std::vector<std::thread> threads;
    constexpr std::size_t kThreads = 4;
    // A query, then one of the other commands, in turn; each thread starts
    // on another, and runs at least the rounds that take every command once
    // between them, however slow the machine.
    const std::size_t others = commands.size() - 1;
    const std::size_t leastRounds = 2 * ((others + kThreads - 1) / kThreads);
    for (std::size_t t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (std::size_t round = 0; round < leastRounds || std::chrono::steady_clock::now() < until; ++round) {
          const std::size_t c = round % 2 == 0 ? 0 : 1 + (round / 2 * kThreads + t) % others;
          std::vector<std::string> arguments = commands[c];
          for (std::string& argument : arguments)
            if (argument == "DIR") argument = path.string();
          const ToolRun run = RunTool(arguments);
          const std::size_t inA = Count(run.out, "@A"), inB = Count(run.out, "@B");
          std::lock_guard<std::mutex> lock(tallyMutex);
          Tally& tally = tallies[c];
          if (inA > 0 && inB > 0) {
            ++tally.mixed;
          } else if (run.status == 0 && ((inA == expected[c].a && inB == 0) || (inB == expected[c].b && inA == 0))) {
            ++tally.whole;
            continue;
          } else {
            ++tally.failed;
          }
          if (tally.firstFailure.empty())
            tally.firstFailure = "exit " + std::to_string(run.status) + ": " + run.err + run.out.substr(0, 400);
        }
      });
    }
    for (auto& thread : threads) thread.join();

    EXPECT_FALSE(switcher.failed());
    EXPECT_GT(switcher.switches(), 100);
    for (std::size_t c = 0; c < commands.size(); ++c) {
      const Tally& tally = tallies[c];
      std::cout << commands[c][2] << ": whole " << tally.whole << ", mixed " << tally.mixed << ", failed "
                << tally.failed << " (switches " << switcher.switches() << ")\n";
      EXPECT_GT(tally.whole, 0);
      EXPECT_EQ(tally.mixed, 0) << tally.firstFailure;
      EXPECT_EQ(tally.failed, 0) << tally.firstFailure;
    }
    // What the searches cached is each catalogue's own index.
    for (const auto& [directory, mark, count] :
         {std::tuple(a, "@A", expected[2].a), std::tuple(b, "@B", expected[2].b)})
      EXPECT_EQ(Count(RunTool({"--catalog", directory.string(), "search", "duct", "--json"}).out, mark), count);
  }

  ScratchDirectory m_scratch;
  ScratchDirectory m_cache;
  ScopedEnvironment m_cacheVariable{"PEVO_CACHE_DIR", m_cache.path().string().c_str()};
};

TEST_F(ToolCatalogSwitch, CommandsReadOneWholeCatalogWhileTheSymlinkIsSwitched) {
  const fs::path a = m_scratch / "A", b = m_scratch / "B", link = m_scratch / "current";
  Build('A', a);
  Build('B', b);
  PathSwitcher switcher(PathSwitch::Symlink, link, a, b);
  RunWhileSwitching(switcher, link, a, b);
}

TEST_F(ToolCatalogSwitch, CommandsReadOneWholeCatalogWhileDirectoriesAreExchanged) {
  if (!PathSwitcher::CanExchange(m_scratch.path())) GTEST_SKIP() << "the system does not exchange directories here";
  const fs::path current = m_scratch / "current", other = m_scratch / "other";
  const fs::path a = m_scratch / "A", b = m_scratch / "B";
  Build('A', a);
  Build('B', b);
  fs::copy(a, current);
  fs::copy(b, other);
  PathSwitcher switcher(PathSwitch::Exchange, current, {}, other);
  RunWhileSwitching(switcher, current, a, b);
}

}  // namespace
}  // namespace pevo::catalog::test
