// The built tool as a job of a shell in an 80x25 pseudo-terminal: stopped
// with Ctrl+Z and brought back, sent to the background, resized, or with its
// screen output going away. Whatever befalls it, the run goes on, the screen
// is whole again as soon as the terminal can show it, one key ends the run
// with status 0 and the terminal gets its modes back.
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

// Ctrl+Z on the keyboard, then `fg`. While the tool is stopped the terminal
// is the shell's: it echoes and prints in its own colours, and the shell
// clears it and prints its prompt.
void StopAndBringBack(PtySession& session) {
  session.Send("\x1a");
  ASSERT_TRUE(session.PumpUntil([&] { return session.Stopped(); })) << "Ctrl+Z stopped nothing";
  ASSERT_TRUE(session.BringShellToFront());
  session.Pump();
  EXPECT_TRUE(ModesRestored(session));
  EXPECT_EQ(session.PenColours(), kTerminalDefaultColours);
  session.Scribble("\x1b[H\x1b[2J$ fg\r\n");
  ASSERT_TRUE(session.BringToolToFront());
  session.Signal(SIGCONT);
  ASSERT_TRUE(session.PumpUntil([&] { return !session.Stopped() && !Echoes(session); }))
      << "the tool did not take the terminal back";
}

void WaitForThePanel(PtySession& session) {
  ASSERT_TRUE(session.WaitForText("[TASTE]")) << session.ScreenText();
  session.Pump(milliseconds(50));  // the cursor's last move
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

void StopDuringTheConversion(PtySession& session, const ScratchDir& dir) {
  Descriptor fifo;
  ASSERT_NO_FATAL_FAILURE(OpenConfigurationFifo(session, dir, fifo));
  ASSERT_NO_FATAL_FAILURE(StopAndBringBack(session));
  // The conversion goes on where it was.
  WriteAll(fifo.fd, kSecondLine);
  fifo.Close();
}

// Ctrl+Z during a conversion, then `bg`: in the background the tool leaves
// the terminal to the shell and draws nothing, also once the conversion is
// done; reading a key there stops it (SIGTTIN) until `fg`, and then that key
// ends the run.
void SentToTheBackground(PtySession& session, const ScratchDir& dir) {
  Descriptor fifo;
  ASSERT_NO_FATAL_FAILURE(OpenConfigurationFifo(session, dir, fifo));
  session.Send("\x1a");
  ASSERT_TRUE(session.PumpUntil([&] { return session.Stopped(); })) << "Ctrl+Z stopped nothing";
  ASSERT_TRUE(session.BringShellToFront());
  session.Scribble("\x1b[H\x1b[2J$ bg\r\n$ ");
  const std::size_t printed = session.Output().size();
  session.Signal(SIGCONT);
  ASSERT_TRUE(session.PumpUntil([&] { return !session.Stopped(); }));
  WriteAll(fifo.fd, kSecondLine);
  fifo.Close();
  ASSERT_TRUE(session.PumpUntil([&] { return dir.Read("ZVDAT.MH") == kCompleteHeader; }));
  session.Pump(milliseconds(200));
  EXPECT_EQ(session.Output().substr(printed), "") << "drew over the shell";
  EXPECT_TRUE(ModesRestored(session));
  // A line typed for the shell, readable by anyone: the tool's read stops it.
  session.Send("k\r");
  ASSERT_TRUE(session.PumpUntil([&] { return session.Stopped(); }))
      << "reading from the background did not stop the tool";
  EXPECT_TRUE(ModesRestored(session));
  ASSERT_TRUE(session.BringToolToFront());
  session.Signal(SIGCONT);
  ASSERT_TRUE(session.WaitForExit()) << "the key read in the background was lost";
}

// A terminal window made smaller and larger again, which clears itself on
// each resize.
void ResizedSmallerAndBack(PtySession& session, const ScratchDir&) {
  ASSERT_NO_FATAL_FAILURE(WaitForThePanel(session));
  session.Resize(20, 60, /*clears=*/true);
  const Screen expected = Draw({kTitleFrame, CompletionPanel()});
  ASSERT_TRUE(session.PumpUntil([&] {
    return ShowsScreen(session, expected) && session.Cursor() == Position(19, 1);
  })) << ShowsScreen(session, expected).message();
  // Nothing wrapped or scrolled after that either.
  session.Pump(milliseconds(100));
  EXPECT_TRUE(ShowsScreen(session, expected));
  session.Resize(25, 80, /*clears=*/true);
}

// Drawn from the start on a terminal of 60x15: what does not fit is left
// out, without wrapping or scrolling, and shown once the window is enlarged.
void StartedSmallAndEnlarged(PtySession& session, const ScratchDir&) {
  ASSERT_TRUE(session.WaitForText("Achtung!")) << session.ScreenText();
  const Screen expected = Draw({kTitleFrame, CompletionPanel()});
  ASSERT_TRUE(session.PumpUntil([&] { return ShowsScreen(session, expected); }))
      << ShowsScreen(session, expected).message();
  session.Pump(milliseconds(100));
  EXPECT_TRUE(ShowsScreen(session, expected));
  session.Resize(25, 80, /*clears=*/true);
}

// SIGWINCH with the terminal as it was: drawn again over itself.
void ResizedToTheSameSize(PtySession& session, const ScratchDir&) {
  ASSERT_NO_FATAL_FAILURE(WaitForThePanel(session));
  const std::size_t printed = session.Output().size();
  session.Signal(SIGWINCH);
  ASSERT_TRUE(session.PumpUntil([&] { return session.Output().size() > printed; }))
      << "nothing drawn again";
  session.Pump(milliseconds(100));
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
  EXPECT_FALSE(session.WaitForExit(milliseconds(200))) << "ended without a key";
}

void OutputReaderGoneAtOnce(PtySession& session, const ScratchDir&) {
  session.CloseOutputPipe();
  EXPECT_FALSE(session.WaitForExit(milliseconds(200))) << "ended without a key";
}

struct JobCase {
  const char* name;
  Befall befall;
  bool configuration_from_fifo = false;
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
  options.output_to_pipe = job.output_to_pipe;
  options.rows = job.rows;
  options.columns = job.columns;
  PtySession session(options);
  ASSERT_NO_FATAL_FAILURE(job.befall(session, dir_));

  const Screen expected = Draw({kTitleFrame, CompletionPanel()});
  if (!job.output_to_pipe) {
    EXPECT_TRUE(session.PumpUntil([&] {
      return ShowsScreen(session, expected) && session.Cursor() == Position(19, 1);
    })) << ShowsScreen(session, expected).message()
        << "cursor at row " << session.Cursor().first << ", column " << session.Cursor().second;
  }
  if (!session.WaitForExit(milliseconds(0))) session.Send("k");
  const std::optional<ProcessEnd> end = session.WaitForExit();
  ASSERT_TRUE(end) << "still running";
  EXPECT_EQ(end->exit_status, 0) << "ended by signal " << end->signal;
  EXPECT_TRUE(ModesRestored(session));
  EXPECT_EQ(dir_.Read("ZVDAT.MH"), kCompleteHeader);
  if (!job.output_to_pipe) {
    EXPECT_TRUE(ShowsScreen(session, expected));
    EXPECT_EQ(session.Cursor(), Position(19, 1));
    EXPECT_EQ(session.PenColours(), kTerminalDefaultColours);
  }
}

INSTANTIATE_TEST_SUITE_P(Jobs, JobTest, ::testing::ValuesIn(kJobCases),
                         [](const ::testing::TestParamInfo<JobCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace zvsw::testing
