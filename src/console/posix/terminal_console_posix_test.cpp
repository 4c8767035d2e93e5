/*
 * Exercises the console through the descriptors it is given: a pipe stands for input without a
 * terminal, a pseudo-terminal for a keyboard. Output is compared byte for byte once Restore, a
 * TakeKey or a signal handler has written it out; input is judged by the keys taken and by what is
 * still unread on the slave side. The output is a pipe in every test, so the redraw and the move
 * below the drawing, which need a terminal there, do not run. Where timing or the end of a process
 * matters, a forked child plays the other part.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "console/posix/terminal_console.h"
#include "support/deadline.h"
#include "support/read_available.h"

namespace zvsw {
namespace {

using std::chrono::milliseconds;
using testing::Deadline;
using testing::Eventually;
using testing::ReadAvailable;

// How long a test waits for the terminal to pass bytes on.
constexpr milliseconds kDelivery{10000};

// Polls the descriptor until it has something to read; false when the time is up.
bool Readable(int fd) {
  // Time up (0) and a failed poll (-1) both give false; a hang-up gives true, since poll reports
  // it unasked.
  pollfd ready{fd, POLLIN, 0};
  return poll(&ready, 1, static_cast<int>(Deadline(kDelivery).count())) > 0;
}

// A failed ASSERT here leaves only this helper; the calling test goes on.
void WriteAll(int fd, const std::string& bytes) {
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// Owns both ends. Closing the write end early is how a test gives the reader its end of input.
class Pipe {
 public:
  Pipe() { EXPECT_EQ(pipe(fds_), 0); }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  int read_end() const { return fds_[0]; }
  int write_end() const { return fds_[1]; }
  void CloseRead() { Close(fds_[0]); }
  void CloseWrite() { Close(fds_[1]); }

 private:
  // Sets the caller's descriptor to -1, so that the destructor does not close the same number a
  // second time.
  static void Close(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  int fds_[2] = {-1, -1};
};

// A pseudo-terminal whose slave side is the console's input.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    // With O_NOCTTY the terminal does not become the test's controlling terminal. The console then
    // finds no foreground group on it, does not count itself as in the background, and sets the
    // modes.
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master_, 0);
    EXPECT_EQ(grantpt(master_), 0);
    EXPECT_EQ(unlockpt(master_), 0);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    EXPECT_GE(slave_, 0);
  }
  ~PseudoTerminal() {
    CloseMaster();
    if (slave_ >= 0) close(slave_);
  }
  int master() const { return master_; }
  int slave() const { return slave_; }
  void CloseMaster() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }
  termios Modes() const {
    termios modes{};
    EXPECT_EQ(tcgetattr(slave_, &modes), 0);
    return modes;
  }
  // Typed keys: they reach the slave's input a moment later.
  void Type(const std::string& keys) {
    WriteAll(master_, keys);
    // While the slave is still in line mode, poll sees input only after a newline, so keys typed
    // before a console exists must end in one.
    ASSERT_TRUE(Readable(slave_)) << "the typed keys did not arrive";
  }
  // What the slave still has to read; the slave must be non-canonical.
  std::string Unread() { return ReadAvailable(slave_); }

 private:
  int master_ = -1;
  int slave_ = -1;
};

TEST(TerminalConsoleTest, WritesCursorMovesColoursAndUtf8Glyphs) {
  Pipe input;
  Pipe output;
  {
    TerminalConsole console(input.read_end(), output.write_end());
    console.ClearScreen();
    console.SetColour(14, 1);
    console.SetCursor(1, 2);
    console.WriteText("\xc9\xcd");
    console.WriteText("\xbb");
    console.NewLine();
    // The colour is unchanged, so no second sequence is expected before the F.
    console.SetColour(14, 1);
    console.WriteText("F\x81r");
    // Set before the line break, yet expected after the cursor move: a colour goes out only with
    // the next text.
    console.SetColour(12, 0);
    console.NewLine();
    console.WriteText("\xe1");
    console.Restore();
    console.Restore();
  }
  // Colour 14 is 8 + 6, bright yellow, and becomes 93; 12, bright red, becomes 91; background 1,
  // blue, becomes 44, as ANSI numbers red and blue the other way round. One reset ends the output
  // although Restore ran three times, the last in the destructor.
  EXPECT_EQ(ReadAvailable(output.read_end()),
            "\x1b[0;37;40m\x1b[2J\x1b[1;1H"
            "\x1b[1;2H\x1b[0;93;44m\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97"
            "\x1b[2;1H"
            "F\xc3\xbcr"
            "\x1b[3;1H\x1b[0;91;40m\xc3\x9f"
            "\x1b[0m");
}

TEST(TerminalConsoleTest, NewLineStaysOnTheScreen) {
  Pipe input;
  Pipe output;
  TerminalConsole console(input.read_end(), output.write_end());
  console.SetCursor(24, 5);
  console.NewLine();
  // Row 24 went to 25; this one stays on 25, where a line feed would scroll the screen.
  console.NewLine();
  console.Restore();
  EXPECT_EQ(ReadAvailable(output.read_end()), "\x1b[24;5H\x1b[25;1H\x1b[25;1H\x1b[0m");
}

TEST(TerminalConsoleTest, WithoutTerminalEveryByteIsAKeyUntilTheEnd) {
  Pipe input;
  Pipe output;
  TerminalConsole console(input.read_end(), output.write_end());
  EXPECT_EQ(console.TakeKey(), KeyStatus::kNone);
  WriteAll(input.write_end(), "\x1b[A");
  // With the writer gone, a hang-up is reported beside the bytes still waiting. AwaitInput then
  // reads one byte and keeps it for TakeKey, and none may get lost or count twice on that path.
  input.CloseWrite();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(console.AwaitInput());
    EXPECT_EQ(console.TakeKey(), KeyStatus::kTaken) << i;
  }
  EXPECT_EQ(console.TakeKey(), KeyStatus::kClosed);
  EXPECT_FALSE(console.AwaitInput());
  EXPECT_EQ(console.TakeKey(), KeyStatus::kClosed);
}

TEST(TerminalConsoleTest, EmptyInputEndsAtOnce) {
  const int null_input = open("/dev/null", O_RDONLY);
  ASSERT_GE(null_input, 0);
  Pipe output;
  {
    TerminalConsole console(null_input, output.write_end());
    // The null device polls as readable, and a read of 0 bytes from something that is no terminal
    // means the end.
    EXPECT_EQ(console.TakeKey(), KeyStatus::kClosed);
    EXPECT_FALSE(console.AwaitInput());
  }
  close(null_input);
}

TEST(TerminalConsoleTest, TerminalInputLosesEchoAndLineEditingUntilRestored) {
  PseudoTerminal terminal;
  Pipe output;
  const termios before = terminal.Modes();
  ASSERT_TRUE(before.c_lflag & ECHO);
  ASSERT_TRUE(before.c_lflag & ICANON);
  terminal.Type("k\n");  // typed before the start: kept
  TerminalConsole console(terminal.slave(), output.write_end());

  const termios during = terminal.Modes();
  EXPECT_FALSE(during.c_lflag & ECHO);
  EXPECT_FALSE(during.c_lflag & ICANON);
  EXPECT_TRUE(during.c_lflag & ISIG);
  EXPECT_EQ(during.c_cc[VMIN], 0);
  EXPECT_EQ(during.c_cc[VTIME], 0);
  // The k and the newline come as two keys: TCSANOW changes the modes without flushing the input.
  EXPECT_EQ(console.TakeKey(), KeyStatus::kTaken);
  EXPECT_EQ(console.TakeKey(), KeyStatus::kTaken);
  EXPECT_EQ(console.TakeKey(), KeyStatus::kNone);

  console.Restore();
  const termios after = terminal.Modes();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
  EXPECT_EQ(after.c_cc[VTIME], before.c_cc[VTIME]);
}

// Each row: keys typed at once, and what must stay unread after one TakeKey.
TEST(TerminalConsoleTest, TakesExactlyOneKeyEventFromATerminal) {
  struct Case {
    std::string typed;
    std::string left;
  };
  // In order: a plain letter, F5 in five bytes, cursor up before cursor down, F1, a two-byte UTF-8
  // letter, and a lone ESC, which is taken once the sequence wait has run out.
  const Case cases[] = {
      {"xy", "y"},      {"\x1b[15~y", "y"}, {"\x1b[A\x1b[B", "\x1b[B"},
      {"\x1bOPz", "z"}, {"\xc3\xbc!", "!"}, {"\x1b", ""},
  };
  for (const Case& c : cases) {
    PseudoTerminal terminal;
    Pipe output;
    TerminalConsole console(terminal.slave(), output.write_end());
    terminal.Type(c.typed);
    EXPECT_EQ(console.TakeKey(), KeyStatus::kTaken);
    // Read past the console, straight from the slave: a key it had taken too early into its own
    // buffer would be missing here.
    EXPECT_EQ(terminal.Unread(), c.left) << "typed " << c.typed.size() << " bytes";
  }
}

TEST(TerminalConsoleTest, EscapeSequenceArrivingInPiecesIsOneKey) {
  PseudoTerminal terminal;
  Pipe output;
  // The console waits for the rest of a sequence for as long as the test
  // may take to send it.
  TerminalConsole console(terminal.slave(), output.write_end(), Deadline(kDelivery));
  terminal.Type("\x1b[1");
  // The rest follows once the console has read the beginning and waits.
  const pid_t typist = fork();
  ASSERT_GE(typist, 0);
  if (typist == 0) {
    // The unread count falls to 0 when the parent has taken all three bytes; sent sooner, the two
    // pieces could be read as one.
    const bool all_read = Eventually(
        [&] {
          int unread = 1;
          return ioctl(terminal.slave(), FIONREAD, &unread) != 0 || unread == 0;
        },
        Deadline(kDelivery), milliseconds(1));
    // _exit skips the destructors: the child's copy of the console would otherwise put the shared
    // terminal's modes back while the parent still reads.
    if (!all_read) _exit(2);
    const ssize_t written = write(terminal.master(), "5~q", 3);
    _exit(written == 3 ? 0 : 1);
  }
  EXPECT_EQ(console.TakeKey(), KeyStatus::kTaken);
  int status = 0;
  ASSERT_EQ(waitpid(typist, &status, 0), typist);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the rest was not sent";
  ASSERT_TRUE(Readable(terminal.slave()));
  EXPECT_EQ(terminal.Unread(), "q");
}

TEST(TerminalConsoleTest, TwoEscapesAreTwoKeys) {
  PseudoTerminal terminal;
  Pipe output;
  TerminalConsole console(terminal.slave(), output.write_end());
  terminal.Type("\x1b\x1b");
  EXPECT_EQ(console.TakeKey(), KeyStatus::kTaken);
  // The first TakeKey read the second ESC while waiting for a sequence and holds it, so this must
  // be true although the terminal's queue is empty.
  EXPECT_TRUE(console.AwaitInput());
  EXPECT_EQ(console.TakeKey(), KeyStatus::kTaken);
  EXPECT_EQ(console.TakeKey(), KeyStatus::kNone);
}

TEST(TerminalConsoleTest, DiscardInputDropsEveryWaitingKey) {
  PseudoTerminal terminal;
  Pipe output;
  TerminalConsole console(terminal.slave(), output.write_end());
  terminal.Type("\x1b\x1bqrs");
  EXPECT_EQ(console.TakeKey(), KeyStatus::kTaken);
  // Keys wait in two places now, the second ESC in the console's buffer and qrs in the terminal's
  // queue; both must go.
  console.DiscardInput();
  EXPECT_EQ(console.TakeKey(), KeyStatus::kNone);
  EXPECT_EQ(terminal.Unread(), "");
}

TEST(TerminalConsoleTest, HangUpClosesTheInput) {
  PseudoTerminal terminal;
  Pipe output;
  TerminalConsole console(terminal.slave(), output.write_end());
  // The hang-up is what makes this an end: otherwise a read of 0 bytes from a terminal means only
  // that no key is there yet.
  terminal.CloseMaster();
  EXPECT_FALSE(console.AwaitInput());
  EXPECT_EQ(console.TakeKey(), KeyStatus::kClosed);
}

// A child process holds the console while a signal ends it.
class SignalTest : public ::testing::TestWithParam<int> {};

TEST_P(SignalTest, TerminalIsRestoredBeforeTheSignalEndsTheProcess) {
  const int signal_number = GetParam();
  PseudoTerminal terminal;
  Pipe output;
  Pipe ready;
  const termios before = terminal.Modes();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // SIGQUIT dumps core by default.
    const rlimit no_core_file{0, 0};
    setrlimit(RLIMIT_CORE, &no_core_file);
    TerminalConsole console(terminal.slave(), output.write_end());
    console.WriteText("drawn");
    console.TakeKey();  // writes out what was drawn
    // Tells the parent that the handlers are in place and the text is written; a signal sent
    // earlier could end the child before either.
    if (write(ready.write_end(), "r", 1) != 1) _exit(2);
    for (;;) pause();
  }
  char byte = 0;
  ASSERT_EQ(read(ready.read_end(), &byte, 1), 1);
  ASSERT_EQ(kill(child, signal_number), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The handler must let the signal itself end the process, so that the parent sees a death by
  // signal and not an exit status.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), signal_number);
  const termios after = terminal.Modes();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
  // The reset comes from the handler, since the child never reaches Restore or the destructor.
  EXPECT_EQ(ReadAvailable(output.read_end()), "\x1b[0;37;40mdrawn\x1b[0m");
}

INSTANTIATE_TEST_SUITE_P(EndingSignals, SignalTest, ::testing::Values(SIGTERM, SIGHUP, SIGQUIT));

}  // namespace
}  // namespace zvsw
