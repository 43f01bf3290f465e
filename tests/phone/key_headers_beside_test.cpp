// The key headers beside a repository file: which files count, their order, and the ones passed
// over without stopping the rest.
#include "phone/key_headers_beside.h"

#include <gtest/gtest.h>

#include "phone/repository_plugin.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"

namespace pw {
namespace {

std::string HeaderOf(const std::string& uid, const std::string& constant) {
  return "const TUid KCRUidSettings = {" + uid + "};\nconst TUint32 " + constant +
         " = 0x00000001;\n";
}

using KeyHeadersBesideTest = test::ScratchFolderTest;

TEST_F(KeyHeadersBesideTest, TakesEveryReadableHeaderInNameOrderAndPassesOverTheRest) {
  test::WriteFile(dir_ / "a.h", HeaderOf("0x20000010", "KFooSensor"));
  test::WriteFile(dir_ / "b.H", HeaderOf("0x20000011", "KBarSensor"));
  test::WriteFile(dir_ / "c.h", "#include <e32std.h>\nclass CFoo;\n");  // no keys
  // Keys of no repository, such as any C header may declare.
  test::WriteFile(dir_ / "c2.h", "#define KEY_OK 0x00000001\nconst TUint32 KStray = 0x1;\n");
  test::WriteFile(dir_ / "d.h", "\xFF\xFE\x00\x01garbage\n");
  test::WriteFile(dir_ / "e.txt.bak", HeaderOf("0x20000010", "KNotAHeader"));
  test::WriteFile(dir_ / "f.hh", HeaderOf("0x20000010", "KNotAHeaderEither"));
  // A key header, but far larger than any.
  test::WriteFile(dir_ / "g.h", HeaderOf("0x20000010", "KHuge") + std::string(5 << 20, '\n'));
  std::filesystem::create_directory(dir_ / "h.h");
#ifndef _WIN32
  std::filesystem::create_symlink(dir_ / "gone", dir_ / "i.h");
#endif
  test::WriteFile(dir_ / "20000010.txt", "");
  const auto headers = KeyHeadersBeside(dir_ / "20000010.txt");
  std::vector<std::string> constants;
  for (const auto& header : headers)
    for (const HeaderRepository& repository : header)
      for (const HeaderKey& key : repository.keys)
        constants.push_back(key.constant);
  EXPECT_EQ(constants, (std::vector<std::string>{"KFooSensor", "KBarSensor"}));
}

TEST_F(KeyHeadersBesideTest, AFolderThatCannotBeListedGivesNone) {
  EXPECT_TRUE(KeyHeadersBeside(dir_ / "missing" / "20000010.txt").empty());
}

// Headers of other repositories and keys of none lie beside it too: only the file's own give its
// items words.
TEST_F(KeyHeadersBesideTest, AnOpenedFileTakesOnlyItsOwnRepositorysNames) {
  test::WriteFile(dir_ / "a.h", HeaderOf("0x20000011", "KBarSensor"));
  test::WriteFile(dir_ / "a2.h", "const TUint32 KStraySensor = 0x00000001;\n");
  test::WriteFile(dir_ / "b.h", HeaderOf("0x20000010", "KFooSensor"));
  test::WriteFile(dir_ / "20000010.txt",
                  "cenrep\nversion 1\n[platsec]\ncap_rd=alwayspass\n[main]\n1 int 1 0\n");
  RepositoryPluginOptions options;
  options.headers = KeyHeadersBeside(dir_ / "20000010.txt");
  EXPECT_EQ(ImportRepositoryPlugin(dir_ / "20000010.txt", options).items.at(0).iName,
            u"Foo sensor");
}

}  // namespace
}  // namespace pw
