// zvsw.exe under wine in an 80x25 pseudo-terminal: wine's console host turns
// the console buffer into terminal output, which the terminal harness reads
// back cell by cell. The screens, keys and exit statuses must be those of
// the POSIX build. A second group compares zvsw.exe's redirected output with
// the POSIX build's, byte for byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "terminal/message_rows.h"
#include "terminal/pty_session.h"
#include "terminal/screen_expectations.h"
#include "windows/wine_programs.h"

namespace zvsw::testing {
namespace {

const char kCompletingConfig[] = "; Farben\r\nClkCol 14,1\r\n";
const char kCompleteHeader[] = "clkcol:= 30;\r\nmidx:= 0;\r\n";
const char kF5[] = "\x1b[15~";

// Wine's console host draws the console's default attribute, light grey (7)
// on black (0), in the terminal's own default colours; every other pair as
// palette colours.
Screen AsWineDrawsIt(Screen screen) {
  for (auto& row : screen) {
    for (GoldenCell& cell : row) {
      if (cell.foreground == 7 && cell.background == 0) {
        cell.foreground = kDefaultColour;
        cell.background = kDefaultColour;
      }
    }
  }
  return screen;
}

class WineTerminalTest : public ::testing::Test {
 protected:
  SessionOptions Options() const {
    SessionOptions options;
    options.program = WineCommand();
    options.arguments = {WindowsTool()};
    options.working_directory = dir_.path();
    return options;
  }
  ScratchDir dir_;
};

// Wine starts slowly, the first time in a new prefix above all.
constexpr milliseconds kWineTimeout{60000};

TEST_F(WineTerminalTest, CompletedRunShowsThePanelAndEndsWithF5) {
  dir_.Write("ZORVIK.CFG", kCompletingConfig);
  PtySession session(Options());
  // Wine's console host draws the console's cells on the terminal in its own time.
  const Screen expected = AsWineDrawsIt(Draw({kTitleFrame, CompletionPanel()}));
  ASSERT_TRUE(ShowsScreenSoon(session, expected, kCursorAfterCompletionPanel, kWineTimeout));
  EXPECT_FALSE(session.WaitForExit(milliseconds(500))) << "ended without a key";

  session.Send(kF5);
  const std::optional<ProcessEnd> end = session.WaitForExit(kWineTimeout);
  ASSERT_TRUE(end) << "F5 did not end the wait";
  EXPECT_EQ(end->exit_status, 0);
  EXPECT_TRUE(ShowsScreen(session, expected));
  EXPECT_EQ(session.Cursor(), kCursorAfterCompletionPanel);
  EXPECT_EQ(dir_.Read("ZVDAT.MH"), kCompleteHeader);
}

TEST_F(WineTerminalTest, MissingConfigurationShowsThePanelAndEnds53) {
  PtySession session(Options());
  const Screen expected = AsWineDrawsIt(Draw({kTitleFrame, kFileNotFoundPanel}));
  ASSERT_TRUE(ShowsScreenSoon(session, expected, kCursorAfterFileNotFoundPanel, kWineTimeout));
  EXPECT_FALSE(session.WaitForExit(milliseconds(500))) << "ended without a key";

  session.Send(kF5);
  const std::optional<ProcessEnd> end = session.WaitForExit(kWineTimeout);
  ASSERT_TRUE(end) << "F5 did not end the wait";
  EXPECT_EQ(end->exit_status, 53);
  // Below the panel, the directory searched, as Windows names it.
  std::string directory = "Z:" + dir_.path().string();
  std::replace(directory.begin(), directory.end(), '/', '\\');
  const std::vector<std::u32string> message = {
      U"zvsw: ZORVIK.CFG fehlt im Verzeichnis " + Characters(directory),
      U"zvsw: ZVDAT.MH blieb unberührt."};
  EXPECT_TRUE(ShowsScreen(
      session, AsWineDrawsIt(Draw({kTitleFrame, kFileNotFoundPanel, MessageRows(8, message)}))));
  EXPECT_EQ(session.Cursor(), Position(RowAfterMessage(8, message), 1));
  EXPECT_FALSE(dir_.Exists("ZVDAT.MH"));
}

TEST_F(WineTerminalTest, FailureLeavesTheTitleFrameTellsBelowItAndDoesNotWait) {
  dir_.Write("ZORVIK.CFG", "ClkCol 14\r\n");
  PtySession session(Options());
  const std::optional<ProcessEnd> end = session.WaitForExit(kWineTimeout);
  ASSERT_TRUE(end) << "waited for a key";
  EXPECT_EQ(end->exit_status, 5);
  const std::vector<std::u32string> message = {
      U"zvsw: ZORVIK.CFG:1: ClkCol braucht Vorder- und Hintergrundfarbe, durch ein Komma "
      U"getrennt; hier steht „14“",
      U"zvsw: ZVDAT.MH ist leer."};
  EXPECT_TRUE(ShowsScreenSoon(session, AsWineDrawsIt(Draw({kTitleFrame, MessageRows(4, message)})),
                              Position(RowAfterMessage(4, message), 1), kWineTimeout));
}

// Ctrl+C during the wait: after a complete header the run has succeeded;
// before it, the break ends the run as a break.
TEST_F(WineTerminalTest, CtrlCEndsTheWait) {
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
    ASSERT_TRUE(session.WaitForText("[TASTE]", kWineTimeout)) << session.ScreenText();
    session.Send("\x03");
    const std::optional<ProcessEnd> end = session.WaitForExit(kWineTimeout);
    ASSERT_TRUE(end) << "Ctrl+C did not end the wait";
    EXPECT_EQ(end->exit_status, c.exit_status);
    EXPECT_EQ(dir.Read("ZVDAT.MH"), c.with_config ? kCompleteHeader : "<missing>");
  }
}

// Ctrl+C while the run waits for its configuration: a FIFO that holds one
// line and whose writer stalls. (Wine opens a FIFO without waiting for a
// writer, and one without a writer reads as empty, so only a read can be
// made to wait here.) The break cancels the read: 130, with the statement
// of the line whole in the header and no count statement.
TEST_F(WineTerminalTest, CtrlCEndsARunWaitingForItsConfiguration) {
  ASSERT_EQ(mkfifo((dir_ / "ZORVIK.CFG").c_str(), 0600), 0);
  // The test holds the FIFO open for writing (and reading, so that the open
  // does not wait): the tool's read waits after the line.
  const int writer = open((dir_ / "ZORVIK.CFG").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  const std::string line = "ClkCol 14,1\r\n";
  ASSERT_EQ(write(writer, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  PtySession session(Options());
  ASSERT_TRUE(
      session.PumpUntil([&] { return dir_.Read("ZVDAT.MH") == "clkcol:= 30;\r\n"; }, kWineTimeout))
      << "the line was not converted";
  EXPECT_TRUE(ShowsScreenSoon(session, AsWineDrawsIt(Draw({kTitleFrame})), kCursorAfterTitleFrame,
                              kWineTimeout));
  session.Send("\x03");
  const std::optional<ProcessEnd> end = session.WaitForExit(kWineTimeout);
  close(writer);
  ASSERT_TRUE(end) << "Ctrl+C did not end the run";
  EXPECT_EQ(end->exit_status, 130);
  EXPECT_EQ(dir_.Read("ZVDAT.MH"), "clkcol:= 30;\r\n");
}

}  // namespace
}  // namespace zvsw::testing
