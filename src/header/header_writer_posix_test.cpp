// The header writer's failures that need POSIX means to bring about: a
// user identity, a device that is always full, a file size limit.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "ground/run_error.h"
#include "header/header_writer.h"
#include "support/raised_code.h"
#include "support/scratch_dir.h"
#include "support/unprivileged_user.h"

namespace zvsw {
namespace {

using testing::RaisedCode;

// Runs the action in a child process (so limits and identities stay there)
// and returns the RunError code it raised, 0 for none.
int CodeInChild(const std::function<void()>& action) {
  pid_t child = ::fork();
  if (child == 0) ::_exit(RaisedCode(action));
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeaderWriter, ReadOnlyHeaderIsRefusedAndKept) {
  testing::ScratchDir dir;
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  dir.Write("ZVDAT.MH", "old;\r\n");
  std::filesystem::permissions(dir / "ZVDAT.MH", std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::group_read |
                                                     std::filesystem::perms::others_read);
  // Root may write to any file, so the attempt runs as an ordinary user. It
  // starts in the directory, as the tool does: a directory above closed to
  // that user would refuse the header as well.
  if (testing::MustChangeUser()) {
    if (auto problem = testing::UnprivilegedAccessProblem(dir.path(), ".", W_OK | X_OK)) {
      GTEST_SKIP() << *problem;
    }
  }
  int code = CodeInChild([&] {
    if (::chdir(dir.path().c_str()) != 0) ::_exit(98);
    if (testing::MustChangeUser() && !testing::BecomeUnprivileged()) ::_exit(99);
    HeaderWriter().OpenHeader("ZVDAT.MH");
  });
  EXPECT_EQ(code, kAccessDenied);
  EXPECT_EQ(dir.Read("ZVDAT.MH"), "old;\r\n");
}

TEST(HeaderWriter, DiskFullIsReported) {
  testing::ScratchDir dir;
  std::filesystem::create_symlink("/dev/full", dir / "ZVDAT.MH");
  std::string path = (dir / "ZVDAT.MH").string();
  HeaderWriter header;
  header.OpenHeader(path.c_str());
  EXPECT_EQ(RaisedCode([&] { header.WriteStatement("midx", " 0"); }), kDiskFull);
  EXPECT_EQ(header.statements_written(), 0u);
}

TEST(HeaderWriter, PartlyAcceptedWriteIsReportedAndCutBack) {
  // A file size limit makes the file system accept only part of a write;
  // the part goes again, and the header ends with the last whole statement.
  testing::ScratchDir dir;
  std::string path = (dir / "ZVDAT.MH").string();
  int code = CodeInChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {
      20, 20
    };
    ::setrlimit(RLIMIT_FSIZE, &limit);
    HeaderWriter header;
    header.OpenHeader(path.c_str());
    header.WriteStatement("clkcol", " 30");  // 12 bytes and CR LF: 14 of 20
    header.WriteStatement("col1", " 18");    // 10 bytes, only 6 accepted
  });
  EXPECT_EQ(code, kDiskFull);
  EXPECT_EQ(dir.Read("ZVDAT.MH"), "clkcol:= 30;\r\n");
}

}  // namespace
}  // namespace zvsw
