// The console tests of the Windows build (the panels read back from the
// console buffer, key events and Ctrl+Break with the tool as a child on the
// console) run inside wine, which gives a program a console only when it
// runs in a pseudo-terminal: here they get one. Their report goes to a file,
// shown when they fail.
#include <gtest/gtest.h>

#include <optional>

#include "support/scratch_dir.h"
#include "terminal/pty_session.h"
#include "windows/wine_programs.h"

namespace zvsw::testing {
namespace {

TEST(WineConsoleTest, ConsoleTestsPassInsideWine) {
  ScratchDir dir;
  SessionOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", "exec \"$0\" \"$1\" >report.txt 2>&1", WineCommand(),
                       WindowsConsoleTests()};
  options.working_directory = dir.path();
  PtySession session(options);
  const std::optional<ProcessEnd> end = session.WaitForExit(milliseconds(600000));
  ASSERT_TRUE(end) << "still running; the screen:\n" << session.ScreenText();
  EXPECT_EQ(end->exit_status, 0) << dir.Read("report.txt");
}

}  // namespace
}  // namespace zvsw::testing
