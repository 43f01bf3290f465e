// Adding to an archive whose directory came from the recovery scan: the new entry goes after
// the entries the scan found, never over them.
#include <gtest/gtest.h>

#include "archive/archiver.h"
#include "package/package_archiver.h"
#include "platform/file_stream.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/zip_peer.h"
#include "zip_builder.h"

namespace pw::test {
namespace {

constexpr size_t kEndRecordSize = 22;

class RecoveredUpdateTest : public ScratchFolderTest {
 protected:
  std::filesystem::path Source(const std::string& name, const std::string& bytes) {
    WriteFile(dir_ / name, bytes);
    return dir_ / name;
  }
  std::unique_ptr<TZFBaseArchiver> Open(const std::filesystem::path& path) {
    auto archiver = MakePackageArchiver();
    archiver->FileName = path;
    archiver->OpenArchive();
    return archiver;
  }
};

// Each way of damage sends the open to the recovery scan; entriesEnd is where the entries end.
using Damage = std::string (*)(const std::string& zip, size_t entriesEnd);

TEST_F(RecoveredUpdateTest, AddedEntryFollowsTheLastEntryFound) {
  const std::string alphaBytes = "alpha, stored";
  const std::string betaBytes = "beta, deflated beta, deflated beta";
  const auto alpha = Source("alpha.txt", alphaBytes);
  const auto beta = Source("beta.txt", betaBytes);
  const auto added = Source("added.txt", "added after the recovery scan");
  const struct {
    const char* label;
    bool streamed;  // the last entry ends with a data descriptor
    Damage damage;
  } cases[] = {
      {"directory and end record cut off", false,
       [](const std::string& zip, size_t entriesEnd) { return zip.substr(0, entriesEnd); }},
      {"end record and the directory's last bytes cut off", false,
       [](const std::string& zip, size_t) {
         return zip.substr(0, zip.size() - kEndRecordSize - 10);
       }},
      {"streamed last entry, end record cut off", true,
       [](const std::string& zip, size_t) { return zip.substr(0, zip.size() - kEndRecordSize); }},
      // An end record that is kept but not trusted: its offset must not decide anything.
      {"end record counting 0xFFFF entries, its offset in the first entry", false,
       [](const std::string& zip, size_t) {
         std::string patched = zip;
         patched.replace(zip.size() - 12, 2, "\xFF\xFF");
         patched.replace(zip.size() - 6, 4, std::string("\x05\0\0\0", 4));
         return patched;
       }},
      {"bytes after the end record", false,
       [](const std::string& zip, size_t) { return zip + "trailing"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    BuiltEntry last = TrueEntry("beta.txt", betaBytes, 8);
    last.streamed = c.streamed;
    const std::string zip = BuildArchive({TrueEntry("alpha.txt", alphaBytes), last});
    const size_t entriesEnd = U32At(zip, zip.size() - 6);  // the directory's offset
    const auto path = dir_ / "recovered.zip";
    WriteFile(path, c.damage(zip, entriesEnd));
    {
      const auto archiver = Open(path);
      ASSERT_EQ(archiver->DMHandle()->CDir.Count(), 2u);
      archiver->AddFiles(added);
      archiver->CloseArchive();
    }
    EXPECT_EQ(PeerCheck(path, {{"alpha.txt", alpha}, {"beta.txt", beta}, {"added.txt", added}}),
              "OK");
    const auto reader = Open(path);
    const TZFDirArray& dir = reader->DMHandle()->CDir;
    ASSERT_EQ(dir.Count(), 3u);
    EXPECT_EQ(dir[2].LocalHeaderOffset(), entriesEnd);
    const auto out = dir_ / ("out_" + std::to_string(&c - cases));
    std::filesystem::create_directories(out);
    reader->BaseDir = out;
    reader->ExtractFiles(u"*", zf::kDefaultSearchAttr, u"");
    EXPECT_EQ(ReadFile(out / "alpha.txt"), alphaBytes);
    EXPECT_EQ(ReadFile(out / "beta.txt"), betaBytes);
    EXPECT_EQ(ReadFile(out / "added.txt"), ReadFile(added));
  }
}

// A name over 124 UTF-16 units gives our writer's Unicode name field more than 260 bytes.
TEST_F(RecoveredUpdateTest, LongNamesOfOurOwnPackagesAreRecovered) {
  // The source lies in a folder of a short name: the scratch folder's path and the name
  // together would be a path too long to add.
  const auto sources = std::filesystem::temp_directory_path() /
                       ("pw" + std::to_string(std::hash<std::string>{}(PathText(dir_)) % 100000));
  std::filesystem::create_directories(sources);
  const std::string longName = std::string(196, 'n') + ".txt";
  const auto named = sources / longName;
  WriteFile(named, "the long-named entry");
  const auto other = Source("other.txt", "another entry");
  const auto path = dir_ / "ours.qvx";
  {
    auto archiver = MakePackageArchiver();
    archiver->FileName = path;
    archiver->OpenArchive(file_mode::kCreate);
    archiver->AddFiles(named);
    archiver->AddFiles(other);
    archiver->CloseArchive();
  }
  EXPECT_EQ(PeerCheck(path, {{longName, named}, {"other.txt", other}}), "OK");
  std::filesystem::remove(named);  // the recovered entry's extraction writes it anew
  const std::string zip = ReadFile(path);
  const auto damaged = dir_ / "damaged.qvx";
  WriteFile(damaged, zip.substr(0, U32At(zip, zip.size() - 6)));  // no directory, no end
  const auto reader = Open(damaged);
  const TZFDirArray& dir = reader->DMHandle()->CDir;
  EXPECT_EQ(dir.Count(), 2u);
  reader->BaseDir = sources;
  reader->ExtractFiles(u"*", zf::kDefaultSearchAttr, u"");
  EXPECT_EQ(ReadFile(sources / "other.txt"), ReadFile(other));
  EXPECT_EQ(ReadFile(named), "the long-named entry");
  std::filesystem::remove_all(sources);
}

// The scan also takes the local headers of an archive stored in an entry; theirs end inside
// it, and the new entry must still follow the outer entry's data.
TEST_F(RecoveredUpdateTest, EntriesOfAStoredArchiveDoNotPullTheWritePositionBack) {
  const std::string innerZip = BuildArchive({TrueEntry("nested.txt", "nested")});
  const auto inner = Source("inner.zip", innerZip);
  const auto nested = Source("nested.txt", "nested");
  const auto added = Source("added.txt", "added");
  const std::string zip = BuildArchive({TrueEntry("inner.zip", innerZip)});
  const size_t entriesEnd = U32At(zip, zip.size() - 6);
  const auto path = dir_ / "outer.zip";
  // Cut right after the entries, the file would end in the inner archive's end record.
  WriteFile(path, zip.substr(0, zip.size() - kEndRecordSize));
  {
    const auto archiver = Open(path);
    ASSERT_EQ(archiver->DMHandle()->CDir.Count(), 2u);
    archiver->AddFiles(added);
    archiver->CloseArchive();
  }
  EXPECT_EQ(PeerCheck(path, {{"inner.zip", inner}, {"nested.txt", nested}, {"added.txt", added}}),
            "OK");
  EXPECT_EQ(Open(path)->DMHandle()->CDir[2].LocalHeaderOffset(), entriesEnd);
}

}  // namespace
}  // namespace pw::test
