// A run started with its standard input, output and error closed: they are
// opened on the null device before anything else, so that no file of the
// run takes their numbers and the screen is never written into the header.
// The configuration is a FIFO, so that the run can be looked at while it
// waits for its lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "program/run_tool.h"
#include "support/deadline.h"
#include "support/scratch_dir.h"

namespace zvsw::testing {
namespace {

const std::string kConfig = "; Farben\r\nClkCol 14,1\r\nMagic A,B\r\n";

TEST(StandardDescriptors, ClosedOnesAreTheNullDeviceAndTakeNoFileOfTheRun) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo((dir / "ZORVIK.CFG").c_str(), 0600), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    close_range(0, ~0U, 0);
    ExecTool();
    _exit(127);
  }
  // The FIFO opens for writing once the tool has opened it for reading; an
  // alarm at the deadline interrupts the open when the tool never does.
  struct sigaction on_alarm {};
  struct sigaction previous {};
  on_alarm.sa_handler = [](int) {};  // no SA_RESTART: the open fails with EINTR
  ASSERT_EQ(sigaction(SIGALRM, &on_alarm, &previous), 0);
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(Deadline(std::chrono::seconds(10)));
  alarm(static_cast<unsigned>(seconds.count()));
  const int fifo = open((dir / "ZORVIK.CFG").c_str(), O_WRONLY);
  alarm(0);
  sigaction(SIGALRM, &previous, nullptr);
  EXPECT_GE(fifo, 0) << "the tool never opened its configuration";
  const std::filesystem::path descriptors = "/proc/" + std::to_string(child) + "/fd";
  for (int fd = 0; fd <= 2; ++fd) {
    std::error_code error;
    EXPECT_EQ(std::filesystem::read_symlink(descriptors / std::to_string(fd), error), "/dev/null")
        << "descriptor " << fd;
  }
  if (fifo >= 0) {
    EXPECT_EQ(write(fifo, kConfig.data(), kConfig.size()), static_cast<ssize_t>(kConfig.size()));
    close(fifo);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  // Without input the key wait ends at once.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.Read("ZVDAT.MH"),
            "clkcol:= 30;\r\nmgname[ 1]:=\"A\";\r\nmgpath[ 1]:=\"B\";\r\nmidx:= 1;\r\n");
}

}  // namespace
}  // namespace zvsw::testing
