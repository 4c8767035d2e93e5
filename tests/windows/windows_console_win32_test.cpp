// The Windows console on the console this test runs on (under wine, one in
// a pseudo-terminal): the panels land in the console buffer cell by cell and
// attribute by attribute as on the in-memory console, the input loses echo
// and line input for the run, and the console's mode and text attribute are
// as before afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "console/cp437.h"
#include "console/memory_console.h"
#include "console/screen_panels.h"
#include "console/windows_console.h"
#include "windows/console_session_win32.h"

namespace zvsw::testing {
namespace {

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
      const WCHAR glyph = static_cast<WCHAR>(Cp437ToUnicode(want.byte));
      const WORD attribute =
          static_cast<WORD>(want.attribute.foreground | want.attribute.background << 4);
      const CHAR_INFO& cell = seen[(row - 1) * kScreenColumns + (column - 1)];
      if (cell.Char.UnicodeChar == glyph && cell.Attributes == attribute) continue;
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
    ASSERT_TRUE(SetConsoleTextAttribute(console.output(), kStartAttribute));
    ASSERT_TRUE(SetConsoleMode(console.input(), kStartMode));

    MemoryConsole memory;
    {
      WindowsConsole windows(console.input(), console.output());
      DWORD mode = 0;
      ASSERT_TRUE(GetConsoleMode(console.input(), &mode));
      EXPECT_EQ(mode & (ENABLE_ECHO_INPUT | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT),
                DWORD{ENABLE_PROCESSED_INPUT});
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

TEST(WindowsConsoleTest, OnlyAKeyPressIsTakenAndDiscardEmptiesTheInput) {
  ConsoleHandles console;
  FlushConsoleInputBuffer(console.input());
  WindowsConsole windows(console.input(), console.output());
  console.QueueInput({KeyRecord(false, VK_RETURN, L'\r'), KeyRecord(true, VK_SHIFT),
                      KeyRecord(true, VK_CAPITAL), MouseRecord(), FocusRecord(), MenuRecord(),
                      BufferSizeRecord()});
  EXPECT_EQ(windows.TakeKey(), KeyStatus::kNone);
  EXPECT_TRUE(console.PendingInput().empty()) << "events that are no key are removed";

  console.QueueInput(
      {KeyRecord(true, 'A', L'a'), KeyRecord(false, 'A', L'a'), KeyRecord(true, 'B', L'b')});
  EXPECT_TRUE(windows.AwaitInput());
  EXPECT_EQ(windows.TakeKey(), KeyStatus::kTaken);
  EXPECT_EQ(console.PendingInput().size(), 2u);
  windows.DiscardInput();
  EXPECT_TRUE(console.PendingInput().empty());
  EXPECT_EQ(windows.TakeKey(), KeyStatus::kNone);
}

}  // namespace
}  // namespace zvsw::testing
