// "--help" and "--version" answer on standard output and end with status 0,
// touching no file and drawing nothing; every other argument is ignored.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "program/run_tool.h"
#include "support/scratch_dir.h"

namespace zvsw::testing {
namespace {

// The pair reads as 16 x background + foreground, so 14,1 gives 16 x 1 + 14 = 30, the clkcol value
// in kNewHeader.
const std::string kConfig = "ClkCol 14,1\r\n";
// Differs from kNewHeader, so a header that was rewritten can be told from one left alone.
const std::string kOldHeader = "old:=1;\r\n";
const std::string kNewHeader = "clkcol:= 30;\r\nmidx:= 0;\r\n";

// Maps each file name to its bytes. Comparing the whole map also catches a file that the run added
// or removed, not just changed contents.
std::map<std::string, std::string> DirectoryContents(const ScratchDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    files[name] = dir.Read(name);
  }
  return files;
}

std::string Words(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) line += argument + " ";
  return line;
}

// Runs the tool with the arguments where a run would rewrite the header.
ToolResult RunWith(const ScratchDir& dir, std::vector<std::string> arguments) {
  dir.Write("ZORVIK.CFG", kConfig);
  dir.Write("ZVDAT.MH", kOldHeader);
  RunOptions options;
  options.arguments = std::move(arguments);
  return RunTool(dir.path(), options);
}

TEST(Options, HelpAndVersionTouchNoFileAndDrawNothing) {
  const std::map<std::string, std::string> untouched = {{"ZORVIK.CFG", kConfig},
                                                        {"ZVDAT.MH", kOldHeader}};
  // The last case puts the option second: an ignored argument before it must not hide it.
  std::vector<std::vector<std::string>> help = {{"--help"}, {"-h"}, {"ignored", "--help"}};
  // Where the tool does not take "/?", AnyOtherArgumentStillConverts expects it to be ignored
  // instead, so each platform tests it in one of the two places.
  if (kToolTakesSlashOptions) help.push_back({"/?"});
  for (const auto& arguments : help) {
    ScratchDir dir;
    const ToolResult result = RunWith(dir, arguments);
    EXPECT_EQ(result.exit_status, 0) << Words(arguments);
    // A search from the end limited to position 0 can only match at the start, so this checks that
    // the output begins with the usage line.
    EXPECT_EQ(result.output.rfind("Aufruf: zvsw [-h | --help | --version]\n\n", 0), 0u)
        << Words(arguments) << result.output;
    EXPECT_NE(result.output.find("man zvsw"), std::string::npos) << Words(arguments);
    EXPECT_EQ(result.output.find('\x1b'), std::string::npos) << "a screen was drawn";
    EXPECT_EQ(result.output.back(), '\n');
    EXPECT_EQ(result.error, "") << Words(arguments);
    EXPECT_EQ(DirectoryContents(dir), untouched) << Words(arguments);
  }
  // With both options given, the one that comes first decides: "--version" before "--help" prints
  // the version line and no help.
  for (const auto& arguments :
       std::vector<std::vector<std::string>>{{"--version"}, {"--version", "--help"}}) {
    ScratchDir dir;
    const ToolResult result = RunWith(dir, arguments);
    EXPECT_EQ(result.exit_status, 0) << Words(arguments);
    EXPECT_EQ(result.output, std::string("zvsw ") + ZVSW_VERSION + "\n") << Words(arguments);
    EXPECT_EQ(result.error, "") << Words(arguments);
    EXPECT_EQ(DirectoryContents(dir), untouched) << Words(arguments);
  }
}

TEST(Options, HelpWithNobodyToReadItStillEndsWithZero) {
  ScratchDir dir;
  RunOptions options;
  options.arguments = {"--help"};
  options.output_gone = true;
  const ToolResult result = RunTool(dir.path(), options);
  // On POSIX, writing to a pipe without a reader raises SIGPIPE, which ends a process that neither
  // ignores nor handles it; RunTool would then report that signal and leave exit_status at -1.
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exit_status, 0);
}

TEST(Options, AnyOtherArgumentStillConverts) {
  // Near misses of the real options: other case, an attached value, a missing or different prefix.
  // They show that only the exact spelling counts.
  std::vector<std::vector<std::string>> others = {{"--HELP"}, {"-H"},   {"--help=yes"}, {"-v"},
                                                  {"-?"},     {"help"}, {"/h"},         {"x", "y"}};
  if (!kToolTakesSlashOptions) others.push_back({"/?"});
  for (const auto& arguments : others) {
    ScratchDir dir;
    const ToolResult result = RunWith(dir, arguments);
    EXPECT_EQ(result.exit_status, 0) << Words(arguments);
    // RunWith put kOldHeader there, so finding kNewHeader proves that the conversion ran.
    EXPECT_EQ(dir.Read("ZVDAT.MH"), kNewHeader) << Words(arguments);
    EXPECT_NE(result.output.find('\x1b'), std::string::npos)
        << "no screen for " << Words(arguments);
    EXPECT_EQ(result.error, "") << Words(arguments);
  }
}

}  // namespace
}  // namespace zvsw::testing
