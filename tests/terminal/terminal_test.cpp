// The built tool in an 80x25 pseudo-terminal: the scenarios that every build
// passes (tool_in_terminal_test.cpp) with this build's tool, and the keys it
// takes, a terminal too short for its screen, input that is no terminal.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "terminal/message_rows.h"
#include "terminal/pty_session.h"
#include "terminal/screen_expectations.h"
#include "terminal/tool_in_terminal.h"

namespace zvsw::testing {
namespace {

const char kCompletingConfig[] = "; Farben\r\nClkCol 14,1\r\n";

const TerminalTool kThisBuildsTool = {
    .name = "Native",
    .options = [] { return SessionOptions(); },
    .key = "k",
    .timeout = kScreenTimeout,
    .still_waiting = milliseconds(200),
    .as_shown = [](Screen screen) { return screen; },
    .directory_name = [](const std::filesystem::path& path) { return path.string(); },
    .owns_terminal = true,
    .cursor_after_completed_run = kCursorAfterCompletedRun,
};

INSTANTIATE_TEST_SUITE_P(Scenarios, ToolInTerminalTest, ::testing::Values(kThisBuildsTool),
                         ToolName);

class TerminalTest : public ::testing::Test {
 protected:
  SessionOptions Options() const {
    SessionOptions options;
    options.working_directory = dir_.path();
    return options;
  }
  ScratchDir dir_;
};

TEST_F(TerminalTest, HintsOfACompletedRunComeBelowThePanelAfterTheKey) {
  dir_.Write("ZORVIK.CFG", "ClkCol 14,1\r\nBdoy 3,20\r\n");
  PtySession session(Options());
  const Screen expected = Draw({kTitleFrame, CompletionPanel()});
  ASSERT_TRUE(ShowsScreenSoon(session, expected, kCursorAfterCompletionPanel));
  session.Send("k");
  const std::optional<ProcessEnd> end = session.WaitForExit();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->exit_status, 0);
  // Wrapped at a blank, within 79 columns.
  const std::vector<std::u32string> message = {
      U"zvsw: ZORVIK.CFG:2: Hinweis: „Bdoy“ ist kein Schlüsselwort; gemeint ist wohl",
      U"      „Body“. Die Zeile bleibt ohne Wirkung."};
  EXPECT_TRUE(
      ShowsScreen(session, Draw({kTitleFrame, CompletionPanel(), MessageRows(20, message)})));
  EXPECT_EQ(session.Cursor(), Position(RowAfterMessage(20, message), 1));
  EXPECT_EQ(session.PenColours(), kTerminalDefaultColours);
  EXPECT_TRUE(SameModes(session.StartModes(), session.TerminalModes()));
}

// A narrower terminal: the hint is wrapped at blanks to one column less than
// its width, no word torn apart at its edge.
TEST_F(TerminalTest, HintsWrapAtBlanksToTheWidthOfTheTerminal) {
  dir_.Write("ZORVIK.CFG", "ClkCol 14,1\r\nBdoy 3,20\r\n");
  SessionOptions options = Options();
  options.columns = 50;
  PtySession session(options);
  const Screen expected = Draw({kTitleFrame, CompletionPanel()});
  ASSERT_TRUE(ShowsScreenSoon(session, expected, kCursorAfterCompletionPanel));
  session.Send("k");
  const std::optional<ProcessEnd> end = session.WaitForExit();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->exit_status, 0);
  const std::vector<std::u32string> message = {U"zvsw: ZORVIK.CFG:2: Hinweis: „Bdoy“ ist kein",
                                               U"      Schlüsselwort; gemeint ist wohl „Body“. Die",
                                               U"      Zeile bleibt ohne Wirkung."};
  EXPECT_TRUE(
      ShowsScreen(session, Draw({kTitleFrame, CompletionPanel(), MessageRows(20, message)})));
  EXPECT_EQ(session.Cursor(), Position(23, 1));
}

// After a completed run the shell's prompt begins at the start of the row
// below the panel, whose bottom border stays whole; ended by a key or by
// Ctrl+C, which after a complete header is a completed run as well.
TEST_F(TerminalTest, PromptAfterACompletedRunBeginsBelowThePanel) {
  for (const char* key : {"k", "\x03"}) {
    SCOPED_TRACE(key[0] == 'k' ? "key" : "Ctrl+C");
    ScratchDir dir;
    dir.Write("ZORVIK.CFG", kCompletingConfig);
    SessionOptions options = Options();
    options.working_directory = dir.path();
    PtySession session(options);
    ASSERT_TRUE(ShowsScreenSoon(session, Draw({kTitleFrame, CompletionPanel()}),
                                kCursorAfterCompletionPanel));
    session.Send(key);
    const std::optional<ProcessEnd> end = session.WaitForExit();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->exit_status, 0);
    session.Scribble("$ ");
    const std::vector<Paint> prompt = {{20, 1, kDefaultColour, kDefaultColour, U"$ "}};
    EXPECT_TRUE(ShowsScreen(session, Draw({kTitleFrame, CompletionPanel(), prompt})));
    EXPECT_EQ(session.Cursor(), Position(20, 3));
  }
}

// On a terminal of 19 rows the panel's bottom border is the last row: the
// rows scroll up by one, as for a message, so that the prompt begins below it.
TEST_F(TerminalTest, PromptOnATerminalWithNoRowBelowThePanelScrollsOneIn) {
  dir_.Write("ZORVIK.CFG", kCompletingConfig);
  SessionOptions options = Options();
  options.rows = 19;
  PtySession session(options);
  ASSERT_TRUE(ShowsScreenSoon(session, Draw({kTitleFrame, CompletionPanel()}),
                              kCursorAfterCompletionPanel));
  session.Send("k");
  const std::optional<ProcessEnd> end = session.WaitForExit();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->exit_status, 0);
  session.Pump();  // all the tool wrote before it ended
  EXPECT_EQ(session.ScreenText(), RowsText(Draw({kTitleFrame, CompletionPanel()}), 2, 19) +
                                      std::string(kColumns, ' ') + "\n");
  // In the terminal's own colours, not in those of the panel's last text.
  EXPECT_EQ(session.CellAt(19, 40), Cell{});
  EXPECT_EQ(session.Cursor(), Position(19, 1));
}

// On a terminal with no row below the panel the rows scroll up, so that the
// message covers none of its cells.
TEST_F(TerminalTest, MessageOnATerminalTooShortForItScrollsTheScreenUp) {
  SessionOptions options = Options();
  options.rows = 7;
  PtySession session(options);
  ASSERT_TRUE(session.WaitForText("[TASTE]")) << session.ScreenText();
  session.Send("\r");
  const std::optional<ProcessEnd> end = session.WaitForExit();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->exit_status, 53);
  // Three lines have scrolled off: the line feed that makes room, and one
  // after each line of the message. Rows 4-7 of the screen are left, the
  // message and a blank row below them.
  const std::string path = dir_.path().string();
  ASSERT_LE(path.size(), 40u) << "the first line of the message would wrap";
  const std::vector<std::u32string> message = {
      U"zvsw: ZORVIK.CFG fehlt im Verzeichnis " + Characters(path),
      U"zvsw: ZVDAT.MH blieb unberührt."};
  EXPECT_EQ(session.ScreenText(), RowsText(Draw({kTitleFrame, kFileNotFoundPanel}), 4, 7) +
                                      RowsText(Draw({MessageRows(1, message)}), 1, 3));
  EXPECT_EQ(session.Cursor(), Position(7, 1));
  EXPECT_TRUE(SameModes(session.StartModes(), session.TerminalModes()));
}

// One key event ends the wait after a completed run; what follows it stays
// for the shell. (Ctrl+C and a key after a missing configuration are among
// the scenarios of every build.)
struct KeyCase {
  const char* name;
  std::string typed;
  std::string left;
};

void PrintTo(const KeyCase& key, std::ostream* out) {
  *out << key.name;
}

class KeyTest : public TerminalTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTest, EndsTheWaitAndLeavesTheRestInTheInput) {
  const KeyCase& key = GetParam();
  dir_.Write("ZORVIK.CFG", kCompletingConfig);
  PtySession session(Options());
  ASSERT_TRUE(session.WaitForText("[TASTE]")) << session.ScreenText();
  session.Send(key.typed);
  const std::optional<ProcessEnd> end = session.WaitForExit();
  ASSERT_TRUE(end) << "still waiting";
  EXPECT_EQ(end->exit_status, 0);
  EXPECT_TRUE(SameModes(session.StartModes(), session.TerminalModes()));
  EXPECT_EQ(session.UnreadInput(), key.left);
  // Nothing typed shows on the screen.
  EXPECT_TRUE(ShowsScreen(session, Draw({kTitleFrame, CompletionPanel()})));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTest,
    ::testing::Values(KeyCase{"FunctionKey", "\x1b[15~", ""},
                      KeyCase{"CursorKeyThenAnother", "\x1b[A\x1b[B", "\x1b[B"},
                      KeyCase{"LinuxConsoleFunctionKey", "\x1b[[A", ""},
                      KeyCase{"ApplicationModeKey", "\x1bOPq", "q"},
                      KeyCase{"EscapeAlone", "\x1b", ""}, KeyCase{"Umlaut", "\xc3\xbcz", "z"},
                      KeyCase{"TwoLetters", "xy", "y"}, KeyCase{"Enter", "\r", ""}),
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
