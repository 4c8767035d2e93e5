// The scenarios that every build of the tool passes in an 80x25
// pseudo-terminal, with the build's tool as the parameter (see
// tool_in_terminal.h): the screen left cell by cell with the cursor, the key
// that ends the wait, the message below the screen, the terminal given back
// in its modes and colours, and Ctrl+C.
#include "terminal/tool_in_terminal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "terminal/message_rows.h"

namespace zvsw::testing {
namespace {

const char kCompletingConfig[] = "; Farben\r\nClkCol 14,1\r\n";
const char kCompleteHeader[] = "clkcol:= 30;\r\nmidx:= 0;\r\n";

// The terminal is as before the tool: its modes, and text in its own colours.
::testing::AssertionResult TerminalGivenBack(const PtySession& session) {
  if (session.PenColours() != kTerminalDefaultColours) {
    return ::testing::AssertionFailure() << "text would be printed in colours of the tool";
  }
  return ModesRestored(session);
}

TEST_P(ToolInTerminalTest, CompletedRunShowsThePanelAndEndsWithAKey) {
  const TerminalTool& tool = GetParam();
  dir_.Write("ZORVIK.CFG", kCompletingConfig);
  PtySession session(Options());
  const Screen expected = tool.as_shown(Draw({kTitleFrame, CompletionPanel()}));
  ASSERT_TRUE(ShowsScreenSoon(session, expected, kCursorAfterCompletionPanel, tool.timeout));
  EXPECT_FALSE(session.WaitForExit(tool.still_waiting)) << "ended without a key";

  session.Send(tool.key);
  const std::optional<ProcessEnd> end = session.WaitForExit(tool.timeout);
  ASSERT_TRUE(end) << "the key did not end the wait";
  EXPECT_EQ(end->exit_status, 0);
  // The screen stays as the tool left it, without the key echoed.
  EXPECT_TRUE(ShowsScreen(session, expected));
  EXPECT_EQ(session.Cursor(), tool.cursor_after_completed_run);
  if (tool.owns_terminal) {
    EXPECT_TRUE(TerminalGivenBack(session));
  }
  EXPECT_EQ(dir_.Read("ZVDAT.MH"), kCompleteHeader);
}

TEST_P(ToolInTerminalTest, MissingConfigurationIsReportedAndWaitsForAKey) {
  const TerminalTool& tool = GetParam();
  PtySession session(Options());
  const Screen expected = tool.as_shown(Draw({kTitleFrame, kFileNotFoundPanel}));
  ASSERT_TRUE(ShowsScreenSoon(session, expected, kCursorAfterFileNotFoundPanel, tool.timeout));
  EXPECT_FALSE(session.WaitForExit(tool.still_waiting)) << "ended without a key";

  session.Send(tool.key);
  const std::optional<ProcessEnd> end = session.WaitForExit(tool.timeout);
  ASSERT_TRUE(end) << "the key did not end the wait";
  EXPECT_EQ(end->exit_status, 53);
  // After the key, the directory searched is named below the panel, which
  // stays as it was.
  std::vector<std::u32string> message = EndingInAWord(U"zvsw: ZORVIK.CFG fehlt im Verzeichnis",
                                                      Characters(tool.directory_name(dir_.path())));
  message.push_back(U"zvsw: ZVDAT.MH blieb unberührt.");
  EXPECT_TRUE(ShowsScreen(
      session, tool.as_shown(Draw({kTitleFrame, kFileNotFoundPanel, MessageRows(8, message)}))));
  EXPECT_EQ(session.Cursor(), Position(RowAfterMessage(8, message), 1));
  if (tool.owns_terminal) {
    EXPECT_TRUE(TerminalGivenBack(session));
  }
  EXPECT_FALSE(dir_.Exists("ZVDAT.MH"));
}

TEST_P(ToolInTerminalTest, FailureLeavesTheTitleFrameTellsBelowItAndDoesNotWait) {
  const TerminalTool& tool = GetParam();
  dir_.Write("ZORVIK.CFG", "ClkCol 14\r\n");
  PtySession session(Options());
  const std::optional<ProcessEnd> end = session.WaitForExit(tool.timeout);
  ASSERT_TRUE(end) << "waited for a key";
  EXPECT_EQ(end->exit_status, 5);
  // The first line is wrapped at a blank, within 79 columns.
  const std::vector<std::u32string> message = {
      U"zvsw: ZORVIK.CFG:1: ClkCol braucht Vorder- und Hintergrundfarbe, durch ein",
      U"      Komma getrennt; hier steht „14“", U"zvsw: ZVDAT.MH ist leer."};
  // What the tool wrote may still be on its way to the terminal.
  EXPECT_TRUE(ShowsScreenSoon(session, tool.as_shown(Draw({kTitleFrame, MessageRows(4, message)})),
                              Position(RowAfterMessage(4, message), 1), tool.timeout));
  if (tool.owns_terminal) {
    EXPECT_TRUE(TerminalGivenBack(session));
  }
}

// Ctrl+C during the wait: after a complete header the run has succeeded;
// before it, the break ends the run as a break.
TEST_P(ToolInTerminalTest, CtrlCEndsTheWait) {
  const TerminalTool& tool = GetParam();
  struct Case {
    bool with_config;
    int exit_status;
  };
  for (const Case& c : {Case{true, 0}, Case{false, 130}}) {
    SCOPED_TRACE(c.with_config ? "completed run" : "missing configuration");
    ScratchDir dir;
    if (c.with_config) dir.Write("ZORVIK.CFG", kCompletingConfig);
    SessionOptions options = Options();
    options.working_directory = dir.path();
    PtySession session(options);
    ASSERT_TRUE(session.WaitForText("[TASTE]", tool.timeout)) << session.ScreenText();
    session.Send("\x03");
    const std::optional<ProcessEnd> end = session.WaitForExit(tool.timeout);
    ASSERT_TRUE(end) << "Ctrl+C did not end the wait";
    EXPECT_EQ(end->exit_status, c.exit_status);
    EXPECT_EQ(dir.Read("ZVDAT.MH"), c.with_config ? kCompleteHeader : "<missing>");
    if (tool.owns_terminal) {
      // The panel stays, with nothing below it.
      EXPECT_TRUE(ShowsScreen(session, c.with_config ? Draw({kTitleFrame, CompletionPanel()})
                                                     : Draw({kTitleFrame, kFileNotFoundPanel})));
      EXPECT_TRUE(TerminalGivenBack(session));
    }
  }
}

// Ctrl+C while the run waits for its configuration: a FIFO that holds one
// line and whose writer stalls. (The test holds the FIFO open for reading as
// well, so that neither its open nor the tool's waits; wine opens a FIFO
// without waiting for a writer anyway, and reads one without a writer as
// empty.) The break cancels the read: 130, with the statement of the line
// whole in the header and no count statement, and the title frame as it was.
TEST_P(ToolInTerminalTest, CtrlCEndsARunWaitingForItsConfiguration) {
  const TerminalTool& tool = GetParam();
  ASSERT_EQ(mkfifo((dir_ / "ZORVIK.CFG").c_str(), 0600), 0);
  const int writer = open((dir_ / "ZORVIK.CFG").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  const std::string line = "ClkCol 14,1\r\n";
  ASSERT_EQ(write(writer, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  PtySession session(Options());
  ASSERT_TRUE(
      session.PumpUntil([&] { return dir_.Read("ZVDAT.MH") == "clkcol:= 30;\r\n"; }, tool.timeout))
      << "the line was not converted";
  const Screen expected = tool.as_shown(Draw({kTitleFrame}));
  EXPECT_TRUE(ShowsScreenSoon(session, expected, kCursorAfterTitleFrame, tool.timeout));
  session.Send("\x03");
  const std::optional<ProcessEnd> end = session.WaitForExit(tool.timeout);
  close(writer);
  ASSERT_TRUE(end) << "Ctrl+C did not end the run";
  EXPECT_EQ(end->exit_status, 130) << "ended by signal " << end->signal;
  EXPECT_EQ(dir_.Read("ZVDAT.MH"), "clkcol:= 30;\r\n");
  if (tool.owns_terminal) {
    EXPECT_TRUE(ShowsScreen(session, expected));
    EXPECT_EQ(session.Cursor(), kCursorAfterTitleFrame);
    EXPECT_TRUE(TerminalGivenBack(session));
  }
}

}  // namespace
}  // namespace zvsw::testing
