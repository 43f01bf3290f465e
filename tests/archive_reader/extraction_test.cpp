// ExtractFiles when entries fail: the decision and its answers, methods, sizes, checksums,
// passwords (AES entries included), names that try to leave the folder or that Windows reads as
// devices, a full disk and an inflate bomb.
#include <gtest/gtest.h>

#include "archive/archiver.h"
#include "package/package_archiver.h"
#include "platform/byte_cursor.h"
#include "platform/errors.h"
#include "platform/fault_injection.h"
#include "platform/text.h"
#include "tests/support/file_bytes.h"
#include "tests/support/recording_prompts.h"
#include "tests/support/scratch_folder.h"
#include "zip_builder.h"

namespace pw::test {
namespace {

using Answers = std::deque<PromptButton>;

// Suffix expected after each failure message below except the device-name one.
const std::string kFailureTail = ". File processing error, possibly disk is full";

// Records each entry a password is asked for and answers with no password, as a user who cancels.
class PasswordPrompts : public ScriptedPrompts {
 public:
  using ScriptedPrompts::ScriptedPrompts;
  std::optional<std::string> AskPassword(const std::string& entry, const std::string&) override {
    passwordsAsked.push_back(entry);
    return std::nullopt;
  }
  std::vector<std::string> passwordsAsked;
};

class ExtractionTest : public ScratchFolderTest {
 protected:
  // Extracts every top-level entry of an archive of these entries into dir_/out.
  void Extract(const std::vector<BuiltEntry>& entries, UserPrompts* prompts, bool recurse = false) {
    const auto path = dir_ / "a.zip";
    WriteFile(path, BuildArchive(entries));
    const auto archiver = MakePackageArchiver(prompts);
    archiver->Options.Recurse = recurse;
    archiver->FileName = path;
    archiver->OpenArchive();
    out_ = dir_ / "out";
    // Created before extraction so OutNames works even when no entry is written.
    std::filesystem::create_directories(out_);
    archiver->BaseDir = out_;
    archiver->ExtractFiles(u"*", zf::kDefaultSearchAttr, u"");
  }
  // Sorted so comparisons do not depend on the order the folder lists its files.
  std::vector<std::string> OutNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(out_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // "twelve bytes" is 12 bytes long, so the declared 11 fails the size check with native 00008.
  static BuiltEntry WrongSize() {
    BuiltEntry entry = TrueEntry("bad.txt", "twelve bytes");
    entry.uncompressedSize = 11;
    return entry;
  }
  std::filesystem::path out_;
};

TEST_F(ExtractionTest, AnswersToAFailedEntry) {
  const std::string badSize =
      "PackageArchiver: Invalid size or check sum of file or unsupported compression format - "
      "Native error: "
      "00008" +
      kFailureTail;
  const struct {
    Answers answers;
    size_t questions;
    std::vector<std::string> left;
  } cases[] = {
      {{PromptButton::Abort}, 1, {}},
      {{PromptButton::Ignore}, 1, {"good.txt"}},
      {{PromptButton::Retry, PromptButton::Ignore}, 2, {"good.txt"}},
  };
  for (const auto& c : cases) {
    ScriptedPrompts prompts(c.answers);
    Extract({WrongSize(), TrueEntry("good.txt", "fine")}, &prompts);
    ASSERT_EQ(prompts.asked.size(), c.questions);
    EXPECT_EQ(prompts.asked[0].text, badSize);
    EXPECT_EQ(prompts.asked[0].buttons,
              (std::vector{PromptButton::Abort, PromptButton::Retry, PromptButton::Ignore}));
    EXPECT_EQ(OutNames(), c.left);
    // Each case starts from an empty folder; Extract makes it again.
    std::filesystem::remove_all(out_);
  }
}

TEST_F(ExtractionTest, EntriesThatCannotGiveTheirDataFail) {
  BuiltEntry deflate64 = TrueEntry("d64.bin", "x");
  deflate64.method = 9;
  BuiltEntry method12 = TrueEntry("bz.bin", "x");
  method12.method = 12;
  BuiltEntry badCrc = TrueEntry("crc.txt", "checked data");
  badCrc.crc32 ^= 1;
  // 64 << 20 is 67108864 zero bytes, deflated, while the header declares 1000: output past the
  // declared size makes the entry fail.
  BuiltEntry bomb = TrueEntry("bomb.bin", std::string(64 << 20, '\0'), 8);
  bomb.uncompressedSize = 1000;
  BuiltEntry shortStream = TrueEntry("short.bin", std::string(5000, 'q'), 8);
  // Only half of the compressed data remains, so inflating ends before the declared size.
  shortStream.data.resize(shortStream.data.size() / 2);
  const struct {
    BuiltEntry entry;
    std::string message;
  } cases[] = {
      {deflate64, "Deflate64 compression method is not supported - Native error: 00055"},
      {method12,
       "PackageArchiver: Invalid size or check sum of file or unsupported compression format - "
       "Native error: 00008"},
      {badCrc,
       "PackageArchiver: Invalid size or check sum of file or unsupported compression format - "
       "Native error: 00008"},
      {bomb,
       "PackageArchiver: Invalid size or check sum of file or unsupported compression format - "
       "Native error: 00008"},
      {shortStream,
       "PackageArchiver: Invalid size or check sum of file or unsupported compression format - "
       "Native error: 00008"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry.name);
    ScriptedPrompts prompts({PromptButton::Ignore});
    Extract({c.entry, TrueEntry("next.txt", "n")}, &prompts);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, c.message + kFailureTail);
    // A failed entry leaves no file behind, and extraction goes on with the next entry.
    EXPECT_EQ(OutNames(), std::vector<std::string>{"next.txt"});
    std::filesystem::remove_all(out_);
  }
}

TEST_F(ExtractionTest, DeflatedAndEmptyEntriesAndReadOnlyFilesInTheWay) {
  std::filesystem::create_directories(dir_ / "out");
  WriteFile(dir_ / "out" / "text.txt", "old");
  // The read-only file in the way is replaced without a question.
  std::filesystem::permissions(dir_ / "out" / "text.txt", std::filesystem::perms::owner_read);
  ScriptedPrompts prompts;
  const std::string text(300000, 'z');
  Extract({TrueEntry("text.txt", text, 8), TrueEntry("empty.txt", "")}, &prompts);
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_EQ(ReadFile(out_ / "text.txt"), text);
  EXPECT_EQ(ReadFile(out_ / "empty.txt"), "");
}

TEST_F(ExtractionTest, CancelledPasswordSkipsTheEntrySilently) {
  BuiltEntry secret = TrueEntry("secret.txt", "hidden");
  // Bit 0 of the general-purpose flags marks the entry as encrypted, so a password is asked for.
  secret.flags = 1;
  PasswordPrompts prompts;
  Extract({secret, TrueEntry("open.txt", "o")}, &prompts);
  EXPECT_EQ(prompts.passwordsAsked, std::vector<std::string>{"secret.txt"});
  // A cancelled password raises no failure question; the entry is skipped and not written.
  EXPECT_TRUE(prompts.asked.empty());
  EXPECT_EQ(OutNames(), std::vector<std::string>{"open.txt"});
}

// An AES extra field (0x9901): version 2, vendor "AE", strength 3, then the method the data
// really use, which stands in for the method 99 of the headers.
std::string AesField(uint16_t actualMethod) {
  // The explicit length 9 keeps the embedded zero bytes that a plain C string would stop at; the
  // two-byte method is appended after them.
  std::string field(
      "\x01\x99\x07\x00\x02\x00"
      "AE\x03",
      9);
  ByteWriter method;
  method.U16(actualMethod);
  return field + std::string(method.Chars());
}

TEST_F(ExtractionTest, AesEntriesAreDecidedByTheMethodTheirFieldGives) {
  const std::string badMethod =
      "PackageArchiver: Invalid size or check sum of file or unsupported compression format - "
      "Native error: "
      "00008";
  const struct {
    uint16_t actualMethod;
    bool passwordAsked;
    std::string failure;  // empty: no failure dialog
  } cases[] = {
      {0, true, ""},
      {8, true, ""},
      {9, false, "Deflate64 compression method is not supported - Native error: 00055"},
      {12, false, badMethod},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.actualMethod);
    BuiltEntry aes = TrueEntry("aes.txt", "sealed");
    aes.method = 99;
    aes.flags = 1;
    aes.extra = AesField(c.actualMethod);
    PasswordPrompts prompts({PromptButton::Ignore});
    Extract({aes, TrueEntry("next.txt", "n")}, &prompts);
    EXPECT_EQ(prompts.passwordsAsked,
              c.passwordAsked ? std::vector<std::string>{"aes.txt"} : std::vector<std::string>{});
    if (c.failure.empty()) {
      EXPECT_TRUE(prompts.asked.empty());
    } else {
      ASSERT_EQ(prompts.asked.size(), 1u);
      EXPECT_EQ(prompts.asked[0].text, c.failure + kFailureTail);
    }
    EXPECT_EQ(OutNames(), std::vector<std::string>{"next.txt"});
    std::filesystem::remove_all(out_);
  }
}

TEST_F(ExtractionTest, FolderInTheWayAndFullDisk) {
  ScriptedPrompts blocked({PromptButton::Ignore});
  // A folder with content where a.txt should go makes creating the file fail with native 00019.
  std::filesystem::create_directories(dir_ / "out" / "a.txt" / "inside");
  Extract({TrueEntry("a.txt", "a")}, &blocked);
  ASSERT_EQ(blocked.asked.size(), 1u);
  EXPECT_EQ(blocked.asked[0].text, "PackageArchiver: Cannot create file \"" +
                                       (out_ / "a.txt").string() + "\" - Native error: 00019" +
                                       kFailureTail);
  std::filesystem::remove_all(out_);

  ScriptedPrompts full({PromptButton::Ignore});
  // Writes to paths containing "big.bin" stop at 70000 bytes, well short of the 200000 to extract.
  faults::ScopedFaults disk({.pathPart = "big.bin", .sizeLimit = 70000});
  Extract({TrueEntry("big.bin", std::string(200000, 'b'))}, &full);
  ASSERT_EQ(full.asked.size(), 1u);
  EXPECT_EQ(
      full.asked[0].text,
      "Disk is full. There is not enough free space on disk. - Native error: 00065" + kFailureTail);
  // The partly written big.bin is gone after the failure.
  EXPECT_TRUE(OutNames().empty());
}

TEST_F(ExtractionTest, NamesNeverLeaveTheTargetFolder) {
  const struct {
    std::string name;
    const char* written;  // nullptr: the entry fails and nothing is written
    const char* shown;    // the output name its failure shows
  } cases[] = {
      {"../up.txt", "up.txt", nullptr},
      {"/etc/abs.txt", "abs.txt", nullptr},
      {"C:\\drive.txt", "drive.txt", nullptr},
      {"a\\\\b\\\\runs.txt", "runs.txt", nullptr},
      {"\\\\server\\share\\unc.txt", "unc.txt", nullptr},
      {"x:colon.txt", "colon.txt", nullptr},
      {"dir/..", nullptr, ".."},
      {"..", nullptr, ".."},
      {".", nullptr, "."},
      {"ends\\", nullptr, ""},
      {std::string("nul\0.txt", 8), nullptr, "nul\xEF\xBF\xBD.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPrompts prompts({PromptButton::Ignore});
    // Recurse is on, yet written names keep only their last part, directly in out.
    Extract({TrueEntry(c.name, "data"), TrueEntry("next.txt", "n")}, &prompts, true);
    std::vector<std::string> written{"next.txt"};
    if (c.written) {
      EXPECT_TRUE(prompts.asked.empty());
      written.insert(written.begin(), c.written);
      std::sort(written.begin(), written.end());
    } else {
      ASSERT_EQ(prompts.asked.size(), 1u);
      EXPECT_EQ(prompts.asked[0].text, "PackageArchiver: Cannot create file \"" +
                                           PathText(out_ / PathFromUtf8(c.shown)) +
                                           "\" - Native error: 00019" + kFailureTail);
    }
    EXPECT_EQ(OutNames(), written);
    std::vector<std::string> beside;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      beside.push_back(entry.path().filename().string());
    std::sort(beside.begin(), beside.end());
    // Only a.zip and out stand in the scratch folder, so no entry escaped beside it.
    EXPECT_EQ(beside, (std::vector<std::string>{"a.zip", "out"}));
    std::filesystem::remove_all(out_);
  }
}

// Windows reads these names as devices in any folder, so the data would go to the device;
// elsewhere they are ordinary files.
TEST_F(ExtractionTest, DeviceNamesOfWindows) {
  const struct {
    const char* name;
    const char* part;  // the output name
  } cases[] = {
      {"NUL", "NUL"},           {"con.txt", "con.txt"},     {"dir/AUX", "AUX"},
      {"Com1.qvx", "Com1.qvx"}, {"lpt9 .log", "lpt9 .log"}, {"x\\PRN", "PRN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedPrompts prompts({PromptButton::Ignore});
    Extract({TrueEntry(c.name, "data"), TrueEntry("next.txt", "n")}, &prompts, true);
#ifdef _WIN32
    // On Windows the name fails with native 00068, offers no Retry and shows no disk-full suffix.
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "PackageArchiver: Cannot create file \"" +
                                         PathText(out_ / c.part) +
                                         "\": Windows keeps that name for a device - Native "
                                         "error: 00068");
    EXPECT_EQ(prompts.asked[0].buttons, (std::vector{PromptButton::Abort, PromptButton::Ignore}));
    EXPECT_EQ(OutNames(), std::vector<std::string>{"next.txt"});
#else
    // Elsewhere the file is written under its own name with the entry's data.
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(OutNames(), (std::vector<std::string>{c.part, "next.txt"}));
    EXPECT_EQ(ReadFile(out_ / c.part), "data");
#endif
    std::filesystem::remove_all(out_);
  }
}

}  // namespace
}  // namespace pw::test
