/*
 * Draws the panels into an in-memory console and compares the cells, colour and cursor with golden
 * screens, then checks the key wait and the break request. The golden screens hold Unicode glyphs
 * while the console holds code page 437 bytes, so each expected glyph is turned back into its byte
 * first.
 */
#include "run/screen_panels.h"

#include <gtest/gtest.h>

#include <string>

#include "console/memory_console.h"
#include "ground/break_flag.h"
#include "ground/cp437.h"
#include "support/golden_screens.h"

namespace zvsw {
namespace {

using testing::CompletionPanel;
using testing::Draw;
using testing::GoldenScreen;
using testing::kFileNotFoundPanel;
using testing::kTitleFrame;

// The code page 437 byte whose glyph the golden screen shows.
unsigned char Cp437Byte(char32_t glyph) {
  // Starts at 1, so that 0 is left to mean that no byte has the glyph; the lowest matching byte
  // wins.
  for (int byte = 1; byte < 256; ++byte) {
    if (Cp437ToUnicode(static_cast<unsigned char>(byte)) == glyph) {
      return static_cast<unsigned char>(byte);
    }
  }
  ADD_FAILURE() << "no code page 437 glyph U+" << std::hex << static_cast<unsigned>(glyph);
  return 0;
}

// Every cell compared; each differing row reported once.
void ExpectScreen(const MemoryConsole& console, const GoldenScreen& expected) {
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      // Console rows and columns count from 1, the golden arrays from 0.
      const testing::GoldenCell& want = expected[row - 1][column - 1];
      const ScreenCell& got = console.Cell(row, column);
      if (got.byte != Cp437Byte(want.glyph) ||
          got.attribute != TextAttribute{want.foreground, want.background}) {
        ADD_FAILURE() << "row " << row << " column " << column << ": expected U+" << std::hex
                      << static_cast<unsigned>(want.glyph) << std::dec << " in " << want.foreground
                      << " on " << want.background << ", got byte " << int{got.byte} << " in "
                      << got.attribute.foreground << " on " << got.attribute.background
                      << "\n  row reads: " << console.RowText(row);
        // Leaves only the column loop; the next row is still compared.
        break;
      }
    }
  }
}

void ExpectCursor(const MemoryConsole& console, testing::Position position) {
  EXPECT_EQ(console.cursor_row(), position.first);
  EXPECT_EQ(console.cursor_column(), position.second);
}

// The break flag is shared by the whole process, so it is reset before and after each test, lest a
// request leak into the next one.
class ScreenPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBreakRequested(false);
    console.ClearScreen();
  }
  void TearDown() override { SetBreakRequested(false); }

  // Must be declared before the panels, which keep a reference to it.
  MemoryConsole console;
  ScreenPanels panels{console};
};

TEST_F(ScreenPanelsTest, TitleFrame) {
  panels.ShowTitleFrame();
  ExpectScreen(console, Draw({kTitleFrame}));
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(console.colour(), (TextAttribute{15, 0}));
  ExpectCursor(console, testing::kCursorAfterTitleFrame);
}

TEST_F(ScreenPanelsTest, CompletionPanel) {
  panels.ShowTitleFrame();
  panels.ShowCompletionPanel();
  ExpectScreen(console, Draw({kTitleFrame, CompletionPanel()}));
  // Light red on blue is what the last piece, \"[TASTE]\", leaves behind; the panel does not
  // restore white.
  EXPECT_EQ(console.colour(), (TextAttribute{12, 1}));
  ExpectCursor(console, testing::kCursorAfterCompletionPanel);
}

TEST_F(ScreenPanelsTest, FileNotFoundPanel) {
  panels.ShowTitleFrame();
  panels.ShowFileNotFoundPanel();
  ExpectScreen(console, Draw({kTitleFrame, kFileNotFoundPanel}));
  ExpectCursor(console, testing::kCursorAfterFileNotFoundPanel);
}

TEST_F(ScreenPanelsTest, WaitForKeyTakesExactlyOneKey) {
  console.TypeKeys("ab");
  panels.WaitForKey();
  EXPECT_EQ(console.keys_taken(), 1u);
  EXPECT_EQ(console.keys_waiting(), 1u);
}

TEST_F(ScreenPanelsTest, WaitForKeyReturnsWhenNoKeyCanCome) {
  // With no key typed the wait must end by itself instead of hanging.
  panels.WaitForKey();
  EXPECT_EQ(console.keys_taken(), 0u);
}

TEST_F(ScreenPanelsTest, BreakIsActedUponBeforeTextAndKeys) {
  SetBreakRequested(true);
  EXPECT_THROW(panels.ShowTitleFrame(), BreakRequest);
  EXPECT_EQ(console.RowText(1), std::string(80, ' '));

  console.TypeKeys("a");
  // The flag is not set again here: the request has to outlast the first throw.
  EXPECT_THROW(panels.WaitForKey(), BreakRequest);
  EXPECT_EQ(console.keys_taken(), 0u);
}

}  // namespace
}  // namespace zvsw
