// The screen as the bytes a terminal understands, for an output that is no
// terminal (a file, a pipe): ANSI colour and cursor sequences and the code
// page 437 glyphs as UTF-8, the bytes that the terminal console writes to
// such an output. A console with a redirected output writes these out, so a
// saved screen reads the same from every build. The bytes collect here until
// the console writes them out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "console/text_console.h"

namespace zvsw {

class TerminalOutput {
 public:
  void ClearScreen();
  void SetCursor(int row, int column);
  void SetColour(int foreground, int background);
  void WriteText(std::string_view bytes);
  void NewLine();
  // Back to the terminal's own colours; cells and cursor stay as they are.
  void ResetColours();

  // The bytes not yet written out.
  const std::string& pending() const { return pending_; }
  void ClearPending() { pending_.clear(); }
  // True when so much is pending that it should be written out now.
  bool Full() const;

 private:
  void SelectColour();

  std::string pending_;
  TextAttribute colour_;
  std::optional<TextAttribute> selected_colour_;  // last colour sent to the terminal
  int row_ = 1;
  int column_ = 1;  // 81 after a text that ends in the last column
};

}  // namespace zvsw
