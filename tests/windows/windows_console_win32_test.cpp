// The Windows console on the console this test runs on (under wine, one in
// a pseudo-terminal): the panels land in the console buffer cell by cell and
// attribute by attribute as on the in-memory console, the input loses echo
// and line input for the run, and the console's mode and text attribute are
// as before afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "console/memory_console.h"
#include "console/win32/windows_console.h"
#include "ground/cp437.h"
#include "run/screen_panels.h"
#include "windows/console_session_win32.h"

namespace zvsw::testing {
namespace {

// Echo and line input are on here so that the run has something to switch off and give back.
// Insert mode takes effect only together with ENABLE_EXTENDED_FLAGS, so both are set, and the mode
// read at the end can be compared as a whole.
constexpr DWORD kStartMode = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                             ENABLE_MOUSE_INPUT | ENABLE_INSERT_MODE | ENABLE_EXTENDED_FLAGS;
constexpr WORD kStartAttribute = 0x2E;  // yellow on green: no colour of the panels

::testing::AssertionResult SameCells(const std::vector<CHAR_INFO>& seen,
                                     const MemoryConsole& expected) {
  std::ostringstream differences;
  int count = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const ScreenCell& want = expected.Cell(row, column);
      // The memory console keeps code page 437 bytes and the console buffer UTF-16, so the
      // expected byte is translated before comparing. The colours are packed as the console does
      // it, foreground in the low four bits and background above: 14 on 2 becomes 14 | 2 << 4,
      // which is 0x2E.
      const WCHAR glyph = static_cast<WCHAR>(Cp437ToUnicode(want.byte));
      const WORD attribute =
          static_cast<WORD>(want.attribute.foreground | want.attribute.background << 4);
      // Rows and columns count from 1, the vector from 0, row after row without gaps. With 80
      // columns, row 2 column 1 is element 80. The vector must hold the full screen, as its size
      // is not checked here.
      const CHAR_INFO& cell = seen[(row - 1) * kScreenColumns + (column - 1)];
      if (cell.Char.UnicodeChar == glyph && cell.Attributes == attribute) continue;
      // Only the first 20 differences are spelled out, but the count goes on, so the failure still
      // gives the total. The stream is set back to decimal after each one because the next row and
      // column go through it too.
      if (++count <= 20) {
        differences << "\n  row " << row << " column " << column << std::hex << ": expected U+"
                    << unsigned{glyph} << " attribute " << attribute << ", seen U+"
                    << unsigned{cell.Char.UnicodeChar} << " attribute " << cell.Attributes
                    << std::dec;
      }
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << count << " cells differ:" << differences.str();
}

TEST(WindowsConsoleTest, PanelsLandInTheBufferAsOnTheMemoryConsole) {
  struct Case {
    const char* name;
    std::function<void(ScreenPanels&)> draw;
  };
  const Case cases[] = {
      {"completed run",
       [](ScreenPanels& panels) {
         panels.ShowTitleFrame();
         panels.ShowCompletionPanel();
       }},
      {"missing configuration",
       [](ScreenPanels& panels) {
         panels.ShowTitleFrame();
         panels.ShowFileNotFoundPanel();
       }},
      {"title only", [](ScreenPanels& panels) { panels.ShowTitleFrame(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConsoleHandles console;
    // Left over from before: the clearing must reach every cell.
    console.Fill(L'x', 0x4F);
    // Both settings are made before the WindowsConsole exists, because what it finds at its start
    // is what the checks after its scope expect back.
    ASSERT_TRUE(SetConsoleTextAttribute(console.output(), kStartAttribute));
    ASSERT_TRUE(SetConsoleMode(console.input(), kStartMode));

    MemoryConsole memory;
    {
      // The inner scope ends the WindowsConsole before the cells, cursor, attribute and mode are
      // checked, so those checks see what it leaves behind.
      WindowsConsole windows(console.input(), console.output());
      DWORD mode = 0;
      ASSERT_TRUE(GetConsoleMode(console.input(), &mode));
      // Only these three bits are compared during the run. Processed input must stay on, as it
      // makes the system handle Ctrl+C instead of queueing it as a key.
      EXPECT_EQ(mode & (ENABLE_ECHO_INPUT | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT),
                DWORD{ENABLE_PROCESSED_INPUT});
      // The casts give both pointers one type, without which the braced list could not be looped
      // over. Each console gets the same calls in the same order, so the memory console serves as
      // the expected picture.
      for (TextConsole* target :
           {static_cast<TextConsole*>(&memory), static_cast<TextConsole*>(&windows)}) {
        target->ClearScreen();
        ScreenPanels panels(*target);
        c.draw(panels);
      }
    }

    // Read back after the console has been given back: nothing is cleared.
    EXPECT_TRUE(SameCells(console.Screen(), memory));
    EXPECT_EQ(console.Cursor(), std::make_pair(memory.cursor_row(), memory.cursor_column()));
    CONSOLE_SCREEN_BUFFER_INFO info;
    ASSERT_TRUE(GetConsoleScreenBufferInfo(console.output(), &info));
    EXPECT_EQ(info.wAttributes, kStartAttribute);
    DWORD mode = 0;
    ASSERT_TRUE(GetConsoleMode(console.input(), &mode));
    EXPECT_EQ(mode, kStartMode);
  }
}

// A screen buffer of its own, larger than the window, which shows a part of
// it away from the buffer's top-left corner.
class ScreenBuffer {
 public:
  ScreenBuffer(COORD size, SMALL_RECT window) {
    handle_ =
        CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("no new screen buffer");
    // A new buffer takes the size of the console's window; the buffer
    // cannot become smaller than its window.
    SMALL_RECT small{0, 0, 9, 9};
    if (!SetConsoleWindowInfo(handle_, TRUE, &small) ||
        !SetConsoleScreenBufferSize(handle_, size)) {
      throw std::runtime_error("cannot size the screen buffer: error " +
                               std::to_string(GetLastError()));
    }
    // The window is placed last because it must lie inside the buffer, which has its final size
    // only now. TRUE means that the corners are absolute buffer coordinates.
    if (!SetConsoleWindowInfo(handle_, TRUE, &window)) {
      throw std::runtime_error("cannot place the window: error " + std::to_string(GetLastError()));
    }
  }
  ~ScreenBuffer() { CloseHandle(handle_); }
  HANDLE handle() const { return handle_; }
  CONSOLE_SCREEN_BUFFER_INFO Info() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(handle_, &info);
    return info;
  }

 private:
  HANDLE handle_;
};

// The screen's row 1, column 1 is the window's top-left cell; ClearScreen
// clears the whole window, and nothing outside it is touched.
TEST(WindowsConsoleTest, ScreenIsTheWindowFromItsTopLeftCell) {
  struct Case {
    const char* name;
    COORD buffer;
    SMALL_RECT window;
  };
  // Window corners are inclusive: 7 to 86 and 20 to 44 are exactly 80 columns and 25 rows. The
  // second window, 3 to 102 and 5 to 34, is 100 by 30, which leaves 20 columns and 5 rows inside
  // the window but outside the screen.
  const Case cases[] = {
      {"80x25 window inside a larger buffer", {100, 60}, {7, 20, 86, 44}},
      {"window larger than 80x25", {120, 60}, {3, 5, 102, 34}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConsoleHandles console;
    ScreenBuffer buffer(c.buffer, c.window);
    const SMALL_RECT window = buffer.Info().srWindow;
    ASSERT_EQ(window.Left, c.window.Left);
    ASSERT_EQ(window.Top, c.window.Top);
    ASSERT_EQ(window.Right, c.window.Right);
    ASSERT_EQ(window.Bottom, c.window.Bottom);
    const SMALL_RECT all{0, 0, static_cast<SHORT>(c.buffer.X - 1),
                         static_cast<SHORT>(c.buffer.Y - 1)};
    // The fill differs from a cleared cell in both glyph and attribute, so a cell that was missed
    // and one that was wrongly cleared both show.
    for (SHORT y = 0; y < c.buffer.Y; ++y) {
      DWORD done = 0;
      FillConsoleOutputCharacterW(buffer.handle(), L'x', c.buffer.X, COORD{0, y}, &done);
      FillConsoleOutputAttribute(buffer.handle(), 0x4F, c.buffer.X, COORD{0, y}, &done);
    }

    MemoryConsole memory;
    {
      // The new buffer is never made the active one, so the panels can only reach it through the
      // handle passed here.
      WindowsConsole windows(console.input(), buffer.handle());
      for (TextConsole* target :
           {static_cast<TextConsole*>(&memory), static_cast<TextConsole*>(&windows)}) {
        target->ClearScreen();
        ScreenPanels panels(*target);
        panels.ShowTitleFrame();
        panels.ShowCompletionPanel();
      }
    }

    // The rows are read at their absolute place in the buffer and joined in order, which gives the
    // gapless layout that SameCells indexes.
    std::vector<CHAR_INFO> screen;
    for (int row = 0; row < kScreenRows; ++row) {
      const SHORT y = static_cast<SHORT>(window.Top + row);
      const std::vector<CHAR_INFO> line = ReadCells(
          buffer.handle(),
          SMALL_RECT{window.Left, y, static_cast<SHORT>(window.Left + kScreenColumns - 1), y});
      screen.insert(screen.end(), line.begin(), line.end());
    }
    EXPECT_TRUE(SameCells(screen, memory));
    int wrong_outside = 0;
    const std::vector<CHAR_INFO> cells = ReadCells(buffer.handle(), all);
    for (SHORT y = 0; y < c.buffer.Y; ++y) {
      for (SHORT x = 0; x < c.buffer.X; ++x) {
        // The screen's bounds are half-open, the window's below inclusive. In the second case x =
        // 83 is the first column right of the screen but still in the window, so a blank is
        // expected there, while x = 103 must still hold the fill.
        const bool in_screen = x >= window.Left && x < window.Left + kScreenColumns &&
                               y >= window.Top && y < window.Top + kScreenRows;
        if (in_screen) continue;
        const bool in_window =
            x >= window.Left && x <= window.Right && y >= window.Top && y <= window.Bottom;
        const CHAR_INFO& cell = cells[static_cast<std::size_t>(y) * c.buffer.X + x];
        const CHAR_INFO want = in_window ? CHAR_INFO{{L' '}, 0x07} : CHAR_INFO{{L'x'}, 0x4F};
        if (cell.Char.UnicodeChar != want.Char.UnicodeChar || cell.Attributes != want.Attributes) {
          ++wrong_outside;
        }
      }
    }
    EXPECT_EQ(wrong_outside, 0) << "cells outside the screen: the window's must be cleared, "
                                   "the rest untouched";
    const COORD cursor = buffer.Info().dwCursorPosition;
    // The buffer's cursor counts from 0 at the buffer's corner, the memory console's from 1 at the
    // screen's. Column 1 in the first case is therefore X = 7.
    EXPECT_EQ(cursor.X, window.Left + memory.cursor_column() - 1);
    EXPECT_EQ(cursor.Y, window.Top + memory.cursor_row() - 1);
  }
}

TEST(WindowsConsoleTest, OnlyAKeyPressIsTakenAndDiscardEmptiesTheInput) {
  ConsoleHandles console;
  // Events left over from earlier would be counted by the checks on pending input below.
  FlushConsoleInputBuffer(console.input());
  WindowsConsole windows(console.input(), console.output());
  // A single TakeKey has to remove all seven events and report no key, including Shift and Caps
  // Lock, which are pressed but are no key by themselves.
  console.QueueInput({KeyRecord(false, VK_RETURN, L'\r'), KeyRecord(true, VK_SHIFT),
                      KeyRecord(true, VK_CAPITAL), MouseRecord(), FocusRecord(), MenuRecord(),
                      BufferSizeRecord()});
  EXPECT_EQ(windows.TakeKey(), KeyStatus::kNone);
  EXPECT_TRUE(console.PendingInput().empty()) << "events that are no key are removed";

  console.QueueInput(
      {KeyRecord(true, 'A', L'a'), KeyRecord(false, 'A', L'a'), KeyRecord(true, 'B', L'b')});
  // The events are queued first, since nobody types during the test. TakeKey then removes only the
  // press of A, leaving its release and the press of B for DiscardInput.
  EXPECT_TRUE(windows.AwaitInput());
  EXPECT_EQ(windows.TakeKey(), KeyStatus::kTaken);
  EXPECT_EQ(console.PendingInput().size(), 2u);
  windows.DiscardInput();
  EXPECT_TRUE(console.PendingInput().empty());
  EXPECT_EQ(windows.TakeKey(), KeyStatus::kNone);
}

}  // namespace
}  // namespace zvsw::testing
