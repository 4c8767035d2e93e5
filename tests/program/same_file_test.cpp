// A header that is the configuration itself, under another name (a hard link
// here; symbolic links in same_file_posix_test.cpp): the run fails with 75
// before the header is opened for writing, and both names keep their bytes.
// Writing it would empty the configuration before it is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program/run_tool.h"
#include "support/scratch_dir.h"

namespace zvsw::testing {
namespace {

namespace fs = std::filesystem;

const std::string kConfig = "ClkCol 14,1\r\n";

TEST(SameFile, HeaderThatIsAHardLinkOfTheConfigurationIsRefused) {
  ScratchDir dir;
  dir.Write("ZORVIK.CFG", kConfig);
  fs::create_hard_link(dir / "ZORVIK.CFG", dir / "ZVDAT.MH");
  const ToolResult result = RunTool(dir.path());
  EXPECT_EQ(result.exit_status, 75);
  EXPECT_EQ(result.error,
            "zvsw: ZVDAT.MH ist dieselbe Datei wie ZORVIK.CFG und wird nicht \u00FCberschrieben\n"
            "zvsw: Beide Dateien blieben unber\u00FChrt.\n");
  EXPECT_EQ(dir.Read("ZORVIK.CFG"), kConfig);
  EXPECT_EQ(dir.Read("ZVDAT.MH"), kConfig);
}

}  // namespace
}  // namespace zvsw::testing
