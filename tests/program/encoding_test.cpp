// Configurations as editors save them today: code page 437, UTF-8 with or
// without a byte-order mark, with letters precomposed or as a letter and a
// combining mark, UTF-16 in either byte order with or without a mark, each
// with CR LF or LF. One text gives one header, whichever form it was saved
// in; UTF-32 is refused.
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

// The same UTF-8 text with its umlauts and é as a letter and a combining
// mark, as macOS writes them.
std::string Decomposed(std::string utf8) {
  const struct {
    std::string precomposed;
    std::string decomposed;
  } letters[] = {
      {"\xC3\xA4", "a\xCC\x88"}, {"\xC3\xB6", "o\xCC\x88"}, {"\xC3\xBC", "u\xCC\x88"},
      {"\xC3\x84", "A\xCC\x88"}, {"\xC3\x96", "O\xCC\x88"}, {"\xC3\x9C", "U\xCC\x88"},
      {"\xC3\xA9", "e\xCC\x81"},
  };
  for (const auto& letter : letters) {
    for (std::size_t at = utf8.find(letter.precomposed); at != std::string::npos;
         at = utf8.find(letter.precomposed, at)) {
      utf8.replace(at, letter.precomposed.size(), letter.decomposed);
    }
  }
  return utf8;
}

std::string Utf16WithoutMark(const std::string& utf8, bool little_endian) {
  return Utf16(utf8, little_endian).substr(2);
}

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
      {"UTF-16LE without a mark, CR LF", Utf16WithoutMark(utf8_crlf, true)},
      {"UTF-16LE without a mark, LF", Utf16WithoutMark(utf8_lf, true)},
      {"UTF-16BE without a mark, CR LF", Utf16WithoutMark(utf8_crlf, false)},
      {"UTF-16BE without a mark, LF", Utf16WithoutMark(utf8_lf, false)},
      {"UTF-8 decomposed, CR LF", Decomposed(utf8_crlf)},
      {"UTF-8 decomposed with a byte-order mark, LF", "\xEF\xBB\xBF" + Decomposed(utf8_lf)},
      {"UTF-16LE decomposed", Utf16(Decomposed(utf8_crlf), true)},
      {"UTF-16BE decomposed without a mark", Utf16WithoutMark(Decomposed(utf8_lf), false)},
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

TEST(Encodings, OneLimitForOneTextInEveryForm) {
  // The limit counts a line in code page 437, so a text passes or fails
  // alike however it was saved: 16,376 umlauts are 32,752 bytes of UTF-8
  // and pass as they do in code page 437; a line of 32,751 characters fails
  // in every form.
  const auto umlauts = [](const char* letter, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += letter;
    return text;
  };
  const struct {
    const char* name;
    std::string line;  // UTF-8, with ä
    std::string header;
    int exit_status;
  } texts[] = {
      {"a comment of 16,376 umlauts", "; " + umlauts("\xC3\xA4", 16376),
       "clkcol:= 30;\r\ncol1:= 33;\r\nmidx:= 0;\r\n", 0},
      {"a keyword line of 16,376 umlauts", "FLayout " + umlauts("\xC3\xA4", 16376),
       "clkcol:= 30;\r\nflayout:=\"" + umlauts("\x84", 16376) +
           "\";\r\ncol1:= 33;\r\nmidx:= 0;\r\n",
       0},
      {"a comment of 32,750 characters", "; " + umlauts("\xC3\xA4", 32748),
       "clkcol:= 30;\r\ncol1:= 33;\r\nmidx:= 0;\r\n", 0},
      {"a comment of 32,751 characters", "; " + umlauts("\xC3\xA4", 32749), "clkcol:= 30;\r\n", 15},
      {"a line of 32,751 characters that matches nothing", "x" + umlauts("\xC3\xA4", 32750),
       "clkcol:= 30;\r\n", 15},
  };
  for (const auto& text : texts) {
    const std::string utf8 = "ClkCol 14,1\r\n" + text.line + "\r\nCol1 1,2\r\n";
    std::string cp437 = utf8;
    for (std::size_t at = cp437.find("\xC3\xA4"); at != std::string::npos;
         at = cp437.find("\xC3\xA4", at)) {
      cp437.replace(at, 2, "\x84");
    }
    const struct {
      const char* name;
      std::string config;
    } forms[] = {
        {"code page 437", cp437},
        {"UTF-8", utf8},
        {"UTF-8 decomposed", Decomposed(utf8)},
        {"UTF-16LE", Utf16(utf8, true)},
        {"UTF-16BE", Utf16(utf8, false)},
        {"UTF-16LE without a mark", Utf16WithoutMark(utf8, true)},
        {"UTF-16BE decomposed without a mark", Utf16WithoutMark(Decomposed(utf8), false)},
    };
    std::string first_error;
    for (const auto& form : forms) {
      ScratchDir dir;
      dir.Write("ZORVIK.CFG", form.config);
      const ToolResult result = RunTool(dir.path());
      EXPECT_EQ(result.exit_status, text.exit_status) << text.name << ", " << form.name;
      EXPECT_TRUE(dir.Read("ZVDAT.MH") == text.header) << text.name << ", " << form.name;
      if (&form == &forms[0]) first_error = result.error;
      EXPECT_EQ(result.error, first_error) << text.name << ", " << form.name;
    }
    if (text.exit_status == 15) {
      EXPECT_EQ(first_error,
                "zvsw: ZORVIK.CFG:2: die Zeile ist länger als 32.750 Bytes\n"
                "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 2, ohne midx.\n");
    }
  }
}

TEST(Encodings, Utf32IsRefused) {
  // Never an empty header with status 0: the run fails before the first
  // line and says how to save the file.
  const std::string utf32_le = std::string("\xFF\xFE\0\0", 4) + std::string("C\0\0\0", 4);
  const std::string utf32_be = std::string("\0\0\xFE\xFF", 4) + std::string("\0\0\0C", 4);
  for (const std::string& config : {utf32_le, utf32_be}) {
    ScratchDir dir;
    dir.Write("ZORVIK.CFG", config);
    const ToolResult result = RunTool(dir.path());
    EXPECT_EQ(result.exit_status, 65);
    EXPECT_EQ(dir.Read("ZVDAT.MH"), "");
    EXPECT_EQ(result.error,
              "zvsw: ZORVIK.CFG:1:1: die Datei ist in UTF-32 gespeichert; speichern Sie sie als "
              "UTF-8\n"
              "zvsw: ZVDAT.MH ist leer.\n");
  }
}

TEST(Encodings, ALetterWithAMarkTheCodePageLacksIsNamedWhole) {
  // "q" with a diaeresis: no character of code page 437. The same message
  // in UTF-8 and in UTF-16, the column that of the letter.
  const std::string utf8 = "ClkCol 14,1\r\nPseudo Zorvik,M\xC3\xBCller q\xCC\x88\r\n";
  for (const std::string& config : {utf8, Utf16(utf8, true), Utf16WithoutMark(utf8, false)}) {
    ScratchDir dir;
    dir.Write("ZORVIK.CFG", config);
    const ToolResult result = RunTool(dir.path());
    EXPECT_EQ(result.exit_status, 65);
    EXPECT_EQ(dir.Read("ZVDAT.MH"), "clkcol:= 30;\r\n");
    EXPECT_EQ(result.error,
              "zvsw: ZORVIK.CFG:2:22: das Zeichen „q\xCC\x88“ (U+0071 U+0308) gibt es in "
              "Codepage 437 nicht\n"
              "zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 2, ohne midx.\n");
  }
}

}  // namespace
}  // namespace zvsw::testing
