// The text console on a real terminal: ANSI colour and cursor sequences on the
// output, code page 437 shown as UTF-8, keys read without echo from the input.
// It keeps a shadow of the cells it has drawn, so that after a stop (Ctrl+Z)
// and continue, or a resize, it draws the whole screen again; on a terminal
// smaller than 80x25 the rows and columns beyond its edges are left out.
// A job in the background of its terminal draws nothing and changes none of
// its modes; it waits for a key the way a shell expects, stopped by the read.
// Output that goes away ends the drawing, not the run.
// Works as well with no terminal at all (files, pipes, /dev/null).
#pragma once

#include <termios.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen_grid.h"
#include "console/system_console.h"
#include "console/terminal_output.h"

namespace zvsw {

class TerminalConsole final : public SystemConsole {
 public:
  // How long the rest of an escape sequence may take to arrive; a lone ESC
  // that is followed by nothing within this time is the Escape key.
  static constexpr std::chrono::milliseconds kSequenceWait{50};

  // Takes keys from input_fd and draws on output_fd; neither is closed. When
  // the input is a terminal, its modes are saved and echo and line editing
  // turned off (signal keys stay on; in the background, once the tool comes
  // to the front); keys typed before are kept.
  TerminalConsole(int input_fd, int output_fd,
                  std::chrono::milliseconds sequence_wait = kSequenceWait);
  ~TerminalConsole() override;

  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Draws a stale screen again and writes out everything still buffered,
  // resets the colours to the terminal's own, leaves the cursor below the
  // screen (MoveBelowScreen; the cells stay as they are) and gives the input
  // its saved modes back; in the background it leaves the terminal alone and
  // never stops for it. Only the first call does anything.
  //
  // The cursor goes below the screen at every ending, with or without a
  // message to follow: a Unix shell starts its prompt where the cursor
  // stands, which after a completed run is the panel's bottom border. The
  // DOS command interpreter this screen was made for began a new line
  // before its prompt, and so the prompt comes below the screen here too.
  void Restore();

  void ClearScreen() override;
  void SetCursor(int row, int column) override;
  void SetColour(int foreground, int background) override;
  void WriteText(std::string_view bytes) override;
  void NewLine() override;
  void Update() override;

  KeyStatus TakeKey() override;
  bool AwaitInput() override;
  void DiscardInput() override;

  void MoveBelowScreen() override;

 private:
  enum class ReadResult { kByte, kNone, kClosed };

  // Reads one byte, waiting at most `timeout` for it.
  ReadResult ReadByte(std::chrono::milliseconds timeout, char& byte);
  // AwaitInput for a tool in the background of its terminal.
  bool AwaitForeground();
  void QuerySize();
  // A check point: after a stop or a resize, draws the whole screen again.
  void Refresh();
  void Flush();
  // Resets the colours and puts the cursor below the screen, once.
  void LeaveScreen();

  int input_fd_;
  int output_fd_;
  std::chrono::milliseconds sequence_wait_;
  bool input_is_terminal_ = false;
  bool output_is_terminal_ = false;
  bool modes_saved_ = false;
  termios saved_modes_{};
  bool restored_ = false;
  bool input_closed_ = false;
  bool output_gone_ = false;  // a write failed: nothing more is drawn
  bool left_screen_ = false;  // LeaveScreen has been done

  TerminalOutput output_;  // written out before a key is read and on Restore
  std::string unread_;     // bytes read that begin the next key event
  ScreenGrid shadow_;      // what the screen holds, whatever the terminal shows
  // The colour of the last ClearScreen; none while the screen was never cleared.
  std::optional<TextAttribute> cleared_colour_;
};

}  // namespace zvsw
