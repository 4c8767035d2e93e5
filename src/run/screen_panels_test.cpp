#include "run/screen_panels.h"

#include <gtest/gtest.h>

#include <string>

#include "console/memory_console.h"
#include "ground/break_flag.h"

namespace zvsw {
namespace {

// The screen a test expects: blanks in light grey on black, with runs of
// text put over them.
class ExpectedScreen {
 public:
  ExpectedScreen() {
    for (auto& row : cells_) row.fill(ScreenCell{' ', {7, 0}});
  }
  ExpectedScreen& Put(int row, int column, const std::string& text, int foreground,
                      int background) {
    for (char byte : text) {
      cells_.at(row - 1).at(column++ - 1) = {static_cast<unsigned char>(byte),
                                             {foreground, background}};
    }
    return *this;
  }
  ExpectedScreen& Frame(int top, int bottom, const char corners[4], char horizontal, char vertical,
                        int foreground, int background) {
    std::string inside(76, horizontal);
    Put(top, 2, corners[0] + inside + corners[1], foreground, background);
    for (int row = top + 1; row < bottom; ++row) {
      Put(row, 2, vertical + std::string(76, ' ') + vertical, foreground, background);
    }
    Put(bottom, 2, corners[2] + inside + corners[3], foreground, background);
    return *this;
  }

  // Every cell compared; each differing row reported once.
  void Check(const MemoryConsole& console) const {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        const ScreenCell& want = cells_[row - 1][column - 1];
        const ScreenCell& got = console.Cell(row, column);
        if (want.byte != got.byte || want.attribute != got.attribute) {
          ADD_FAILURE() << "row " << row << " column " << column << ": expected byte "
                        << int(want.byte) << " in " << want.attribute.foreground << " on "
                        << want.attribute.background << ", got " << int(got.byte) << " in "
                        << got.attribute.foreground << " on " << got.attribute.background
                        << "\n  row reads: " << console.RowText(row);
          break;
        }
      }
    }
  }

 private:
  std::array<std::array<ScreenCell, kScreenColumns>, kScreenRows> cells_;
};

ExpectedScreen WithTitle() {
  ExpectedScreen screen;
  const char corners[4] = {'\xC9', '\xBB', '\xC8', '\xBC'};
  screen.Frame(1, 3, corners, '\xCD', '\xBA', 14, 1);
  std::string title = " Zorvik - Setwright V.2.0";
  screen.Put(2, 3, title + std::string(76 - title.size(), ' '), 14, 1);
  return screen;
}

class ScreenPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBreakRequested(false);
    console.ClearScreen();
  }
  void TearDown() override { SetBreakRequested(false); }

  MemoryConsole console;
  ScreenPanels panels{console};
};

TEST_F(ScreenPanelsTest, TitleFrame) {
  panels.ShowTitleFrame();
  WithTitle().Check(console);
  EXPECT_EQ(console.RowText(2, 79, 79), "\xBA");
  EXPECT_EQ(console.colour(), (TextAttribute{15, 0}));
  EXPECT_EQ(console.cursor_row(), 4);
  EXPECT_EQ(console.cursor_column(), 1);
}

TEST_F(ScreenPanelsTest, CompletionPanel) {
  panels.ShowTitleFrame();
  panels.ShowCompletionPanel();
  ExpectedScreen screen = WithTitle();
  const char corners[4] = {'\xDA', '\xBF', '\xC0', '\xD9'};
  screen.Frame(7, 19, corners, '\xC4', '\xB3', 15, 1)
      .Put(8, 8, "Achtung!", 14, 1)
      .Put(10, 8, "Es wurde eben die Headerdatei", 11, 1)
      .Put(10, 37, " ZVDAT.MH", 10, 1)
      .Put(10, 46, " erstellt.", 11, 1)
      .Put(11, 8,
           "Starte jetzt den MEX-Compiler folgenderma\xE1"
           "en:",
           11, 1)
      .Put(13, 8, "F\x81r OS/2:   ", 11, 1)
      .Put(13, 20, "D:\\PFAD\\MEXP.EXE ZORVIK.MEX", 14, 1)
      .Put(14, 8, "F\x81r DOS:    ", 11, 1)
      .Put(14, 20, "D:\\PFAD\\MEX.EXE  ZORVIK.MEX", 14, 1)
      .Put(16, 8, "Good luck!", 11, 1)
      .Put(18, 70, "[TASTE]", 12, 1);
  screen.Check(console);
  EXPECT_EQ(console.colour(), (TextAttribute{12, 1}));
  EXPECT_EQ(console.cursor_row(), 19);
  EXPECT_EQ(console.cursor_column(), 1);
}

TEST_F(ScreenPanelsTest, FileNotFoundPanel) {
  panels.ShowTitleFrame();
  panels.ShowFileNotFoundPanel();
  WithTitle()
      .Put(5, 5, "Kann die Datei ZORVIK.CFG nicht finden", 12, 0)
      .Put(6, 5, "ZORVIK.CFG muss sich im selben Verzeichnis befinden, wie ZVSW.EXE.", 12, 0)
      .Put(7, 5, "[TASTE]", 12, 0)
      .Check(console);
  EXPECT_EQ(console.cursor_row(), 8);
  EXPECT_EQ(console.cursor_column(), 1);
}

TEST_F(ScreenPanelsTest, WaitForKeyTakesExactlyOneKey) {
  console.TypeKeys("ab");
  panels.WaitForKey();
  EXPECT_EQ(console.keys_taken(), 1u);
  EXPECT_EQ(console.keys_waiting(), 1u);
}

TEST_F(ScreenPanelsTest, WaitForKeyReturnsWhenNoKeyCanCome) {
  panels.WaitForKey();
  EXPECT_EQ(console.keys_taken(), 0u);
}

TEST_F(ScreenPanelsTest, BreakIsActedUponBeforeTextAndKeys) {
  SetBreakRequested(true);
  EXPECT_THROW(panels.ShowTitleFrame(), BreakRequest);
  EXPECT_EQ(console.RowText(1), std::string(80, ' '));

  console.TypeKeys("a");
  EXPECT_THROW(panels.WaitForKey(), BreakRequest);
  EXPECT_EQ(console.keys_taken(), 0u);
}

}  // namespace
}  // namespace zvsw
