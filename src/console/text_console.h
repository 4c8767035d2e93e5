// The 80x25, 16-colour text screen and keyboard the panels are drawn on.
// Three implementations: the POSIX terminal (console/posix/), the Windows
// console (console/win32/) and an in-memory screen for tests.
#pragma once

#include <string_view>

namespace zvsw {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// Foreground 0-15 and background 0-7 of the standard text palette
// (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey,
// 8-15 their bright forms).
struct TextAttribute {
  int foreground = 7;
  int background = 0;
  friend bool operator==(const TextAttribute&, const TextAttribute&) = default;
};

enum class KeyStatus {
  kTaken,   // one key event was removed from the input
  kNone,    // nothing is waiting right now
  kClosed,  // the input can never deliver a key (end of file, hang-up, read error)
};

class TextConsole {
 public:
  virtual ~TextConsole() = default;

  // Every cell becomes a blank in the current colour; the cursor goes to row 1, column 1.
  virtual void ClearScreen() = 0;
  // Row 1-25, column 1-80.
  virtual void SetCursor(int row, int column) = 0;
  virtual void SetColour(int foreground, int background) = 0;
  // Puts each byte (a code page 437 glyph) under the cursor and moves one column right.
  virtual void WriteText(std::string_view bytes) = 0;
  // Column 1 of the next row; writes no cell.
  virtual void NewLine() = 0;
  // Brings what is shown up to date: everything drawn so far is written out,
  // and a screen the terminal has lost (after a stop and continue, or a
  // resize) is drawn again whole. A check point of the run calls it.
  virtual void Update() = 0;

  // Removes one waiting key event, or reports at once that none is waiting.
  virtual KeyStatus TakeKey() = 0;
  // Blocks until input may be waiting. Returns early (true) when a signal
  // arrives, and false when the input can never deliver a key.
  virtual bool AwaitInput() = 0;
  // Throws away every key still waiting.
  virtual void DiscardInput() = 0;
};

}  // namespace zvsw
