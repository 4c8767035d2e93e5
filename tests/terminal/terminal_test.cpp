// The built tool in an 80x25 pseudo-terminal: the screen it leaves, cell by
// cell with colours and cursor, the keys it takes and the terminal modes it
// gives back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "terminal/message_rows.h"
#include "terminal/pty_session.h"
#include "terminal/screen_expectations.h"

namespace zvsw::testing {
namespace {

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
  const Screen expected = Draw({kTitleFrame, CompletionPanel()});
  ASSERT_TRUE(ShowsScreenSoon(session, expected, kCursorAfterCompletionPanel));
  EXPECT_FALSE(session.WaitForExit(milliseconds(200))) << "ended without a key";

  session.Send("k");
  const std::optional<ProcessEnd> end = session.WaitForExit();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->exit_status, 0);
  // The screen stays as the tool left it, without the key echoed.
  EXPECT_TRUE(ShowsScreen(session, expected));
  EXPECT_EQ(session.Cursor(), kCursorAfterCompletionPanel);
  EXPECT_EQ(session.PenColours(), kTerminalDefaultColours);
  EXPECT_TRUE(SameModes(session.StartModes(), session.TerminalModes()));
  EXPECT_TRUE(dir_.Exists("ZVDAT.MH"));
}

TEST_F(TerminalTest, MissingConfigurationIsReportedAndWaitsForAKey) {
  PtySession session(Options());
  const Screen expected = Draw({kTitleFrame, kFileNotFoundPanel});
  ASSERT_TRUE(ShowsScreenSoon(session, expected, kCursorAfterFileNotFoundPanel));
  EXPECT_FALSE(session.WaitForExit(milliseconds(200))) << "ended without a key";

  session.Send("\r");
  const std::optional<ProcessEnd> end = session.WaitForExit();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->exit_status, 53);
  // After the key, the directory searched is named below the panel, which
  // stays as it was.
  const std::vector<std::u32string> message = {
      U"zvsw: ZORVIK.CFG fehlt im Verzeichnis " + Characters(dir_.path().string()),
      U"zvsw: ZVDAT.MH blieb unberührt."};
  EXPECT_TRUE(
      ShowsScreen(session, Draw({kTitleFrame, kFileNotFoundPanel, MessageRows(8, message)})));
  EXPECT_EQ(session.Cursor(), Position(RowAfterMessage(8, message), 1));
  EXPECT_EQ(session.PenColours(), kTerminalDefaultColours);
  EXPECT_TRUE(SameModes(session.StartModes(), session.TerminalModes()));
  EXPECT_FALSE(dir_.Exists("ZVDAT.MH"));
}

TEST_F(TerminalTest, FailureLeavesTheTitleFrameTellsBelowItAndDoesNotWait) {
  dir_.Write("ZORVIK.CFG", "ClkCol 14\r\n");
  PtySession session(Options());
  const std::optional<ProcessEnd> end = session.WaitForExit();
  ASSERT_TRUE(end) << "waited for a key";
  EXPECT_EQ(end->exit_status, 5);
  const std::vector<std::u32string> message = {
      U"zvsw: ZORVIK.CFG:1: ClkCol braucht Vorder- und Hintergrundfarbe, durch ein Komma "
      U"getrennt; hier steht „14“",
      U"zvsw: ZVDAT.MH ist leer."};
  EXPECT_TRUE(ShowsScreen(session, Draw({kTitleFrame, MessageRows(4, message)})));
  EXPECT_EQ(session.Cursor(), Position(RowAfterMessage(4, message), 1));
  EXPECT_EQ(session.PenColours(), kTerminalDefaultColours);
  EXPECT_TRUE(SameModes(session.StartModes(), session.TerminalModes()));
}

TEST_F(TerminalTest, HintsOfACompletedRunComeBelowThePanelAfterTheKey) {
  dir_.Write("ZORVIK.CFG", "ClkCol 14,1\r\nBdoy 3,20\r\n");
  PtySession session(Options());
  const Screen expected = Draw({kTitleFrame, CompletionPanel()});
  ASSERT_TRUE(ShowsScreenSoon(session, expected, kCursorAfterCompletionPanel));
  session.Send("k");
  const std::optional<ProcessEnd> end = session.WaitForExit();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->exit_status, 0);
  const std::vector<std::u32string> message = {
      U"zvsw: ZORVIK.CFG:2: Hinweis: „Bdoy“ ist kein Schlüsselwort; gemeint ist wohl „Body“. "
      U"Die Zeile bleibt ohne Wirkung."};
  EXPECT_TRUE(
      ShowsScreen(session, Draw({kTitleFrame, CompletionPanel(), MessageRows(20, message)})));
  EXPECT_EQ(session.Cursor(), Position(RowAfterMessage(20, message), 1));
  EXPECT_EQ(session.PenColours(), kTerminalDefaultColours);
  EXPECT_TRUE(SameModes(session.StartModes(), session.TerminalModes()));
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
  // after each line of the message.
  const std::string path = dir_.path().string();
  ASSERT_LE(path.size(), 40u) << "the first line of the message would wrap";
  EXPECT_EQ(session.ScreenText(),
            std::string(80, ' ') + "\n" + "    Kann die Datei ZORVIK.CFG nicht finden" +
                std::string(38, ' ') + "\n" +
                "    ZORVIK.CFG muss sich im selben Verzeichnis befinden, wie ZVSW.EXE." +
                std::string(10, ' ') + "\n" + "    [TASTE]" + std::string(69, ' ') + "\n" +
                "zvsw: ZORVIK.CFG fehlt im Verzeichnis " + path +
                std::string(42 - path.size(), ' ') + "\n" + "zvsw: ZVDAT.MH blieb unberührt." +
                std::string(49, ' ') + "\n" + std::string(80, ' ') + "\n");
  EXPECT_EQ(session.Cursor(), Position(7, 1));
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
