// The built tool as a job of a shell in an 80x25 pseudo-terminal: stopped
// with Ctrl+Z and brought back, sent to the background or started there,
// resized, or with its screen output going away. Whatever befalls it, the run
// goes on, the screen is whole again as soon as the terminal can show it, one
// key ends the run with status 0 and the terminal gets its modes back. In the
// background the tool leaves the terminal alone and never stops for that;
// it stops only when it reads a key, as a shell expects.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

#include "support/scratch_dir.h"
#include "terminal/pty_session.h"
#include "terminal/screen_expectations.h"

namespace zvsw::testing {

namespace {

const std::string kFirstLine = "ClkCol 14,1\r\n";
const std::string kSecondLine = "Col1 1,2\r\n";
const std::string kFirstStatement = "clkcol:= 30;\r\n";
const std::string kCompleteHeader = "clkcol:= 30;\r\ncol1:= 33;\r\nmidx:= 0;\r\n";

bool Echoes(const PtySession& session) {
  return (session.TerminalModes().c_lflag & ECHO) != 0;
}

// Ctrl+Z on the keyboard. While the tool is stopped the terminal is the
// shell's: it echoes and prints in its own colours.
void Stop(PtySession& session) {
  session.Send("\x1a");
  ASSERT_TRUE(session.PumpUntil([&] { return session.Stopped(); })) << "Ctrl+Z stopped nothing";
  ASSERT_TRUE(session.BringShellToFront());
  EXPECT_TRUE(session.PumpUntil([&] { return session.PenColours() == kTerminalDefaultColours; }))
      << "the colours were not reset";
  EXPECT_TRUE(ModesRestored(session));
}

// `fg`: the shell gives the terminal to the tool and continues it.
void BringBack(PtySession& session) {
  ASSERT_TRUE(session.BringToolToFront());
  session.Signal(SIGCONT);
  ASSERT_TRUE(session.PumpUntil([&] { return !session.Stopped() && !Echoes(session); }))
      << "the tool did not take the terminal back";
}

// Ctrl+Z, then `fg`; the shell clears the terminal and prints its prompt
// in between.
void StopAndBringBack(PtySession& session) {
  ASSERT_NO_FATAL_FAILURE(Stop(session));
  session.Scribble("\x1b[H\x1b[2J$ fg\r\n");
  ASSERT_NO_FATAL_FAILURE(BringBack(session));
}

void WaitForThePanel(PtySession& session) {
  ASSERT_TRUE(ShowsScreenSoon(session, Draw({kTitleFrame, CompletionPanel()}),
                              kCursorAfterCompletionPanel));
}

void WriteAll(int fd, const std::string& bytes) {
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

struct Descriptor {
  ~Descriptor() { Close(); }
  void Close() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  int fd = -1;
};

// What befalls the tool, given its session and working directory, before
// the key that ends it.
using Befall = std::function<void(PtySession&, const ScratchDir&)>;

void StopDuringTheWait(PtySession& session, const ScratchDir&) {
  ASSERT_NO_FATAL_FAILURE(WaitForThePanel(session));
  ASSERT_NO_FATAL_FAILURE(StopAndBringBack(session));
}

// The configuration is a FIFO: the conversion waits for its lines. Returns
// once the first line is converted.
void OpenConfigurationFifo(PtySession& session, const ScratchDir& dir, Descriptor& fifo) {
  const std::string path = (dir / "ZORVIK.CFG").string();
  // Opening for writing succeeds once the tool has opened it for reading.
  ASSERT_TRUE(session.PumpUntil([&] {
    fifo.fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    return fifo.fd >= 0;
  })) << "the tool never opened the configuration";
  ASSERT_NO_FATAL_FAILURE(WriteAll(fifo.fd, kFirstLine));
  ASSERT_TRUE(session.PumpUntil([&] { return dir.Read("ZVDAT.MH") == kFirstStatement; }));
}

// Stopped while the conversion waits for its next line: brought back, it
// shows the screen again while it still waits, and goes on where it was.
void StopDuringTheConversion(PtySession& session, const ScratchDir& dir) {
  Descriptor fifo;
  ASSERT_NO_FATAL_FAILURE(OpenConfigurationFifo(session, dir, fifo));
  ASSERT_NO_FATAL_FAILURE(StopAndBringBack(session));
  EXPECT_TRUE(ShowsScreenSoon(session, Draw({kTitleFrame}), kCursorAfterTitleFrame))
      << "the screen did not come back during the conversion";
  WriteAll(fifo.fd, kSecondLine);
  fifo.Close();
}

// Ctrl+Z during a conversion, then `bg`: in the background the tool leaves
// the terminal to the shell and draws nothing, also once the conversion is
// done; reading a key there stops it (SIGTTIN) until `fg`.
void SentToTheBackground(PtySession& session, const ScratchDir& dir) {
  Descriptor fifo;
  ASSERT_NO_FATAL_FAILURE(OpenConfigurationFifo(session, dir, fifo));
  ASSERT_NO_FATAL_FAILURE(Stop(session));
  session.Scribble("\x1b[H\x1b[2J$ bg\r\n$ ");
  const std::size_t printed = session.Output().size();
  session.Signal(SIGCONT);
  ASSERT_TRUE(session.PumpUntil([&] { return !session.Stopped(); }));
  WriteAll(fifo.fd, kSecondLine);
  fifo.Close();
  ASSERT_TRUE(session.PumpUntil([&] {
    return dir.Read("ZVDAT.MH") == kCompleteHeader && session.Stopped();
  })) << "reading a key in the background did not stop the tool";
  EXPECT_EQ(session.Output().substr(printed), "") << "drew over the shell";
  EXPECT_TRUE(ModesRestored(session));
  ASSERT_NO_FATAL_FAILURE(BringBack(session));
}

// Ctrl+Z during the wait, `bg`, then `fg`. In the background the tool goes
// on waiting, stopped as soon as it reads; the shell reads the `fg` typed
// meanwhile. In front again, the tool has its modes, draws the screen again
// and waits: the read that was stopped finds nothing, which is no end of the
// input.
void BackgroundedAndBroughtBackDuringTheWait(PtySession& session, const ScratchDir&) {
  ASSERT_NO_FATAL_FAILURE(WaitForThePanel(session));
  ASSERT_NO_FATAL_FAILURE(Stop(session));
  session.Scribble("\x1b[H\x1b[2J$ bg\r\n$ ");
  const std::size_t printed = session.Output().size();
  const int stops = session.Stops();
  session.Signal(SIGCONT);
  ASSERT_TRUE(session.PumpUntil([&] { return session.Stops() > stops && session.Stopped(); }))
      << "waiting for a key in the background did not stop the tool";
  session.Send("fg\r");
  EXPECT_EQ(session.ShellReadsLine(), "fg\n");
  // The terminal's echo of the line, and nothing of the tool's.
  EXPECT_TRUE(session.PumpUntil([&] { return session.Output().size() >= printed + 4; }));
  EXPECT_EQ(session.Output().substr(printed), "fg\r\n") << "drew over the shell";
  ASSERT_NO_FATAL_FAILURE(BringBack(session));
}

// Started with `zvsw &`: the tool converts without drawing or touching the
// terminal, stops when it reads a key, and shows the screen once brought to
// the front.
void StartedInTheBackground(PtySession& session, const ScratchDir& dir) {
  ASSERT_TRUE(session.PumpUntil([&] {
    return dir.Read("ZVDAT.MH") == kCompleteHeader && session.Stopped();
  })) << "reading a key in the background did not stop the tool";
  EXPECT_EQ(session.Output(), "") << "drew over the shell";
  EXPECT_TRUE(ModesRestored(session));
  ASSERT_NO_FATAL_FAILURE(BringBack(session));
}

// A terminal window made smaller and larger again, which clears itself on
// each resize.
void ResizedSmallerAndBack(PtySession& session, const ScratchDir&) {
  ASSERT_NO_FATAL_FAILURE(WaitForThePanel(session));
  session.Resize(20, 60, /*clears=*/true);
  ASSERT_TRUE(ShowsScreenSoon(session, Draw({kTitleFrame, CompletionPanel()}),
                              kCursorAfterCompletionPanel));
  session.Resize(25, 80, /*clears=*/true);
}

// Drawn from the start on a terminal of 60x15: what does not fit is left
// out, without wrapping or scrolling, and shown once the window is enlarged.
void StartedSmallAndEnlarged(PtySession& session, const ScratchDir&) {
  // The cursor of row 19 is shown as near to it as the terminal allows.
  ASSERT_TRUE(ShowsScreenSoon(session, Draw({kTitleFrame, CompletionPanel()}), Position(15, 1)));
  session.Resize(25, 80, /*clears=*/true);
}

// SIGWINCH with the terminal as it was: drawn again over itself.
void ResizedToTheSameSize(PtySession& session, const ScratchDir&) {
  ASSERT_NO_FATAL_FAILURE(WaitForThePanel(session));
  const std::size_t printed = session.Output().size();
  session.Signal(SIGWINCH);
  ASSERT_TRUE(session.PumpUntil([&] { return session.Output().size() > printed; }))
      << "nothing drawn again";
}

// As `zvsw | head -c 5`.
void OutputReaderTakesFiveBytesAndGoes(PtySession& session, const ScratchDir&) {
  std::string taken;
  ASSERT_TRUE(session.PumpUntil([&] {
    pollfd ready{session.output_pipe(), POLLIN, 0};
    char byte;
    while (taken.size() < 5 && poll(&ready, 1, 0) > 0 && read(ready.fd, &byte, 1) == 1) {
      taken.push_back(byte);
    }
    return taken.size() == 5;
  }));
  session.CloseOutputPipe();
}

void OutputReaderGoneAtOnce(PtySession& session, const ScratchDir&) {
  session.CloseOutputPipe();
}

struct JobCase {
  const char* name;
  Befall befall;
  bool configuration_from_fifo = false;
  bool in_background = false;
  bool output_to_pipe = false;
  int rows = kRows;
  int columns = kColumns;
};

void PrintTo(const JobCase& job, std::ostream* out) {
  *out << job.name;
}

const JobCase kJobCases[] = {
    {.name = "StopDuringTheWait", .befall = StopDuringTheWait},
    {.name = "StopDuringTheConversion",
     .befall = StopDuringTheConversion,
     .configuration_from_fifo = true},
    {.name = "SentToTheBackground", .befall = SentToTheBackground, .configuration_from_fifo = true},
    {.name = "BackgroundedAndBroughtBackDuringTheWait",
     .befall = BackgroundedAndBroughtBackDuringTheWait},
    {.name = "StartedInTheBackground", .befall = StartedInTheBackground, .in_background = true},
    {.name = "ResizedSmallerAndBack", .befall = ResizedSmallerAndBack},
    {.name = "StartedSmallAndEnlarged",
     .befall = StartedSmallAndEnlarged,
     .rows = 15,
     .columns = 60},
    {.name = "ResizedToTheSameSize", .befall = ResizedToTheSameSize},
    {.name = "OutputReaderTakesFiveBytesAndGoes",
     .befall = OutputReaderTakesFiveBytesAndGoes,
     .output_to_pipe = true},
    {.name = "OutputReaderGoneAtOnce", .befall = OutputReaderGoneAtOnce, .output_to_pipe = true},
};

class JobTest : public ::testing::TestWithParam<JobCase> {
 protected:
  ScratchDir dir_;
};

TEST_P(JobTest, RunGoesOnAndEndsOnAKeyWithTheScreenWhole) {
  const JobCase& job = GetParam();
  if (job.configuration_from_fifo) {
    ASSERT_EQ(mkfifo((dir_ / "ZORVIK.CFG").c_str(), 0600), 0);
  } else {
    dir_.Write("ZORVIK.CFG", kFirstLine + kSecondLine);
  }
  SessionOptions options;
  options.working_directory = dir_.path();
  options.as_job = true;
  options.in_background = job.in_background;
  options.tostop = true;
  options.output_to_pipe = job.output_to_pipe;
  options.rows = job.rows;
  options.columns = job.columns;
  PtySession session(options);
  ASSERT_NO_FATAL_FAILURE(job.befall(session, dir_));

  const Screen expected = Draw({kTitleFrame, CompletionPanel()});
  if (!job.output_to_pipe) {
    EXPECT_TRUE(ShowsScreenSoon(session, expected, kCursorAfterCompletionPanel));
  }
  // Still waiting, whatever came before: the key is taken, and is the end.
  session.Send("k");
  const std::optional<ProcessEnd> end = session.WaitForExit();
  ASSERT_TRUE(end) << "still running";
  EXPECT_EQ(end->exit_status, 0) << "ended by signal " << end->signal;
  EXPECT_TRUE(ModesRestored(session));
  EXPECT_EQ(session.UnreadInput(), "") << "ended before the key";
  EXPECT_EQ(dir_.Read("ZVDAT.MH"), kCompleteHeader);
  if (!job.output_to_pipe) {
    EXPECT_TRUE(ShowsScreen(session, expected));
    EXPECT_EQ(session.Cursor(), kCursorAfterCompletedRun);
    EXPECT_EQ(session.PenColours(), kTerminalDefaultColours);
  }
}

// A run that fails in the background (`zvsw &` with a value that lacks its
// comma) ends with its status at once: it neither draws nor gives the
// terminal back, and nothing stops it, although the terminal stops a job in
// the background that writes to it or changes its modes. Its message is the
// one thing it writes: a failure nobody is told of would go unseen.
TEST(BackgroundJobTest, FailingRunEndsWithItsStatusAndIsNotStopped) {
  ScratchDir dir;
  dir.Write("ZORVIK.CFG", "Body 12\r\n");
  SessionOptions options;
  options.working_directory = dir.path();
  options.as_job = true;
  options.in_background = true;
  options.tostop = true;
  PtySession session(options);
  ASSERT_TRUE(session.PumpUntil(
      [&] { return session.WaitForExit(milliseconds(0)).has_value() || session.Stopped(); }));
  ASSERT_FALSE(session.Stopped()) << "the job was stopped";
  EXPECT_EQ(session.WaitForExit(milliseconds(0))->exit_status, 5);
  const std::string message =
      "zvsw: ZORVIK.CFG:1: Body braucht zwei durch ein Komma getrennte Werte; hier\r\n"
      "      steht \u201E12\u201C\r\nzvsw: ZVDAT.MH ist leer.\r\n";
  // The pseudo-terminal may still hold the message when the tool has ended.
  session.PumpUntil([&] { return session.Output().size() >= message.size(); });
  EXPECT_EQ(session.Output(), message) << "drew over the shell";
  EXPECT_TRUE(SameModes(session.StartModes(), session.TerminalModes()));
  EXPECT_EQ(dir.Read("ZVDAT.MH"), "");
}

INSTANTIATE_TEST_SUITE_P(Jobs, JobTest, ::testing::ValuesIn(kJobCases),
                         [](const ::testing::TestParamInfo<JobCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace zvsw::testing
