// The built tool in an 80x25 pseudo-terminal: the screen it leaves, cell by
// cell with colours and cursor, the keys it takes and the terminal modes it
// gives back.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "terminal/pty_session.h"

namespace zvsw::testing {
namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;

// Text put on the screen at a place in one colour.
struct Paint {
  int row;
  int column;
  int foreground;
  int background;
  std::u32string text;
};

using Screen = std::array<std::array<Cell, kColumns>, kRows>;

// A screen cleared in light grey on black with the paints on it in order.
Screen Draw(const std::vector<std::vector<Paint>>& layers) {
  Screen screen;
  for (auto& row : screen) row.fill(Cell{U' ', 7, 0});
  for (const auto& layer : layers) {
    for (const Paint& paint : layer) {
      for (std::size_t i = 0; i < paint.text.size(); ++i) {
        screen[paint.row - 1][paint.column - 1 + i] =
            Cell{paint.text[i], paint.foreground, paint.background};
      }
    }
  }
  return screen;
}

std::u32string Line(char32_t left, char32_t fill, char32_t right) {
  return left + std::u32string(76, fill) + right;
}

const std::vector<Paint> kTitleFrame = {
    {1, 2, 14, 1, Line(U'╔', U'═', U'╗')},
    {2, 2, 14, 1, U"║ Zorvik - Setwright V.2.0" + std::u32string(51, U' ') + U"║"},
    {3, 2, 14, 1, Line(U'╚', U'═', U'╝')},
};

std::vector<Paint> CompletionPanel() {
  std::vector<Paint> panel = {{7, 2, 15, 1, Line(U'┌', U'─', U'┐')}};
  for (int row = 8; row <= 18; ++row) panel.push_back({row, 2, 15, 1, Line(U'│', U' ', U'│')});
  panel.push_back({19, 2, 15, 1, Line(U'└', U'─', U'┘')});
  const std::vector<Paint> texts = {
      {8, 8, 14, 1, U"Achtung!"},
      {10, 8, 11, 1, U"Es wurde eben die Headerdatei"},
      {10, 37, 10, 1, U" ZVDAT.MH"},
      {10, 46, 11, 1, U" erstellt."},
      {11, 8, 11, 1, U"Starte jetzt den MEX-Compiler folgendermaßen:"},
      {13, 8, 11, 1, U"Für OS/2:   "},
      {13, 20, 14, 1, U"D:\\PFAD\\MEXP.EXE ZORVIK.MEX"},
      {14, 8, 11, 1, U"Für DOS:    "},
      {14, 20, 14, 1, U"D:\\PFAD\\MEX.EXE  ZORVIK.MEX"},
      {16, 8, 11, 1, U"Good luck!"},
      {18, 70, 12, 1, U"[TASTE]"},
  };
  panel.insert(panel.end(), texts.begin(), texts.end());
  return panel;
}

const std::vector<Paint> kFileNotFoundPanel = {
    {5, 5, 12, 0, U"Kann die Datei ZORVIK.CFG nicht finden"},
    {6, 5, 12, 0, U"ZORVIK.CFG muss sich im selben Verzeichnis befinden, wie ZVSW.EXE."},
    {7, 5, 12, 0, U"[TASTE]"},
};

std::string Describe(const Cell& cell) {
  std::ostringstream text;
  text << "U+" << std::hex << std::uppercase << static_cast<unsigned>(cell.glyph) << std::dec << " "
       << cell.foreground << " on " << cell.background;
  return text.str();
}

// Compares every cell and lists the first differences.
::testing::AssertionResult ShowsScreen(const PtySession& session, const Screen& expected) {
  std::ostringstream differences;
  int count = 0;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& want = expected[row - 1][column - 1];
      const Cell seen = session.CellAt(row, column);
      if (seen == want) continue;
      if (++count <= 20) {
        differences << "\n  row " << row << " column " << column << ": expected " << Describe(want)
                    << ", seen " << Describe(seen);
      }
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << count << " cells differ:" << differences.str() << "\nscreen:\n"
         << session.ScreenText();
}

::testing::AssertionResult SameModes(const termios& expected, const termios& seen) {
  if (expected.c_iflag == seen.c_iflag && expected.c_oflag == seen.c_oflag &&
      expected.c_cflag == seen.c_cflag && expected.c_lflag == seen.c_lflag &&
      std::equal(std::begin(expected.c_cc), std::end(expected.c_cc), std::begin(seen.c_cc))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << std::hex << "lflag expected " << expected.c_lflag << " seen " << seen.c_lflag
         << ", iflag expected " << expected.c_iflag << " seen " << seen.c_iflag;
}

using Position = std::pair<int, int>;

// After the tool, text is printed in the terminal's own colours again.
const std::pair<int, int> kTerminalDefaultColours = {kDefaultColour, kDefaultColour};

const char kCompletingConfig[] = "; Farben\r\nClkCol 14,1\r\n";

class TerminalTest : public ::testing::Test {
 protected:
  SessionOptions Options() const {
    SessionOptions options;
    options.working_directory = dir_.path();
    return options;
  }
  ScratchDir dir_;
};

TEST_F(TerminalTest, CompletedRunShowsThePanelAndEndsWithAKey) {
  dir_.Write("ZORVIK.CFG", kCompletingConfig);
  PtySession session(Options());
  ASSERT_TRUE(session.WaitForText("[TASTE]")) << session.ScreenText();
  const Screen expected = Draw({kTitleFrame, CompletionPanel()});
  EXPECT_TRUE(ShowsScreen(session, expected));
  EXPECT_EQ(session.Cursor(), Position(19, 1));
  EXPECT_FALSE(session.WaitForExit(milliseconds(200))) << "ended without a key";

  session.Send("k");
  const std::optional<ProcessEnd> end = session.WaitForExit();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->exit_status, 0);
  // The screen stays as the tool left it, without the key echoed.
  EXPECT_TRUE(ShowsScreen(session, expected));
  EXPECT_EQ(session.Cursor(), Position(19, 1));
  EXPECT_EQ(session.PenColours(), kTerminalDefaultColours);
  EXPECT_TRUE(SameModes(session.StartModes(), session.TerminalModes()));
  EXPECT_TRUE(dir_.Exists("ZVDAT.MH"));
}

TEST_F(TerminalTest, MissingConfigurationIsReportedAndWaitsForAKey) {
  PtySession session(Options());
  ASSERT_TRUE(session.WaitForText("[TASTE]")) << session.ScreenText();
  const Screen expected = Draw({kTitleFrame, kFileNotFoundPanel});
  EXPECT_TRUE(ShowsScreen(session, expected));
  EXPECT_EQ(session.Cursor(), Position(8, 1));
  EXPECT_FALSE(session.WaitForExit(milliseconds(200))) << "ended without a key";

  session.Send("\r");
  const std::optional<ProcessEnd> end = session.WaitForExit();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->exit_status, 53);
  EXPECT_TRUE(ShowsScreen(session, expected));
  EXPECT_EQ(session.PenColours(), kTerminalDefaultColours);
  EXPECT_TRUE(SameModes(session.StartModes(), session.TerminalModes()));
  EXPECT_FALSE(dir_.Exists("ZVDAT.MH"));
}

TEST_F(TerminalTest, SilentFailureLeavesTheTitleFrameAndDoesNotWait) {
  dir_.Write("ZORVIK.CFG", "ClkCol 14\r\n");
  PtySession session(Options());
  const std::optional<ProcessEnd> end = session.WaitForExit();
  ASSERT_TRUE(end) << "waited for a key";
  EXPECT_EQ(end->exit_status, 5);
  EXPECT_TRUE(ShowsScreen(session, Draw({kTitleFrame})));
  EXPECT_EQ(session.Cursor(), Position(4, 1));
  EXPECT_EQ(session.PenColours(), kTerminalDefaultColours);
  EXPECT_TRUE(SameModes(session.StartModes(), session.TerminalModes()));
}

// One key event ends the wait; what follows it stays for the shell.
struct KeyCase {
  const char* name;
  bool with_config;
  std::string typed;
  std::string left;
  int exit_status;
};

void PrintTo(const KeyCase& key, std::ostream* out) {
  *out << key.name;
}

class KeyTest : public TerminalTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTest, EndsTheWaitAndLeavesTheRestInTheInput) {
  const KeyCase& key = GetParam();
  if (key.with_config) dir_.Write("ZORVIK.CFG", kCompletingConfig);
  PtySession session(Options());
  ASSERT_TRUE(session.WaitForText("[TASTE]")) << session.ScreenText();
  session.Send(key.typed);
  const std::optional<ProcessEnd> end = session.WaitForExit();
  ASSERT_TRUE(end) << "still waiting";
  EXPECT_EQ(end->exit_status, key.exit_status);
  EXPECT_TRUE(SameModes(session.StartModes(), session.TerminalModes()));
  EXPECT_EQ(session.UnreadInput(), key.left);
  // Nothing typed shows on the screen.
  EXPECT_TRUE(ShowsScreen(session, key.with_config ? Draw({kTitleFrame, CompletionPanel()})
                                                   : Draw({kTitleFrame, kFileNotFoundPanel})));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTest,
    ::testing::Values(KeyCase{"FunctionKey", true, "\x1b[15~", "", 0},
                      KeyCase{"CursorKeyThenAnother", true, "\x1b[A\x1b[B", "\x1b[B", 0},
                      KeyCase{"LinuxConsoleFunctionKey", true, "\x1b[[A", "", 0},
                      KeyCase{"ApplicationModeKey", true, "\x1bOPq", "q", 0},
                      KeyCase{"EscapeAlone", true, "\x1b", "", 0},
                      KeyCase{"Umlaut", true, "\xc3\xbcz", "z", 0},
                      KeyCase{"TwoLetters", true, "xy", "y", 0},
                      KeyCase{"BreakAfterCompletion", true, "\x03", "", 0},
                      KeyCase{"BreakBeforeCompletion", false, "\x03", "", 130}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

TEST_F(TerminalTest, KeyTypedBeforeTheStartEndsTheWait) {
  dir_.Write("ZORVIK.CFG", kCompletingConfig);
  PtySession session(Options());
  session.Send("k");
  const std::optional<ProcessEnd> end = session.WaitForExit();
  ASSERT_TRUE(end) << "the key typed early was lost";
  EXPECT_EQ(end->exit_status, 0);
  EXPECT_TRUE(ShowsScreen(session, Draw({kTitleFrame, CompletionPanel()})));
  EXPECT_EQ(session.UnreadInput(), "");
}

TEST_F(TerminalTest, WithoutKeyboardInputTheRunEndsAfterThePanel) {
  dir_.Write("ZORVIK.CFG", kCompletingConfig);
  SessionOptions options = Options();
  options.input_from_terminal = false;
  PtySession session(options);
  const std::optional<ProcessEnd> end = session.WaitForExit();
  ASSERT_TRUE(end) << "waited for input that cannot come";
  EXPECT_EQ(end->exit_status, 0);
  EXPECT_TRUE(ShowsScreen(session, Draw({kTitleFrame, CompletionPanel()})));
}

}  // namespace
}  // namespace zvsw::testing
