// The tool finds its files under DOS names: a configuration or header that
// came off a DOS disk in another letter case is used in place of the exact
// upper-case name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "program/run_tool.h"
#include "support/scratch_dir.h"

namespace zvsw::testing {
namespace {

using Files = std::map<std::string, std::string>;  // name -> contents

const std::string kConfigA = "ClkCol 14,1\r\n";
const std::string kHeaderA = "clkcol:= 30;\r\nmidx:= 0;\r\n";
const std::string kConfigB = "Col1 1,2\r\n";
const std::string kOld = "old:=1;\r\n";

Files DirectoryContents(const ScratchDir& dir) {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    files[name] = dir.Read(name);
  }
  return files;
}

ino_t Inode(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST(FileNames, CaseVariantsOfTheConfigurationAndTheHeader) {
  const struct {
    const char* what;
    Files before;
    int exit_status;
    Files after;
  } cases[] = {
      {"lower-case configuration found",
       {{"zorvik.cfg", kConfigA}},
       0,
       {{"zorvik.cfg", kConfigA}, {"ZVDAT.MH", kHeaderA}}},
      {"exact name preferred over a case variant",
       {{"ZORVIK.CFG", kConfigA}, {"zorvik.cfg", kConfigB}},
       0,
       {{"ZORVIK.CFG", kConfigA}, {"zorvik.cfg", kConfigB}, {"ZVDAT.MH", kHeaderA}}},
      {"two case variants and no exact name are missing",
       {{"zorvik.cfg", kConfigA}, {"Zorvik.Cfg", kConfigB}, {"zvdat.mh", kOld}},
       53,
       {{"zorvik.cfg", kConfigA}, {"Zorvik.Cfg", kConfigB}, {"zvdat.mh", kOld}}},
      {"lower-case header rewritten, no second header made",
       {{"ZORVIK.CFG", kConfigA}, {"zvdat.mh", kOld}},
       0,
       {{"ZORVIK.CFG", kConfigA}, {"zvdat.mh", kHeaderA}}},
      {"lower-case header and lower-case configuration",
       {{"zorvik.cfg", kConfigA}, {"Zvdat.Mh", kOld}},
       0,
       {{"zorvik.cfg", kConfigA}, {"Zvdat.Mh", kHeaderA}}},
      {"missing configuration leaves a lower-case header untouched",
       {{"zvdat.mh", kOld}},
       53,
       {{"zvdat.mh", kOld}}},
      {"exact header name preferred over a case variant",
       {{"ZORVIK.CFG", kConfigA}, {"ZVDAT.MH", kOld}, {"zvdat.mh", kOld}},
       0,
       {{"ZORVIK.CFG", kConfigA}, {"ZVDAT.MH", kHeaderA}, {"zvdat.mh", kOld}}},
      // With two variants and no exact name there is no telling which one the
      // compiler reads; both stay as they are and "ZVDAT.MH" is made.
      {"two header variants and no exact name",
       {{"ZORVIK.CFG", kConfigA}, {"zvdat.mh", kOld}, {"ZVDAT.mh", kOld}},
       0,
       {{"ZORVIK.CFG", kConfigA}, {"zvdat.mh", kOld}, {"ZVDAT.mh", kOld}, {"ZVDAT.MH", kHeaderA}}},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    std::map<std::string, ino_t> inodes;
    for (const auto& [name, contents] : c.before) {
      dir.Write(name, contents);
      inodes[name] = Inode(dir / name);
    }
    EXPECT_EQ(RunTool(dir.path()).exit_status, c.exit_status) << c.what;
    EXPECT_EQ(DirectoryContents(dir), c.after) << c.what;
    // A header is emptied and rewritten in place, never removed and made anew.
    for (const auto& [name, inode] : inodes) {
      EXPECT_EQ(Inode(dir / name), inode) << c.what << ": " << name << " was replaced";
    }
  }
}

}  // namespace
}  // namespace zvsw::testing
