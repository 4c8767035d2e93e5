// The header on a small file system that fills up during the run: the write
// that fails part of the way leaves nothing of its statement, so every line
// the header keeps is whole, with its CR LF; the run ends with 61 and no
// count statement. The file system is a tmpfs of a few pages, mounted over
// the scratch directory in a mount namespace of a child process (and a user
// namespace when the test does not run as root), where nothing else sees it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "program/run_tool.h"
#include "support/scratch_dir.h"

namespace zvsw::testing {
namespace {

struct SmallDiskRun {
  std::string problem;  // why no file system could be made; empty when it ran
  int exit_status = -1;
  std::string header;
};

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

// A mount namespace of this process's own, with no mount shared outside.
std::string EnterMountNamespace() {
  if (unshare(CLONE_NEWNS) != 0) {
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
      return std::string("no mount namespace: ") + std::strerror(errno);
    }
    if (!WriteFile("/proc/self/setgroups", "deny") ||
        !WriteFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
        !WriteFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
      return "cannot map the user into its namespace";
    }
  }
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return std::string("cannot make the mounts private: ") + std::strerror(errno);
  }
  return "";
}

SmallDiskRun Problem(const std::string& why) {
  SmallDiskRun run;
  run.problem = why;
  return run;
}

// Runs the tool in `directory` on a tmpfs of `size` bytes that holds the
// configuration and nothing else.
SmallDiskRun RunOnASmallDisk(const ScratchDir& directory, const std::string& size,
                             const std::string& config) {
  int report[2];
  if (pipe(report) != 0) return Problem("no pipe");
  const pid_t helper = fork();
  if (helper < 0) return Problem("no fork");
  if (helper == 0) {
    close(report[0]);
    const auto send = [&](const std::string& message) {
      std::size_t done = 0;
      while (done < message.size()) {
        const ssize_t written = write(report[1], message.data() + done, message.size() - done);
        if (written <= 0) break;
        done += static_cast<std::size_t>(written);
      }
      _exit(0);
    };
    const std::string path = directory.path().string();
    std::string problem = EnterMountNamespace();
    if (problem.empty() &&
        mount("tmpfs", path.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0) {
      problem = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
    if (!problem.empty()) send("P" + problem);
    if (!WriteFile(path + "/ZORVIK.CFG", config)) send("Pthe configuration does not fit");
    const pid_t tool = fork();
    if (tool == 0) {
      const int null = open("/dev/null", O_RDWR);
      if (null < 0 || dup2(null, 0) != 0 || dup2(null, 1) != 1 || chdir(path.c_str()) != 0) {
        _exit(126);
      }
      ExecTool();
      _exit(127);
    }
    int status = 0;
    if (tool < 0 || waitpid(tool, &status, 0) != tool || !WIFEXITED(status)) {
      send("Pthe tool did not exit");
    }
    std::ifstream header(path + "/ZVDAT.MH", std::ios::binary);
    send("R" + std::string(1, static_cast<char>(WEXITSTATUS(status))) +
         std::string(std::istreambuf_iterator<char>(header), {}));
  }
  close(report[1]);
  std::string message;
  char buffer[4096];
  ssize_t got;
  while ((got = read(report[0], buffer, sizeof buffer)) > 0) {
    message.append(buffer, static_cast<std::size_t>(got));
  }
  close(report[0]);
  waitpid(helper, nullptr, 0);
  if (message.empty()) return Problem("the helper reported nothing");
  if (message[0] == 'P') return Problem(message.substr(1));
  SmallDiskRun run;
  run.exit_status = static_cast<unsigned char>(message[1]);
  run.header = message.substr(2);
  return run;
}

TEST(FullDisk, HeaderKeepsWholeStatementsOnly) {
  // 22,000 bytes of configuration take 6 of the 8 pages; the header fills
  // the other 2 within its 211th magic entry.
  std::string config;
  std::string full_header;
  for (int i = 1; i <= 2000; ++i) {
    config += "Magic A,B\r\n";
    full_header += "mgname[ " + std::to_string(i) + "]:=\"A\";\r\n";
    full_header += "mgpath[ " + std::to_string(i) + "]:=\"B\";\r\n";
  }
  ScratchDir dir;
  const SmallDiskRun run = RunOnASmallDisk(dir, "32k", config);
  if (!run.problem.empty()) GTEST_SKIP() << run.problem;
  EXPECT_EQ(run.exit_status, 61);
  ASSERT_FALSE(run.header.empty());
  EXPECT_LT(run.header.size(), full_header.size());
  EXPECT_EQ(run.header.substr(run.header.size() - 2), "\r\n") << "a statement was cut";
  EXPECT_EQ(full_header.compare(0, run.header.size(), run.header), 0)
      << "not the statements of the configuration, each whole";
}

}  // namespace
}  // namespace zvsw::testing
