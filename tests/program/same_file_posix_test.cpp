// A header that is a symbolic link to the configuration, under the exact
// names or under the DOS names found in lower case: the run fails with 75
// before the header is opened for writing, and the configuration keeps its
// bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program/run_tool.h"
#include "support/scratch_dir.h"

namespace zvsw::testing {
namespace {

namespace fs = std::filesystem;

const std::string kConfig = "ClkCol 14,1\r\n";

TEST(SameFile, HeaderThatIsASymbolicLinkToTheConfigurationIsRefused) {
  const struct {
    const char* config;
    const char* header;
  } cases[] = {{"ZORVIK.CFG", "ZVDAT.MH"}, {"zorvik.cfg", "zvdat.mh"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    ScratchDir dir;
    dir.Write(c.config, kConfig);
    fs::create_symlink(c.config, dir / c.header);
    EXPECT_EQ(RunTool(dir.path()).exit_status, 75);
    EXPECT_EQ(dir.Read(c.config), kConfig);
    EXPECT_TRUE(fs::is_symlink(dir / c.header));
    EXPECT_EQ(dir.Read(c.header), kConfig);
  }
}

}  // namespace
}  // namespace zvsw::testing
