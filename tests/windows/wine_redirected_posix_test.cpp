// zvsw.exe under wine with standard input and output redirected: it writes
// the same bytes as the POSIX build (the screen as terminal sequences and
// UTF-8) and ends with the same status, so a screen saved to a file or piped
// on reads the same from either build.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "windows/wine_programs.h"

namespace zvsw::testing {
namespace {

struct Redirected {
  int exit_status = -1;
  std::string output;
};

// Runs a program in `directory` with standard input from /dev/null and
// standard output into a file, or into a pipe that nobody reads any more, and
// no terminal: a new session without one.
Redirected RunRedirected(std::vector<std::string> words, const ScratchDir& directory,
                         bool output_gone = false) {
  const std::string output_path = (directory / "screen.out").string();
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    const int input = open("/dev/null", O_RDONLY);
    int output = -1;
    int unread[2];
    if (!output_gone) {
      output = open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    } else if (pipe(unread) == 0) {
      close(unread[0]);
      output = unread[1];
    }
    if (input < 0 || output < 0 || dup2(input, 0) != 0 || dup2(output, 1) != 1) _exit(120);
    if (chdir(directory.path().c_str()) != 0) _exit(121);
    execv(argv[0], argv.data());
    _exit(127);
  }
  Redirected result;
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    result.exit_status = WEXITSTATUS(status);
  }
  result.output = directory.Read("screen.out");
  std::filesystem::remove(directory / "screen.out");
  return result;
}

TEST(WineRedirectedTest, OutputAndStatusAreThoseOfThePosixBuild) {
  struct Case {
    const char* name;
    const char* config;  // nullptr: none
  };
  const Case cases[] = {
      {"completed run", "; Farben\r\nClkCol 14,1\r\n"},
      {"missing configuration", nullptr},
      {"silent failure", "ClkCol 14\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir posix_dir;
    ScratchDir windows_dir;
    if (c.config != nullptr) {
      posix_dir.Write("ZORVIK.CFG", c.config);
      windows_dir.Write("ZORVIK.CFG", c.config);
    }
    const Redirected posix = RunRedirected({ZVSW_BINARY}, posix_dir);
    const Redirected windows = RunRedirected({WineCommand(), WindowsTool()}, windows_dir);
    ASSERT_NE(posix.output, "");
    EXPECT_EQ(windows.output, posix.output);
    EXPECT_EQ(windows.exit_status, posix.exit_status);
  }
}

// An output that goes away ends the drawing, not the run.
TEST(WineRedirectedTest, LostOutputStillConverts) {
  ScratchDir posix_dir;
  ScratchDir windows_dir;
  posix_dir.Write("ZORVIK.CFG", "; Farben\r\nClkCol 14,1\r\n");
  windows_dir.Write("ZORVIK.CFG", "; Farben\r\nClkCol 14,1\r\n");
  const Redirected posix = RunRedirected({ZVSW_BINARY}, posix_dir, true);
  const Redirected windows = RunRedirected({WineCommand(), WindowsTool()}, windows_dir, true);
  EXPECT_EQ(posix.exit_status, 0);
  EXPECT_EQ(windows.exit_status, 0);
  EXPECT_EQ(windows_dir.Read("ZVDAT.MH"), "clkcol:= 30;\r\nmidx:= 0;\r\n");
  EXPECT_EQ(windows_dir.Read("ZVDAT.MH"), posix_dir.Read("ZVDAT.MH"));
}

}  // namespace
}  // namespace zvsw::testing
