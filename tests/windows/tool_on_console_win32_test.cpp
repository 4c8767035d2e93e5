// The built tool as a child on this test's console (under wine, one in a
// pseudo-terminal, whose host reads the terminal's input ahead, so that
// type-ahead can only be seen from inside the console): which input ends the
// key wait, what stays in the input for the shell, and Ctrl+Break.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/deadline.h"
#include "support/golden_screens.h"
#include "support/scratch_dir.h"
#include "windows/console_session_win32.h"

namespace zvsw::testing {
namespace {

using std::chrono::milliseconds;

const char kCompletingConfig[] = "; Farben\r\nClkCol 14,1\r\n";
const char kCompleteHeader[] = "clkcol:= 30;\r\nmidx:= 0;\r\n";
// Scaled by support/deadline.h.
const milliseconds kTimeout = Deadline(milliseconds(30000));

// A pipe whose read end the tool inherits as its standard input.
class InputPipe {
 public:
  InputPipe() {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(&read_, &write_, &inheritable, 0)) throw std::runtime_error("no pipe");
    SetHandleInformation(write_, HANDLE_FLAG_INHERIT, 0);
  }
  ~InputPipe() {
    CloseHandle(read_);
    CloseWrite();
  }
  HANDLE read_end() const { return read_; }
  void Write(const std::string& bytes) {
    DWORD written = 0;
    ASSERT_TRUE(
        WriteFile(write_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    ASSERT_EQ(written, bytes.size());
  }
  void CloseWrite() {
    if (write_ != nullptr) CloseHandle(write_);
    write_ = nullptr;
  }
  // How many bytes nobody has read.
  DWORD Unread() const {
    DWORD available = 0;
    PeekNamedPipe(read_, nullptr, 0, nullptr, &available, nullptr);
    return available;
  }

 private:
  HANDLE read_ = nullptr;
  HANDLE write_ = nullptr;
};

bool SameKey(const INPUT_RECORD& a, const INPUT_RECORD& b) {
  return a.EventType == KEY_EVENT && b.EventType == KEY_EVENT &&
         a.Event.KeyEvent.bKeyDown == b.Event.KeyEvent.bKeyDown &&
         a.Event.KeyEvent.wVirtualKeyCode == b.Event.KeyEvent.wVirtualKeyCode &&
         a.Event.KeyEvent.uChar.UnicodeChar == b.Event.KeyEvent.uChar.UnicodeChar;
}

// Delivers a console control event to the tool the way the console does: a
// thread in the process at the system's control routine, with the event as
// its parameter, which runs the process's control handlers. (Wine 8 does not
// implement the request behind GenerateConsoleCtrlEvent, and no program can
// ask for a close event.)
::testing::AssertionResult DeliverControlEvent(const ToolProcess& tool, DWORD event) {
  const auto routine = reinterpret_cast<LPTHREAD_START_ROUTINE>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernelbase.dll"), "CtrlRoutine")));
  if (routine == nullptr) return ::testing::AssertionFailure() << "no control routine";
  const HANDLE thread =
      CreateRemoteThread(tool.handle(), nullptr, 0, routine,
                         reinterpret_cast<void*>(static_cast<ULONG_PTR>(event)), 0, nullptr);
  if (thread == nullptr) {
    return ::testing::AssertionFailure() << "no thread in the tool: error " << GetLastError();
  }
  CloseHandle(thread);
  return ::testing::AssertionSuccess();
}

class ToolOnConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FlushConsoleInputBuffer(console_.input());
    ASSERT_TRUE(GetConsoleMode(console_.input(), &start_mode_));
  }
  // Waits until the tool waits for a key.
  ::testing::AssertionResult Waiting(ToolProcess& tool) {
    if (!Eventually([&] { return console_.ShowsText("[TASTE]"); }, kTimeout)) {
      return ::testing::AssertionFailure() << "no [TASTE] on the screen";
    }
    if (tool.WaitForExit(milliseconds(500))) {
      return ::testing::AssertionFailure() << "ended without a key";
    }
    return ::testing::AssertionSuccess();
  }

  ConsoleHandles console_;
  DWORD start_mode_ = 0;
  ScratchDir dir_;
};

TEST_F(ToolOnConsoleTest, OnlyAKeyPressEndsTheWaitAndWhatFollowsStays) {
  dir_.Write("ZORVIK.CFG", kCompletingConfig);
  // The release of the Enter that started the tool, Shift alone, a mouse
  // click and a focus change: none of them is a key.
  console_.QueueInput({KeyRecord(false, VK_RETURN, L'\r'), KeyRecord(true, VK_SHIFT),
                       KeyRecord(false, VK_SHIFT), MouseRecord(), FocusRecord()});
  ToolProcess tool(console_, dir_.path());
  ASSERT_TRUE(Waiting(tool));
  EXPECT_TRUE(Eventually([&] { return console_.PendingInput().empty(); }, kTimeout))
      << "events that are no key stay in the input";

  const INPUT_RECORD f5_up = KeyRecord(false, VK_F5);
  const INPUT_RECORD b_down = KeyRecord(true, 'B', L'b');
  const INPUT_RECORD b_up = KeyRecord(false, 'B', L'b');
  console_.QueueInput({KeyRecord(true, VK_F5), f5_up, b_down, b_up});
  const std::optional<DWORD> code = tool.WaitForExit(kTimeout);
  ASSERT_TRUE(code) << "F5 did not end the wait";
  EXPECT_EQ(*code, 0u);

  const std::vector<INPUT_RECORD> left = console_.PendingInput();
  ASSERT_EQ(left.size(), 3u);
  EXPECT_TRUE(SameKey(left[0], f5_up));
  EXPECT_TRUE(SameKey(left[1], b_down));
  EXPECT_TRUE(SameKey(left[2], b_up));
  DWORD mode = 0;
  ASSERT_TRUE(GetConsoleMode(console_.input(), &mode));
  EXPECT_EQ(mode, start_mode_);
  EXPECT_EQ(dir_.Read("ZVDAT.MH"), kCompleteHeader);
}

// Ctrl+Break ends the wait as Ctrl+C does, whether the tool waits on the
// console or on a pipe.
TEST_F(ToolOnConsoleTest, CtrlBreakEndsTheWait) {
  struct Case {
    const char* name;
    bool with_config;
    bool piped_input;
    DWORD exit_code;
  };
  const Case cases[] = {
      {"completed run", true, false, 0},
      {"missing configuration", false, false, 130},
      {"completed run, input from a pipe", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    if (c.with_config) dir.Write("ZORVIK.CFG", kCompletingConfig);
    InputPipe pipe;
    console_.Fill(L' ', 0x07);
    ToolProcess tool(console_, dir.path(), 0, c.piped_input ? pipe.read_end() : nullptr);
    ASSERT_TRUE(Waiting(tool));
    ASSERT_TRUE(DeliverControlEvent(tool, CTRL_BREAK_EVENT));
    const std::optional<DWORD> code = tool.WaitForExit(kTimeout);
    ASSERT_TRUE(code) << "Ctrl+Break did not end the wait";
    EXPECT_EQ(*code, c.exit_code);
    EXPECT_EQ(dir.Read("ZVDAT.MH"), c.with_config ? kCompleteHeader : "<missing>");
    DWORD mode = 0;
    ASSERT_TRUE(GetConsoleMode(console_.input(), &mode));
    EXPECT_EQ(mode, start_mode_);
  }
}

// Closing the console window (or logging off, or shutting down) ends the
// process once the control handlers have run: the input mode must be back
// by then.
TEST_F(ToolOnConsoleTest, CloseEventGivesTheInputModeBack) {
  dir_.Write("ZORVIK.CFG", kCompletingConfig);
  ToolProcess tool(console_, dir_.path());
  ASSERT_TRUE(Waiting(tool));
  DWORD mode = 0;
  ASSERT_TRUE(GetConsoleMode(console_.input(), &mode));
  ASSERT_NE(mode, start_mode_) << "the tool did not set the mode of the run";
  ASSERT_TRUE(DeliverControlEvent(tool, CTRL_CLOSE_EVENT));
  // The tool's part: the mode is back before the system ends it.
  EXPECT_TRUE(Eventually(
      [&] { return GetConsoleMode(console_.input(), &mode) && mode == start_mode_; }, kTimeout))
      << "the input mode was not given back: " << std::hex << mode << " for " << start_mode_;
  // The system's part: the default handler ends the process.
  EXPECT_TRUE(tool.WaitForExit(kTimeout)) << "the close event did not end the tool";
}

// From a pipe, one byte is one key and the rest stays in the pipe; the end
// of the input ends the wait.
TEST_F(ToolOnConsoleTest, PipedInputGivesOneKeyPerByte) {
  dir_.Write("ZORVIK.CFG", kCompletingConfig);
  for (const std::string typed : {"xy", ""}) {
    SCOPED_TRACE("typed \"" + typed + "\"");
    InputPipe pipe;
    console_.Fill(L' ', 0x07);
    ToolProcess tool(console_, dir_.path(), 0, pipe.read_end());
    ASSERT_TRUE(Waiting(tool));
    if (typed.empty()) {
      pipe.CloseWrite();
    } else {
      pipe.Write(typed);
    }
    const std::optional<DWORD> code = tool.WaitForExit(kTimeout);
    ASSERT_TRUE(code) << "still waiting";
    EXPECT_EQ(*code, 0u);
    EXPECT_EQ(pipe.Unread(), typed.empty() ? 0u : typed.size() - 1);
  }
}

// A failed run leaves its message below the title frame, written into the
// console as Unicode: the umlauts and quotes are right whatever the console's
// code page, the frame keeps every cell, and the cursor waits at column 1 of
// the row after it.
TEST_F(ToolOnConsoleTest, FailureMessageGoesBelowTheTitleFrameAsUnicode) {
  dir_.Write("ZORVIK.CFG", "ClkCol 14,1\r\nBody 3\r\n");
  console_.Fill(L' ', 0x07);
  const UINT code_page = GetConsoleOutputCP();
  ASSERT_TRUE(SetConsoleOutputCP(437));
  CONSOLE_SCREEN_BUFFER_INFO info;
  ASSERT_TRUE(GetConsoleScreenBufferInfo(console_.output(), &info));
  std::optional<DWORD> code;
  {
    ToolProcess tool(console_, dir_.path());
    code = tool.WaitForExit(kTimeout);
  }
  SetConsoleOutputCP(code_page);
  ASSERT_TRUE(code) << "the tool waited";
  EXPECT_EQ(*code, 5u);

  // The message's rows: its lines wrapped at blanks within 79 columns.
  const std::vector<std::wstring> message = {
      L"zvsw: ZORVIK.CFG:2: Body braucht zwei durch ein Komma getrennte Werte; hier",
      L"      steht „3“",
      L"zvsw: ZVDAT.MH enthält nur die Anweisungen der Zeilen vor Zeile 2, ohne midx."};
  // The title frame's rows as the tool draws them, then each row of the
  // message from column 1.
  const GoldenScreen frame = Draw({kTitleFrame});
  std::vector<std::wstring> rows;
  for (int row = 0; row < 3; ++row) {
    std::wstring glyphs;
    for (const GoldenCell& cell : frame[row]) glyphs += static_cast<wchar_t>(cell.glyph);
    rows.push_back(glyphs);
  }
  for (const std::wstring& row : message) rows.push_back(row + std::wstring(80 - row.size(), L' '));
  const std::vector<CHAR_INFO> cells = console_.Screen();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    std::wstring seen;
    for (int column = 0; column < 80; ++column) seen += cells[row * 80 + column].Char.UnicodeChar;
    EXPECT_TRUE(seen == rows[row]) << "row " << row + 1;
    for (int column = 0; column < 80; ++column) {
      const WORD attribute = cells[row * 80 + column].Attributes & 0xFF;
      if (row < 3) {
        const GoldenCell& cell = frame[row][column];
        EXPECT_EQ(attribute, cell.foreground | cell.background << 4)
            << "row " << row + 1 << " column " << column + 1;
      } else if (seen[column] != L' ') {
        EXPECT_EQ(attribute, info.wAttributes & 0xFF) << "row " << row + 1;
      }
    }
  }
  EXPECT_EQ(console_.Cursor(), std::make_pair(static_cast<int>(rows.size()) + 1, 1));
}

}  // namespace
}  // namespace zvsw::testing
