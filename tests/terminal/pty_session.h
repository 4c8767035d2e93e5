// Runs the built tool in a pseudo-terminal and keeps what it draws in a
// terminal emulator (libvterm), so that tests can look at the screen cell by
// cell, type keys, send signals and look at the terminal afterwards.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ground/utf8.h"

namespace zvsw::testing {

using std::chrono::milliseconds;

// How long the tool may take to show something; every deadline passed to a
// session is scaled by support/deadline.h.
inline constexpr milliseconds kScreenTimeout{10000};

// Colour number of a cell that shows the terminal's own default colour, which
// the tool never selects on purpose.
inline constexpr int kDefaultColour = -1;
// Colour number of a cell whose colour is none of the 16 palette colours.
inline constexpr int kOtherColour = -2;

// The screen's text is given in UTF-8.
using zvsw::AppendUtf8;

struct SessionOptions {
  std::filesystem::path program = ZVSW_BINARY;
  std::vector<std::string> arguments;
  // The tool's current directory.
  std::filesystem::path working_directory = ".";
  int rows = 25;
  int columns = 80;
  // The tool runs as uid/gid 65534 (which needs root), from the working
  // directory on; PrepareUnprivilegedRun sets this up. `program` may be
  // relative to the working directory.
  bool drop_privileges = false;
  // The tool's limit of open files (RLIMIT_NOFILE), if any.
  std::optional<rlim_t> open_file_limit;
  // The tool's limit on the size of the files it writes (RLIMIT_FSIZE), if
  // any. SIGXFSZ is then ignored, so a write that reaches the limit is cut
  // short or refused with EFBIG instead of ending the tool.
  std::optional<rlim_t> file_size_limit;
  // The tool's standard input: the pseudo-terminal, or /dev/null.
  bool input_from_terminal = true;
  // The tool starts with SIGHUP ignored, as under nohup.
  bool ignore_hangup = false;
  // The tool runs as a job: a session leader standing in for a shell starts
  // it in a process group of its own, in the terminal's foreground. Ctrl+Z
  // typed on the terminal then stops it as under a shell; the process group
  // of a session leader is orphaned, and the kernel drops stop signals sent
  // to it.
  bool as_job = false;
  // A job only: started in the background, as with `zvsw &`; the shell keeps
  // the terminal's foreground.
  bool in_background = false;
  // The terminal stops a job in the background that writes to it or changes
  // its modes (stty tostop).
  bool tostop = false;
  // The tool's standard output: a pipe whose reading end the session holds
  // (output_pipe), instead of the pseudo-terminal.
  bool output_to_pipe = false;
};

struct Cell {
  char32_t glyph = U' ';            // an erased cell reads as a blank
  int foreground = kDefaultColour;  // palette number 0-15
  int background = kDefaultColour;  // palette number 0-7 (8-15 would be bright)
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct ProcessEnd {
  int exit_status = -1;  // -1 when a signal ended the process
  int signal = 0;        // the signal that ended it, 0 after a normal exit
};

class PtySession {
 public:
  explicit PtySession(const SessionOptions& options);
  ~PtySession();  // kills the tool if it still runs
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  pid_t pid() const { return pid_; }
  int rows() const { return rows_; }
  int columns() const { return columns_; }

  // Every wait below feeds what the tool printed to the emulator and ends
  // as soon as its condition holds; the timeout is scaled (support/deadline.h).

  // Until the screen shows the text (UTF-8, within one row), the tool has
  // ended, or the time is up.
  bool WaitForText(std::string_view text, milliseconds timeout = kScreenTimeout);

  // Types bytes on the keyboard.
  void Send(std::string_view bytes);
  void Signal(int signal_number);
  // Closes the terminal's master side: the tool sees the terminal hang up.
  // The screen stays as it was; the terminal modes can no longer be read.
  void HangUp();

  // Until the tool ends; nullopt when it is still running after the timeout.
  std::optional<ProcessEnd> WaitForExit(milliseconds timeout = kScreenTimeout);
  // Feeds whatever output is ready, waiting at most `wait` for some.
  void Pump(milliseconds wait = milliseconds(0));
  // Notes stops and the end until done() holds or the time is up; returns
  // done().
  bool PumpUntil(const std::function<bool()>& done, milliseconds timeout = kScreenTimeout);

  // A job only: whether the tool is stopped now, as its shell last heard,
  // and how often it has stopped so far.
  bool Stopped() const { return stopped_; }
  int Stops() const { return stops_; }
  // A job only: the shell puts itself into the terminal's foreground, as
  // after a stop or a `bg`, or gives the foreground back to the tool, as at
  // `fg`. Returns once the terminal's foreground has changed.
  bool BringShellToFront();
  bool BringToolToFront();
  // The shell reads the line typed on the terminal (in its own modes, while
  // the tool is stopped or in the background); empty when none comes.
  std::string ShellReadsLine(milliseconds timeout = kScreenTimeout);

  // Resizes the terminal as a terminal window does: the kernel sends
  // SIGWINCH to the foreground process group. The emulator keeps what fits,
  // or, when the window clears itself on a resize, shows blanks until the
  // tool draws again.
  void Resize(int rows, int columns, bool clears = false);
  // Feeds bytes to the emulator as if another program (a shell) had printed them.
  void Scribble(std::string_view bytes);

  // The reading end of the tool's output pipe; -1 once closed.
  int output_pipe() const { return output_pipe_; }
  void CloseOutputPipe();

  // Row 1-rows(), column 1-columns().
  Cell CellAt(int row, int column) const;
  std::string RowText(int row) const;  // the row's glyphs in UTF-8
  std::string ScreenText() const;      // every row, each ended by '\n'
  // The cursor as {row, column}, 1-based.
  std::pair<int, int> Cursor() const;
  // The colours the next printed text would get, as {foreground, background}:
  // what a shell inherits once the tool has ended.
  std::pair<int, int> PenColours() const;
  // Everything the tool has printed so far, byte for byte.
  const std::string& Output() const { return output_; }

  // The modes of the terminal now, read through a slave descriptor kept open.
  termios TerminalModes() const;
  // The terminal modes right before the tool started.
  const termios& StartModes() const { return start_modes_; }
  // Bytes typed but not read by anyone; call after the tool has ended.
  // (Switches the kept slave descriptor to non-blocking, non-canonical reads.)
  std::string UnreadInput();

 private:
  // Notes the tool's stops and its end.
  void Reap();
  void NoteEnd(int status);
  bool SwitchForeground(int request_signal, pid_t group);
  int ColourNumber(VTermColor colour) const;

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;    // the tool
  pid_t shell_ = -1;  // a job's session leader, which reports the tool's stops and end
  int job_reports_ = -1;
  bool stopped_ = false;
  int stops_ = 0;
  int output_pipe_ = -1;
  std::optional<ProcessEnd> end_;
  termios start_modes_{};
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  VTermState* state_ = nullptr;
  int rows_;
  int columns_;
  std::string output_;
};

}  // namespace zvsw::testing
