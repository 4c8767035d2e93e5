// The installed syntax file for nano, seen on a terminal: nano runs in a
// pseudo-terminal (xterm-256color) with that file as its only configuration,
// and the colours of the cells of every line are read back from the terminal
// emulator.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editors/installed_share.h"
#include "editors/syntax_cases.h"
#include "support/scratch_dir.h"
#include "terminal/pty_session.h"

namespace zvsw::testing {
namespace {

constexpr int kTabSize = 8;  // nano's default

// The colours nano gives each kind of character: keyword green, value
// magenta, comment cyan, no effect grey (light black), warning black on
// yellow, in the text palette's numbers (yellow is its 6).
Cell ColoursOf(char look) {
  switch (look) {
    case 'k':
      return {U' ', 2, kDefaultColour};
    case 'v':
      return {U' ', 5, kDefaultColour};
    case 'c':
      return {U' ', 3, kDefaultColour};
    case 'n':
      return {U' ', 8, kDefaultColour};
    case 'w':
      return {U' ', 0, 6};
  }
  return {U' ', kOtherColour, kOtherColour};
}

// What a cell shows of a line's character. A blank shows no foreground, so
// of a blank cell only whether it is marked (its background) counts.
char LookOf(const Cell& cell, char expected) {
  const bool blank = cell.glyph == U' ' || cell.glyph == U'\u00a0';
  if (blank && cell.background == ColoursOf('w').background) return 'w';
  if (blank) return expected == 'w' ? '?' : expected;
  for (char look : std::string("kvcnw")) {
    const Cell colours = ColoursOf(look);
    if (cell.foreground == colours.foreground && cell.background == colours.background) {
      return look;
    }
  }
  return '?';
}

// The line as nano shows it: a tab as blanks up to the next tab stop, a byte
// that is no UTF-8 as U+FFFD.
std::string Shown(const std::string& line) {
  std::string shown;
  int column = 0;
  for (std::string_view character : Characters(line)) {
    if (character == "\t") {
      do {
        shown += ' ';
      } while (++column % kTabSize != 0);
      continue;
    }
    if (character.size() == 1 && static_cast<unsigned char>(character[0]) >= 0x80) {
      AppendUtf8(shown, U'\ufffd');
    } else {
      shown += character;
    }
    ++column;
  }
  return shown;
}

class NanoSyntaxTest : public ::testing::Test {
 protected:
  // nano on the file in the scratch folder, in a terminal of `rows` rows.
  // Given --rcfile, it reads no other configuration and keeps no history.
  std::unique_ptr<PtySession> Nano(const std::string& name, int rows,
                                   const std::string& locale = "C.UTF-8") {
    SessionOptions options;
    options.program = "/usr/bin/env";
    options.arguments = {"-i",
                         "HOME=" + dir_.path().string(),
                         "TERM=xterm-256color",
                         "LC_ALL=" + locale,
                         ZVSW_NANO,
                         "--rcfile",
                         (InstalledShare() / "nano" / "zvsw.nanorc").string(),
                         name};
    options.working_directory = dir_.path();
    options.rows = rows;
    return std::make_unique<PtySession>(options);
  }

  // The row that shows the line, counted from 1; 0 when none does yet.
  static int RowOf(const PtySession& session, const std::string& shown) {
    for (int row = 1; row <= session.rows(); ++row) {
      if (session.RowText(row).starts_with(shown)) return row;
    }
    return 0;
  }

  // Opens the cases as one file and checks how every character looks.
  void ExpectLooks(const std::vector<SyntaxCase>& cases, const std::string& locale = "C.UTF-8") {
    dir_.Write("ZORVIK.CFG", FileOf(cases));
    const int rows = static_cast<int>(cases.size()) + 8;
    std::unique_ptr<PtySession> session = Nano("ZORVIK.CFG", rows, locale);
    // nano draws each line with its colours: once the last line shows, all do.
    int first = 0;
    ASSERT_TRUE(session->PumpUntil([&] {
      first = RowOf(*session, Shown(cases.front().line));
      return first > 0 && session->RowText(first + static_cast<int>(cases.size()) - 1)
                              .starts_with(Shown(cases.back().line));
    })) << session->ScreenText();
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const int row = first + static_cast<int>(i);
      std::string seen;
      int column = 1;
      std::size_t index = 0;
      for (std::string_view character : Characters(cases[i].line)) {
        const char expected = index < cases[i].look.size() ? cases[i].look[index] : '?';
        const int width = character == "\t" ? kTabSize - (column - 1) % kTabSize : 1;
        char look = LookOf(session->CellAt(row, column), expected);
        for (int cell = 1; cell < width; ++cell) {
          if (LookOf(session->CellAt(row, column + cell), expected) != look) look = '?';
        }
        seen += look;
        column += width;
        ++index;
      }
      EXPECT_EQ(seen, cases[i].look) << "line " << i + 1 << ": \"" << cases[i].line << "\"";
    }
  }

  ScratchDir dir_;
};

TEST_F(NanoSyntaxTest, ShowsWhichLinesTakeEffectInUtf8AndCodePage437) {
  std::vector<SyntaxCase> cases = Utf8Cases();
  for (SyntaxCase& c : Cp437Cases()) cases.push_back(c);
  ExpectLooks(cases);
}

TEST_F(NanoSyntaxTest, KnowsEveryKeywordInItsLetterCaseAtTheStartOfALine) {
  ExpectLooks(KeywordCases());
}

// In the C locale nano reads bytes, not UTF-8: the file's bytes above 0x7F
// must still make patterns it takes.
TEST_F(NanoSyntaxTest, WorksInTheCLocale) {
  ExpectLooks({{"; Farben", "cccccccc"},
               {"Body 3,19 ", "kkkkvvvvvw"},
               {"clkcol 14,1", "nnnnnnnnnnn"},
               {"HelpOnError On", "kkkkkkkkkkkwww"}},
              "C");
}

// Only ZORVIK.CFG, in any letter case, is taken for a configuration.
TEST_F(NanoSyntaxTest, TakesZorvikCfgInAnyLetterCaseAndNoOtherCfg) {
  const std::vector<std::pair<std::string, bool>> names = {
      {"ZORVIK.CFG", true}, {"zorvik.cfg", true},    {"Zorvik.Cfg", true},
      {"other.cfg", false}, {"myzorvik.cfg", false}, {"ZORVIK.CFG.bak", false},
  };
  for (const auto& [name, taken] : names) {
    dir_.Write(name, "Body 3,19\n");
    std::unique_ptr<PtySession> session = Nano(name, 10);
    int row = 0;
    ASSERT_TRUE(session->PumpUntil([&] { return (row = RowOf(*session, "Body 3,19")) > 0; }))
        << name << "\n"
        << session->ScreenText();
    EXPECT_EQ(session->CellAt(row, 1).foreground,
              taken ? ColoursOf('k').foreground : kDefaultColour)
        << name;
  }
}

}  // namespace
}  // namespace zvsw::testing
