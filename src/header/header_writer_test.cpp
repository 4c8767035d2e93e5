/*
 * Checks HeaderWriter against real files: the exact bytes of its statements, the emptying of an
 * older header, the length limit and the codes of failed opens. Each test opens the header before
 * it writes, and closes it before it reads the file back.
 */
#include "header/header_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ground/run_error.h"
#include "support/raised_code.h"
#include "support/scratch_dir.h"

namespace zvsw {
namespace {

using namespace std::string_literals;

using testing::RaisedCode;

TEST(HeaderWriter, WritesStatementsWithCrLfAndNothingElse) {
  testing::ScratchDir dir;
  std::string path = (dir / "ZVDAT.MH").string();
  {
    HeaderWriter header;
    header.OpenHeader(path.c_str());
    header.WriteStatement("clkcol", " 30");
    header.WriteStatement("flayout", "\"C:\\\\A\"");
    // The explicit length keeps the NUL, which would otherwise end the text. The expected text
    // uses the `s` suffix for the same reason.
    header.WriteStatement("x", std::string("\x81\0", 2));
    header.CloseHeader();
  }
  EXPECT_EQ(dir.Read("ZVDAT.MH"), "clkcol:= 30;\r\nflayout:=\"C:\\\\A\";\r\nx:=\x81\0;\r\n"s);
}

TEST(HeaderWriter, EmptiesAnExistingHeader) {
  testing::ScratchDir dir;
  // The old content is longer than the new, so any leftover would show.
  dir.Write("ZVDAT.MH", std::string(1000, 'o'));
  std::string path = (dir / "ZVDAT.MH").string();
  HeaderWriter header;
  header.OpenHeader(path.c_str());
  header.WriteStatement("midx", " 0");
  header.CloseHeader();
  EXPECT_EQ(dir.Read("ZVDAT.MH"), "midx:= 0;\r\n");
}

TEST(HeaderWriter, TooLongStatementWritesNothing) {
  testing::ScratchDir dir;
  std::string path = (dir / "ZVDAT.MH").string();
  HeaderWriter header;
  header.OpenHeader(path.c_str());
  // name + ":=" + value + ";" of exactly 32,750 bytes is allowed, one more is not.
  std::string value(32750 - 4, 'v');
  // The name "a" makes 1 + 2 + 32,746 + 1 = 32,750 bytes. CR LF does not count towards the limit.
  EXPECT_EQ(RaisedCode([&] { header.WriteStatement("a", value); }), 0);
  EXPECT_EQ(RaisedCode([&] { header.WriteStatement("ab", value); }), kTextTooLong);
  EXPECT_EQ(header.statements_written(), 1u);  // the refused one is not counted
  header.CloseHeader();
  EXPECT_EQ(dir.Read("ZVDAT.MH"), "a:=" + value + ";\r\n");
}

TEST(HeaderWriter, OpenFailures) {
  testing::ScratchDir dir;
  // A directory with the header's name exists but cannot be opened for writing, which gives a
  // different code from a missing parent directory.
  std::filesystem::create_directory(dir / "ZVDAT.MH");
  std::string directory = (dir / "ZVDAT.MH").string();
  EXPECT_EQ(RaisedCode([&] { HeaderWriter().OpenHeader(directory.c_str()); }), kAccessDenied);

  std::string missing_dir = (dir / "no-such-dir" / "ZVDAT.MH").string();
  EXPECT_EQ(RaisedCode([&] { HeaderWriter().OpenHeader(missing_dir.c_str()); }), kPathNotFound);
}

}  // namespace
}  // namespace zvsw
