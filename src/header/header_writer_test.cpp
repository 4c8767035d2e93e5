#include "header/header_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "ground/run_error.h"
#include "support/scratch_dir.h"
#include "support/unprivileged_user.h"

namespace zvsw {
namespace {

using namespace std::string_literals;

// The RunError code the action raises, 0 when it raises none.
int CodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunError& error) {
    return error.code();
  }
  return 0;
}

// Runs the action in a child process (so limits and identities stay there)
// and returns the RunError code it raised, 0 for none.
int CodeInChild(const std::function<void()>& action) {
  pid_t child = ::fork();
  if (child == 0) ::_exit(CodeOf(action));
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeaderWriter, WritesStatementsWithCrLfAndNothingElse) {
  testing::ScratchDir dir;
  std::string path = dir / "ZVDAT.MH";
  {
    HeaderWriter header;
    header.OpenHeader(path.c_str());
    header.WriteStatement("clkcol", " 30");
    header.WriteStatement("flayout", "\"C:\\\\A\"");
    header.WriteStatement("x", std::string("\x81\0", 2));
    header.CloseHeader();
  }
  EXPECT_EQ(dir.Read("ZVDAT.MH"), "clkcol:= 30;\r\nflayout:=\"C:\\\\A\";\r\nx:=\x81\0;\r\n"s);
}

TEST(HeaderWriter, EmptiesAnExistingHeader) {
  testing::ScratchDir dir;
  dir.Write("ZVDAT.MH", std::string(1000, 'o'));
  std::string path = dir / "ZVDAT.MH";
  HeaderWriter header;
  header.OpenHeader(path.c_str());
  header.WriteStatement("midx", " 0");
  header.CloseHeader();
  EXPECT_EQ(dir.Read("ZVDAT.MH"), "midx:= 0;\r\n");
}

TEST(HeaderWriter, TooLongStatementWritesNothing) {
  testing::ScratchDir dir;
  std::string path = dir / "ZVDAT.MH";
  HeaderWriter header;
  header.OpenHeader(path.c_str());
  // name + ":=" + value + ";" of exactly 32,750 bytes is allowed, one more is not.
  std::string value(32750 - 4, 'v');
  EXPECT_EQ(CodeOf([&] { header.WriteStatement("a", value); }), 0);
  EXPECT_EQ(CodeOf([&] { header.WriteStatement("ab", value); }), kTextTooLong);
  header.CloseHeader();
  EXPECT_EQ(dir.Read("ZVDAT.MH"), "a:=" + value + ";\r\n");
}

TEST(HeaderWriter, OpenFailures) {
  testing::ScratchDir dir;
  std::filesystem::create_directory(dir / "ZVDAT.MH");
  std::string directory = dir / "ZVDAT.MH";
  EXPECT_EQ(CodeOf([&] { HeaderWriter().OpenHeader(directory.c_str()); }), kAccessDenied);

  std::string missing_dir = dir / "no-such-dir/ZVDAT.MH";
  EXPECT_EQ(CodeOf([&] { HeaderWriter().OpenHeader(missing_dir.c_str()); }), kPathNotFound);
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
  std::string path = dir / "ZVDAT.MH";
  HeaderWriter header;
  header.OpenHeader(path.c_str());
  EXPECT_EQ(CodeOf([&] { header.WriteStatement("midx", " 0"); }), kDiskFull);
}

TEST(HeaderWriter, PartlyAcceptedWriteIsReported) {
  // A file size limit makes the file system accept only part of a write.
  testing::ScratchDir dir;
  std::string path = dir / "ZVDAT.MH";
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
  EXPECT_EQ(dir.Read("ZVDAT.MH"), "clkcol:= 30;\r\ncol1:=");
}

}  // namespace
}  // namespace zvsw
