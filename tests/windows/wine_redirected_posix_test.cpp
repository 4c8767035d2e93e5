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

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "windows/wine_programs.h"

namespace zvsw::testing {
namespace {

struct Redirected {
  int exit_status = -1;
  std::string output;
  std::string error;
};

// Runs a program in `directory` with standard input from /dev/null, standard
// output into a file, or into a pipe that nobody reads any more, standard
// error into a file, and no terminal: a new session without one. With a file
// size limit, SIGXFSZ is ignored, so that a write reaching the limit is cut
// short or refused.
Redirected RunRedirected(std::vector<std::string> words, const ScratchDir& directory,
                         bool output_gone = false, rlim_t file_size_limit = RLIM_INFINITY) {
  const std::string output_path = (directory / "screen.out").string();
  const std::string error_path = (directory / "errors.out").string();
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
    const int error = open(error_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (input < 0 || output < 0 || error < 0 || dup2(input, 0) != 0 || dup2(output, 1) != 1 ||
        dup2(error, 2) != 2) {
      _exit(120);
    }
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
  result.error = directory.Read("errors.out");
  std::filesystem::remove(directory / "screen.out");
  std::filesystem::remove(directory / "errors.out");
  return result;
}

// The directory as each build names it in a message: Windows sees the root
// of the POSIX file system as drive Z:.
std::string AsWindowsNamesIt(const ScratchDir& dir) {
  std::string path = "Z:" + dir.path().string();
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

TEST(WineRedirectedTest, OutputMessageAndStatusAreThoseOfThePosixBuild) {
  struct Case {
    const char* name;
    const char* config;  // nullptr: none
    bool disk_full;      // the header is /dev/full, which takes no byte
  };
  const Case cases[] = {
      {"completed run", "; Farben\r\nClkCol 14,1\r\n", false},
      {"missing configuration", nullptr, false},
      {"missing comma", "ClkCol 14,1\r\nBody 3\r\n", false},
      {"colour beyond the range", "Col1 1E39,0\r\n", false},
      {"disk full", "ClkCol 14,1\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir posix_dir;
    ScratchDir windows_dir;
    for (const ScratchDir* dir : {&posix_dir, &windows_dir}) {
      if (c.config != nullptr) dir->Write("ZORVIK.CFG", c.config);
      if (c.disk_full) std::filesystem::create_symlink("/dev/full", *dir / "ZVDAT.MH");
    }
    const Redirected posix = RunRedirected({ZVSW_BINARY}, posix_dir);
    const Redirected windows = RunRedirected({WineCommand(), WindowsTool()}, windows_dir);
    ASSERT_NE(posix.output, "");
    EXPECT_EQ(windows.output, posix.output);
    EXPECT_EQ(windows.exit_status, posix.exit_status);
    // The same message in UTF-8, save for the directory's name.
    std::string expected = posix.error;
    const std::string posix_path = posix_dir.path().string();
    if (const std::size_t at = expected.find(posix_path); at != std::string::npos) {
      expected.replace(at, posix_path.size(), AsWindowsNamesIt(windows_dir));
    }
    EXPECT_EQ(windows.error, expected);
    EXPECT_EQ(posix.error.empty(), posix.exit_status == 0) << posix.error;
    if (c.disk_full) {
      EXPECT_EQ(posix.exit_status, 61);
      EXPECT_NE(posix.error.find("der Datenträger ist voll"), std::string::npos) << posix.error;
    }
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
