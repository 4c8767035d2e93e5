// The three fixed panels of the screen and the wait for a key. Nothing shown
// depends on the configuration, only on how the run ends. Each panel is
// shown as soon as it is drawn.
#pragma once

#include <string_view>

#include "console/text_console.h"

namespace zvsw {

class ScreenPanels {
 public:
  explicit ScreenPanels(TextConsole& console) : console_(console) {}

  // Rows 1-3: the title in a double-line frame. Leaves the colour white on black
  // and the cursor at row 4, column 1.
  void ShowTitleFrame();
  // Rows 7-19: the blue panel that tells how to compile the script. Leaves the
  // cursor at row 19, column 1.
  void ShowCompletionPanel();
  // Rows 5-7: the three lines about the missing configuration file.
  void ShowFileNotFoundPanel();
  // Returns once one key has been taken, or when no key can ever come.
  void WaitForKey();

 private:
  // Every text goes through here: a break request is acted upon before it.
  void Write(std::string_view bytes);
  // A frame row: left corner or side, 76 copies of the fill byte, right
  // corner or side, then a new line.
  void FrameRow(int row, char left, char fill, char right);

  TextConsole& console_;
};

}  // namespace zvsw
