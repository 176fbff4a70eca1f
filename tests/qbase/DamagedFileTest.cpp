// Damaged, truncated and hostile files: every open, fetch and read fails
// cleanly or stays inside the file (run under the sanitizers too), and the
// verifier names the damage.

#include <algorithm>
#include <vector>

#include "platform/qbase/format/FileLayout.h"
#include "tests/qbase/StoreFixture.h"
#include "tests/support/StoreReseal.h"

namespace qbase::test {
namespace {

namespace fs = std::filesystem;
using format::kHeaderSize;
using format::kSectionEntrySize;

// The positions of the head and of every section's bytes: where damage
// means something (the padding between sections is read by nothing but
// the checksums).
std::vector<std::size_t> MeaningfulPositions(const std::vector<std::uint8_t>& image, format::FileKind kind) {
  format::FileHead head;
  if (const Status decoded = format::DecodeHead(image, image.size(), kind, head); !decoded.ok())
    ADD_FAILURE() << decoded.message();
  std::vector<std::size_t> positions;
  for (std::size_t at = 0; at < head.headSize(); ++at) positions.push_back(at);
  for (const format::Section& s : head.sections)
    for (std::uint64_t at = s.offset; at < s.end(); ++at) positions.push_back(static_cast<std::size_t>(at));
  return positions;
}

format::FileKind KindOf(const std::string& name) {
  return name.ends_with(".ddq") ? format::FileKind::Dictionary : format::FileKind::Data;
}

// Every read operation on every class, attribute and key of the sample;
// the walks are bounded so that a walk that never ends fails the test.
void DriveEverything(CQbase& db, const StoreContent& content) {
  constexpr int kBound = 1000;
  const char* classes[] = {"DIS", "CAT", "PRT", "PMD", "PUM"};
  const short attributes[] = {1100, 1101, 1102, 1108, 1109, 1110, 1111, 1114, 1500, 1503,
                              1505, 1507, 1508, 1509, 1518, 1600, 1603, 1604, 1605};
  const auto readAll = [&] {
    CWsz text;
    short number = 0;
    CWszArray list;
    std::vector<std::wstring> texts;
    CByteBuffer bytes;
    int count = 0;
    db.getObjId(text);
    for (short a : attributes) {
      db.getWsz(a, text, -1);
      db.getShort(a, number);
      db.getWszArray(a, list, 100, -1);
      db.getTextList(a, texts);
      db.getBinaryArray(a, bytes, count);
    }
  };
  for (const char* c : classes) {
    db.resetFilters();
    int steps = 0;
    for (bool found = db.fetchFirstMember(c); found && steps < kBound; found = db.fetchNextMember(), ++steps) readAll();
    EXPECT_LT(steps, kBound) << c;
    steps = 0;
    for (bool found = db.fetchFirstMember(c); found && steps < kBound; found = db.fetchNextRec(), ++steps) readAll();
    EXPECT_LT(steps, kBound) << c;
  }
  for (const auto* records : {&content[kCategoryRecords], &content[kPropertyRecords], &content[kMappingRecords]})
    for (const StoreRecord& r : *records) {
      if (db.fetchEqualRec(r.recordClass.c_str(), r.objectId)) readAll();
      for (const auto& [number, value] : r.attributes) {
        // The indexed attributes, with a short filter checked per record.
        const bool indexed = number == 1507 || number == 1508 || number == 1509 || number == 1600;
        if (const auto* text = std::get_if<std::wstring>(&value); text != nullptr && indexed) {
          db.resetFilters();
          db.setFilter(number, "=", *text);
          db.setFilter(1100, "=", short{1});
          int steps = 0;
          for (bool found = db.fetchFirstMember(r.recordClass.c_str()); found && steps < kBound;
               found = db.fetchNextMember())
            ++steps;
          EXPECT_LT(steps, kBound);
        }
      }
    }
}

class DamagedFileTest : public SampleCatalogTest {
protected:
  fs::path File(const char* name) const { return m_dir.path() / name; }

  // Writes the image in place of the file, opens the pair and, if it opens,
  // drives every operation. True when it opened.
  bool OpenDamaged(const fs::path& file, const std::vector<std::uint8_t>& image, const std::wstring& qpd) {
    WriteBytes(file, image);
    CQbase db;
    if (!db.openDatabase(DdqPath(m_dir.path()), qpd, false)) return false;
    EXPECT_TRUE(db.lockForRead());
    DriveEverything(db, m_content);
    return true;
  }

  // The verifier's first finding, which must name the file.
  std::string FirstProblemOf(const std::string& name) const {
    const std::vector<std::string> problems = Verify(m_dir.path());
    if (problems.empty()) return "";
    EXPECT_EQ(problems.front().rfind(name + ": ", 0), 0u) << problems.front();
    return problems.front();
  }

  // What a resealed damaged file gives. No checksum stands in the way, so
  // what the verifier finds is the damage behind them; the reader refuses
  // only a file that the verifier faults, and a file the verifier passes
  // (damage in a value, say) reads back whole.
  void ExpectDamageBehindTheSeals(const std::string& name, bool opened) {
    const std::string problem = FirstProblemOf(name);
    EXPECT_EQ(problem.find("checksum mismatch"), std::string::npos) << problem;
    if (problem.empty()) {
      EXPECT_TRUE(opened) << "the reader refuses a file the verifier passes";
      EXPECT_TRUE(ReadStatus(m_dir.path()).ok());
    }
  }
};

TEST_F(DamagedFileTest, TruncatedFilesFailToOpen) {
  struct Case {
    const char* file;
    std::wstring qpd;
  };
  const Case cases[] = {{"Category.ddq", MappingPath(m_dir.path())},
                        {"Category.qpd", CategoryPath(m_dir.path())},
                        {"ProductDbToPEVO.qpd", MappingPath(m_dir.path())}};
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> original = ReadBytes(File(c.file));
    for (std::size_t length = 0; length < original.size(); length += 1 + length / 64) {
      SCOPED_TRACE(std::string(c.file) + " cut to " + std::to_string(length));
      std::vector<std::uint8_t> cut(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(length));
      EXPECT_FALSE(OpenDamaged(File(c.file), cut, c.qpd));
      // The same with the recorded size and every checksum made to agree:
      // the structure itself now points outside the file (or, cut inside
      // its head, the file cannot be resealed).
      ResealFile(cut);
      EXPECT_FALSE(OpenDamaged(File(c.file), cut, c.qpd));
      const std::string problem = FirstProblemOf(c.file);
      if (HeadSize(cut) != 0) {
        EXPECT_TRUE(problem.ends_with(" lies outside the file")) << problem;
      } else if (length >= kHeaderSize) {
        EXPECT_TRUE(problem.ends_with("(truncated or extended)") ||
                    problem.ends_with("section table runs past the end of the file"))
            << problem;
      }
    }
    WriteBytes(File(c.file), original);
  }
}

// One file at a time: each flip of each meaningful byte.
class FlippedByteTest : public DamagedFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FlippedByteTest, FailsOrReadsInBoundsAndTheVerifierFindsIt) {
  const std::string name = GetParam();
  const std::vector<std::uint8_t> original = ReadBytes(File(name.c_str()));
  const std::wstring qpd = name == "Category.qpd" ? CategoryPath(m_dir.path()) : MappingPath(m_dir.path());
  std::vector<std::size_t> positions = MeaningfulPositions(original, KindOf(name));
  positions.push_back(original.size() - 1);  // padding or the last section's last byte
  for (std::size_t at : positions) {
    SCOPED_TRACE(name + " byte " + std::to_string(at));
    std::vector<std::uint8_t> damaged = original;
    damaged[at] ^= static_cast<std::uint8_t>(1u << (at % 8));
    // The header (but for the content checksum, which only the verifier
    // reads) and the small sections that opening reads are covered by
    // their checksums.
    const bool opened = OpenDamaged(File(name.c_str()), damaged, qpd);
    const bool contentChecksum = at >= format::kChecksumFieldsAt && at < format::kChecksumFieldsAt + 4;
    if (at < format::kMaxHeadSize && !contentChecksum) {
      EXPECT_FALSE(opened);
    }
    // The verifier finds every flipped byte, and names the file.
    ASSERT_FALSE(FirstProblemOf(name).empty());
    if (at % 16 == 0) {
      EXPECT_FALSE(ReadStatus(m_dir.path()).ok());  // the same checks
    }
    // Behind agreeing checksums the damage reaches every read.
    ResealFile(damaged);
    ExpectDamageBehindTheSeals(name, OpenDamaged(File(name.c_str()), damaged, qpd));
  }
  WriteBytes(File(name.c_str()), original);
  EXPECT_TRUE(Verify(m_dir.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(EachFile, FlippedByteTest,
                         ::testing::Values("Category.ddq", "Category.qpd", "ProductDbToPEVO.qpd"));

// Hostile values in the fields that bound reads: counts, lengths and
// offsets at their extremes, with checksums that agree.
TEST_F(DamagedFileTest, HostileFieldValuesStayInBounds) {
  const std::vector<std::uint8_t> original = ReadBytes(File("ProductDbToPEVO.qpd"));
  // ~0 fills a field of any width with ones.
  const std::uint64_t extremes[] = {0, 1, ~0ull, original.size()};
  for (std::size_t at : MeaningfulPositions(original, format::FileKind::Data)) {
    for (std::uint64_t value : extremes) {
      std::vector<std::uint8_t> damaged = original;
      const std::size_t width = std::min<std::size_t>(8, damaged.size() - at);
      for (std::size_t i = 0; i < width; ++i) damaged[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
      ResealFile(damaged);
      ExpectDamageBehindTheSeals("ProductDbToPEVO.qpd",
                                 OpenDamaged(File("ProductDbToPEVO.qpd"), damaged, MappingPath(m_dir.path())));
    }
    if (HasFailure()) return;
  }
}

TEST_F(DamagedFileTest, VerifierReportsIndexesThatDisagreeWithTheRecords) {
  std::vector<std::uint8_t> image = ReadBytes(File("ProductDbToPEVO.qpd"));
  // The last bytes of the file are the last index's last entry: its record
  // offset now names another record.
  image[image.size() - 8] ^= 0x01;
  ResealFile(image);
  WriteBytes(File("ProductDbToPEVO.qpd"), image);
  const std::vector<std::string> problems = Verify(m_dir.path());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("ProductDbToPEVO.qpd: "), std::string::npos);
  EXPECT_NE(problems[0].find("index"), std::string::npos) << problems[0];
}

TEST_F(DamagedFileTest, VerifierReportsMissingAndForeignFiles) {
  ScratchDirectory other;
  Publish(other.path(), OtherSampleContent());
  // Removed first: MinGW's copy_file takes any two existing files for one
  // (it compares inode numbers, which Windows reports as 0) and will not
  // overwrite.
  fs::remove(File("Property.qpd"));
  fs::copy_file(other.path() / "Property.qpd", File("Property.qpd"));
  fs::remove(File("Category.qpd"));
  const std::vector<std::string> problems = Verify(m_dir.path());
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].rfind("Category.qpd: ", 0), 0u) << problems[0];
  EXPECT_EQ(problems[1].rfind("Property.qpd: ", 0), 0u) << problems[1];
  EXPECT_NE(problems[1].find("another dictionary"), std::string::npos) << problems[1];
  EXPECT_FALSE(ReadStatus(m_dir.path()).ok());
}

}  // namespace
}  // namespace qbase::test
