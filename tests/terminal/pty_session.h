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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvsw::testing {

using std::chrono::milliseconds;

inline constexpr milliseconds kScreenTimeout{10000};

// Colour number of a cell that shows the terminal's own default colour, which
// the tool never selects on purpose.
inline constexpr int kDefaultColour = -1;
// Colour number of a cell whose colour is none of the 16 palette colours.
inline constexpr int kOtherColour = -2;

struct SessionOptions {
  std::filesystem::path program = ZVSW_BINARY;
  std::vector<std::string> arguments;
  // The tool's current directory.
  std::filesystem::path working_directory = ".";
  int rows = 25;
  int columns = 80;
  // When the tests run as root, the tool runs as uid/gid 65534 so that file
  // permissions apply to it; the working directory is then handed to that
  // user (files already in it keep their owner and mode).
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

  // Feeds what the tool printed to the emulator until the screen shows the
  // text (UTF-8, within one row), the tool has ended, or the time is up.
  bool WaitForText(std::string_view text, milliseconds timeout = kScreenTimeout);

  // Types bytes on the keyboard.
  void Send(std::string_view bytes);
  void Signal(int signal_number);
  // Closes the terminal's master side: the tool sees the terminal hang up.
  // The screen stays as it was; the terminal modes can no longer be read.
  void HangUp();

  // Feeds output to the emulator until the tool ends; nullopt when it is
  // still running after the timeout.
  std::optional<ProcessEnd> WaitForExit(milliseconds timeout = kScreenTimeout);
  // Feeds whatever output is ready, waiting at most `wait` for some.
  void Pump(milliseconds wait = milliseconds(0));

  // Row 1-25, column 1-80.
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
  // Notes the tool's end if it has ended.
  void Reap();
  int ColourNumber(VTermColor colour) const;

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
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
