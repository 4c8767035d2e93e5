// zvsw.exe under wine with standard input and output redirected: it writes
// the same bytes as the POSIX build (the screen as terminal sequences and
// UTF-8) and ends with the same status, so a screen saved to a file or piped
// on reads the same from either build.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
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
// no terminal: a new session without one. With a file size limit, SIGXFSZ is
// ignored, so that a write reaching the limit is cut short or refused.
Redirected RunRedirected(std::vector<std::string> words, const ScratchDir& directory,
                         bool output_gone = false, rlim_t file_size_limit = RLIM_INFINITY) {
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
    if (file_size_limit != RLIM_INFINITY) {
      const rlimit limit{file_size_limit, file_size_limit};
      if (signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(122);
    }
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

// A write that the file system cuts short (here a file size limit, which
// wine passes on) leaves whole statements only, with the same status.
TEST(WineRedirectedTest, WriteCutShortLeavesWholeStatementsAsOnPosix) {
  const std::string config = "ClkCol 14,1\r\nCol1 1,2\r\n";
  const rlim_t limit = 19;  // the first statement and 5 bytes of the second
  ScratchDir posix_dir;
  ScratchDir windows_dir;
  posix_dir.Write("ZORVIK.CFG", config);
  windows_dir.Write("ZORVIK.CFG", config);
  const Redirected posix = RunRedirected({ZVSW_BINARY}, posix_dir, false, limit);
  const Redirected windows =
      RunRedirected({WineCommand(), WindowsTool()}, windows_dir, false, limit);
  EXPECT_EQ(posix.exit_status, 61);
  EXPECT_EQ(windows.exit_status, 61);
  EXPECT_EQ(windows_dir.Read("ZVDAT.MH"), "clkcol:= 30;\r\n");
  EXPECT_EQ(windows_dir.Read("ZVDAT.MH"), posix_dir.Read("ZVDAT.MH"));
}

}  // namespace
}  // namespace zvsw::testing
