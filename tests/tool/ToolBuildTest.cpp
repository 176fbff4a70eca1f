// The build command on sources made to hurt a builder, run as a process so
// that its peak memory can be measured: each is refused, naming the place,
// in bounded memory and with a stack that does not grow with the nesting.
// And the build that would empty a catalogue, which needs --allow-empty.

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/FileText.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

#if !defined(_WIN32)
#  include <fcntl.h>
#  include <sys/resource.h>
#  include <sys/wait.h>
#  include <unistd.h>
#endif

namespace pevo::catalog::test {
namespace {

using nlohmann::json;
using pevo::test::ReadAll;
using pevo::test::ScratchDirectory;

const std::string kSmallSource = PEVO_TOOL_TEST_DATA "/small-catalog.json";

// The most memory a refused build may take, with the tool's libraries
// (the tool is built as the test is: AddressSanitizer's shadow memory and
// quarantine take several times what a build holds).
#if defined(__SANITIZE_ADDRESS__)
constexpr long kPeakKilobytesBound = 600 * 1024;
#else
constexpr long kPeakKilobytesBound = 200 * 1024;
#endif

struct MeasuredRun {
  ToolRun run;
  long peakKilobytes = -1;  // -1 where it is not measured
};

// pevo-catalog ARGS..., with the child's peak resident memory where the
// system reports it for one child (wait4).
MeasuredRun RunMeasured(const std::vector<std::string>& arguments) {
#if defined(_WIN32)
  return MeasuredRun{RunTool(arguments), -1};
#else
  const ScratchDirectory capture;
  const std::string errFile = (capture / "stderr").string();
  std::vector<std::string> words = {PEVO_CATALOG_TOOL};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {  // the child only redirects and replaces itself
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int none = open("/dev/null", O_WRONLY);
    if (err < 0 || none < 0 || dup2(err, 2) < 0 || dup2(none, 1) < 0) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  MeasuredRun measured;
  int raw = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &raw, 0, &usage) != child) return measured;
  measured.run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  measured.run.err = ReadAll(errFile);
  measured.peakKilobytes = usage.ru_maxrss;
  return measured;
#endif
}

std::string Repeat(const std::string& text, std::size_t times) {
  std::string all;
  all.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) all += text;
  return all;
}

std::string RecordSource(json categoryStore) {
  return json{{"format", "pevo-catalog/1"}, {"stores", {{"category", std::move(categoryStore)}}}}.dump();
}

json Cat(const std::string& id, const std::vector<std::string>& children) {
  json attrs = json::object();
  if (!children.empty()) attrs["1603"] = children;
  return json{{"class", "CAT"}, {"id", id}, {"attrs", attrs}};
}

json Dis(const std::vector<std::string>& children) {
  return json{{"class", "DIS"}, {"id", "D"}, {"attrs", {{"1600", "D"}, {"1503", "D"}, {"1603", children}}}};
}

// Categories L1 ... Ln under one discipline, each listing the next, and,
// with `closed`, Ln listing L1.
std::string ChainSource(int length, bool closed) {
  json store = json::array({Dis({"L1"})});
  const auto name = [](int i) { return "L" + std::to_string(i); };
  for (int i = 1; i <= length; ++i)
    store.push_back(Cat(name(i), i < length ? std::vector<std::string>{name(i + 1)}
                                 : closed   ? std::vector<std::string>{name(1)}
                                            : std::vector<std::string>{}));
  return RecordSource(std::move(store));
}

// `levels` levels of two categories (Ak is record 2k-1), each listing both
// of the next level.
std::string ConvergingSource(int levels) {
  const auto level = [levels](int k) {
    return k > levels ? std::vector<std::string>{}
                      : std::vector<std::string>{"A" + std::to_string(k), "B" + std::to_string(k)};
  };
  json store = json::array({Dis(level(1))});
  for (int k = 1; k <= levels; ++k) {
    store.push_back(Cat("A" + std::to_string(k), level(k + 1)));
    store.push_back(Cat("B" + std::to_string(k), level(k + 1)));
  }
  return RecordSource(std::move(store));
}

struct HostileSource {
  const char* what;
  std::function<std::string()> text;
  std::string message;  // a part of the refusal
};

void PrintTo(const HostileSource& source, std::ostream* out) { *out << source.what; }

const HostileSource kHostileSources[] = {
    {"a million nested brackets", [] { return std::string(1'000'000, '[') + std::string(1'000'000, ']'); },
     ":1:401: error: nested deeper than 400 levels (" + Repeat("/0", 400) + ")\n"},
    {"authoring categories nested 10000 deep",
     [] {
       return R"({"format": "pevo-catalog-authoring/1", "disciplines": [{"code": "D", "name": "D", "categories": [)" +
              Repeat(R"({"code": "c", "categories": [)", 10'000) + Repeat("]}", 10'000) + "]}]}";
     },
     ": error: nested deeper than 400 levels (/disciplines/0/categories/0"},
    {"a chain of 10000 category records", [] { return ChainSource(10'000, false); },
     R"(: error: category "L9872" begins a chain of 129 categories)"},
    {"a cycle through 10000 category records", [] { return ChainSource(10'000, true); },
     R"(: error: categories list one another in a cycle: "L1" (stores.category[1]))"
     " lists \"L2\""},
    {"10000 levels of converging sub-trees", [] { return ConvergingSource(10'000); },
     R"(: error: category "A9981" expands to more than 1000000 categories)"},
};

class ToolHostileSource : public ::testing::TestWithParam<HostileSource> {};

TEST_P(ToolHostileSource, IsRefusedInBoundedMemoryLeavingTheCatalog) {
  const ScratchDirectory scratch;
  const auto source = scratch / "source.json";
  std::ofstream(source, std::ios::binary) << GetParam().text();
  const std::string catalog = (scratch / "catalog").string();
  ASSERT_EQ(RunTool({"build", kSmallSource, "-o", catalog}).status, 0);
  const std::string before = RunTool({"dump", catalog}).out;

  const auto start = std::chrono::steady_clock::now();
  const MeasuredRun build = RunMeasured({"build", source.string(), "-o", catalog});
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::cout << GetParam().what << ": refused in " << took.count() << " s, peak " << build.peakKilobytes << " KiB\n";

  EXPECT_EQ(build.run.status, 1) << build.run.err;
  EXPECT_NE(build.run.err.find(GetParam().message), std::string::npos) << build.run.err;
  EXPECT_NE(build.run.err.find("nothing was written"), std::string::npos) << build.run.err;
  if (build.peakKilobytes >= 0) {
    EXPECT_LT(build.peakKilobytes, kPeakKilobytesBound);
  }
  EXPECT_EQ(RunTool({"dump", catalog}).out, before);
}

INSTANTIATE_TEST_SUITE_P(Table, ToolHostileSource, ::testing::ValuesIn(kHostileSources), [](const auto& test) {
  std::string name;
  for (const char c : std::string(test.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

TEST(ToolBuild, AnEmptySourceReplacesACatalogOnlyWithAllowEmpty) {
  const ScratchDirectory scratch;
  const auto empty = scratch / "empty.json";
  std::ofstream(empty, std::ios::binary) << R"({"format": "pevo-catalog/1", "stores": {}})";
  const std::string catalog = (scratch / "catalog").string();
  ASSERT_EQ(RunTool({"build", kSmallSource, "-o", catalog}).status, 0);
  const std::string before = RunTool({"dump", catalog}).out;

  const ToolRun refused = RunTool({"build", empty.string(), "-o", catalog});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "pevo-catalog: " + empty.string() + ": error: the source holds no records and " + catalog +
                             " holds a catalogue with records: give --allow-empty to replace it with an empty "
                             "catalogue\nnothing was written\n");
  EXPECT_EQ(RunTool({"dump", catalog}).out, before);

  const ToolRun allowed = RunTool({"build", empty.string(), "-o", catalog, "--allow-empty"});
  EXPECT_EQ(allowed.status, 0) << allowed.err;
  EXPECT_TRUE(json::parse(RunTool({"dump", catalog}).out)["stores"]["category"].empty());
}

}  // namespace
}  // namespace pevo::catalog::test
