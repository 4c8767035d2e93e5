// Configurations as editors save them today: code page 437, UTF-8 with or
// without a byte-order mark, UTF-16 in either byte order, each with CR LF or
// LF. One text gives one header, whichever form it was saved in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/run_tool.h"
#include "support/scratch_dir.h"
#include "support/utf16.h"

namespace zvsw::testing {
namespace {

std::string Joined(const std::vector<std::string>& lines, const std::string& line_end) {
  std::string text;
  for (const std::string& line : lines) text += line + line_end;
  return text;
}

// The text of the README's example with umlauts, a box and a fraction in
// its values, in UTF-8 and in code page 437.
const std::vector<std::string> kUtf8Lines = {
    "; Dateien und Fenster f\xC3\xBCr die Box",
    "FLayout D:\\BOX\\LISTE.LAY",
    "Help D:\\BOX\\\xC3\x9C"
    "BERSICHT.HLP",
    "Body 3,19",
    "ClkCol 14,1",
    "HelpOnError on",
    "Magic Notizen, D:\\WERKZEUG\\NOTIZ.EXE",
    "Pseudo Zorvik,Die Mailbox am Flu\xC3\x9F \xC2\xBD \xE2\x95\x90\xE2\x95\x97 "
    "\xC3\xA4\xC3\xB6\xC3\xBC \xC3\x84\xC3\x96\xC3\x9C \xC3\xA9",
};
const std::vector<std::string> kCp437Lines = {
    "; Dateien und Fenster f\x81r die Box",
    "FLayout D:\\BOX\\LISTE.LAY",
    "Help D:\\BOX\\\x9A"
    "BERSICHT.HLP",
    "Body 3,19",
    "ClkCol 14,1",
    "HelpOnError on",
    "Magic Notizen, D:\\WERKZEUG\\NOTIZ.EXE",
    "Pseudo Zorvik,Die Mailbox am Flu\xE1 \xAB \xCD\xBB \x84\x94\x81 \x8E\x99\x9A \x82",
};
const std::string kHeader =
    "flayout:=\"D:\\\\BOX\\\\LISTE.LAY\";\r\n"
    "help:=\"D:\\\\BOX\\\\\x9A"
    "BERSICHT.HLP\";\r\n"
    "toplines:=3;\r\n"
    "body:=19;\r\n"
    "clkcol:= 30;\r\n"
    "hoe:=TRUE;\r\n"
    "mgname[ 1]:=\"Notizen\";\r\n"
    "mgpath[ 1]:=\"D:\\\\WERKZEUG\\\\NOTIZ.EXE\";\r\n"
    "pseudonm:=\"Zorvik\";\r\n"
    "pseudodsc:=\"Die Mailbox am Flu\xE1 \xAB \xCD\xBB \x84\x94\x81 \x8E\x99\x9A \x82\";\r\n"
    "midx:= 1;\r\n";

// Lines of both: the help path as code page 437, the rest as UTF-8, as a
// file edited in two editors has them.
std::vector<std::string> MixedLines() {
  std::vector<std::string> lines = kUtf8Lines;
  lines[2] = kCp437Lines[2];
  return lines;
}

TEST(Encodings, OneTextInEveryFormGivesOneHeader) {
  const std::string utf8_crlf = Joined(kUtf8Lines, "\r\n");
  const std::string utf8_lf = Joined(kUtf8Lines, "\n");
  const struct {
    const char* name;
    std::string config;
  } forms[] = {
      {"code page 437, CR LF", Joined(kCp437Lines, "\r\n")},
      {"code page 437, LF", Joined(kCp437Lines, "\n")},
      {"UTF-8, CR LF", utf8_crlf},
      {"UTF-8, LF", utf8_lf},
      {"UTF-8 with a byte-order mark, CR LF", "\xEF\xBB\xBF" + utf8_crlf},
      {"UTF-8 with a byte-order mark, LF", "\xEF\xBB\xBF" + utf8_lf},
      {"UTF-16LE, CR LF", Utf16(utf8_crlf, true)},
      {"UTF-16LE, LF", Utf16(utf8_lf, true)},
      {"UTF-16BE, CR LF", Utf16(utf8_crlf, false)},
      {"UTF-16BE, LF", Utf16(utf8_lf, false)},
      {"UTF-8 and code page 437 lines mixed", Joined(MixedLines(), "\r\n")},
      {"UTF-16LE, ended by U+001A", Utf16(utf8_crlf + "\x1A"
                                                      "ClkCol 1,1\r\n",
                                          true)},
  };
  for (const auto& form : forms) {
    ScratchDir dir;
    dir.Write("ZORVIK.CFG", form.config);
    const ToolResult result = RunTool(dir.path());
    EXPECT_EQ(result.exit_status, 0) << form.name;
    EXPECT_EQ(dir.Read("ZVDAT.MH"), kHeader) << form.name;
    EXPECT_EQ(result.error, "") << form.name;
  }
}

TEST(Encodings, Utf16WithoutText) {
  // A mark alone, or a mark and U+001A, is an empty configuration: never an
  // empty header with status 0.
  for (bool little_endian : {true, false}) {
    for (const std::string& text : {std::string(),
                                    std::string("\x1A"
                                                "ClkCol 1,1"),
                                    std::string("\xEF\xBB\xBF")}) {
      ScratchDir dir;
      dir.Write("ZORVIK.CFG", Utf16(text, little_endian));
      const ToolResult result = RunTool(dir.path());
      EXPECT_EQ(result.exit_status, 0);
      EXPECT_EQ(dir.Read("ZVDAT.MH"), "midx:= 0;\r\n") << text.size() << little_endian;
      EXPECT_EQ(result.error, "");
    }
  }
}

TEST(Encodings, LineLimitCountsTheUtf8FormOfUtf16) {
  // "FLayout " and 16,371 times ä, two bytes each in UTF-8: 32,750 bytes, the
  // longest line there may be, in 16,379 characters.
  std::string longest = "FLayout ";
  for (int i = 0; i < 16371; ++i) longest += "\xC3\xA4";
  ASSERT_EQ(longest.size(), 32750u);
  for (bool little_endian : {true, false}) {
    for (const std::string& line : {longest, longest + "x"}) {
      ScratchDir dir;
      dir.Write("ZORVIK.CFG", Utf16("ClkCol 14,1\r\n" + line + "\r\n", little_endian));
      const ToolResult result = RunTool(dir.path());
      const std::string header = dir.Read("ZVDAT.MH");
      if (line.size() == 32750u) {
        EXPECT_EQ(result.exit_status, 0);
        EXPECT_EQ(header.size(),
                  std::string("clkcol:= 30;\r\nflayout:=\"\";\r\nmidx:= 0;\r\n").size() + 16371u);
      } else {
        EXPECT_EQ(result.exit_status, 15);
        EXPECT_EQ(header, "clkcol:= 30;\r\n");
      }
    }
  }
}

}  // namespace
}  // namespace zvsw::testing
