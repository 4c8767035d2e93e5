// zvsw.exe in a console window of its own, as a double click in Explorer
// starts it (a new console that holds the tool alone), and in one that it
// shares with cmd or with its output redirected. A run in a window of its
// own that told something (a failure, hints) keeps the window open with it
// until a key is pressed; everywhere else the run ends as it always did. Under wine a new console
// gets a window only with an X display: the test program runs with one
// (with_display.sh).
//
// The test looks into the tool's console by attaching to it, which makes a
// second process on it. It attaches only once the tool has created its
// header: by then the tool has asked how many processes its console has.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/deadline.h"
#include "support/scratch_dir.h"

namespace zvsw::testing {
namespace {

using std::chrono::milliseconds;

const milliseconds kTimeout = Deadline(milliseconds(30000));
const char kFailingConfig[] = "ClkCol 14,1\r\nBody 3\r\n";  // ends the run with 5 on line 2
const wchar_t kMessage[] = L"zvsw: ZORVIK.CFG:2: Body braucht zwei durch ein Komma";
const wchar_t kPrompt[] = L"Weiter mit einer beliebigen Taste …";
const wchar_t kHint[] = L"zvsw: ZORVIK.CFG:2: Hinweis: „clkcol“ ist kein Schlüsselwort";

// The built tool lies beside this test program.
std::wstring ToolPath() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length == MAX_PATH) throw std::runtime_error("no module file name");
  return (std::filesystem::path(path).parent_path() / L"zvsw.exe").wstring();
}

// A process started in a new console, as Explorer starts a console program.
// Its standard handles are the new console's unless files are given.
class NewConsoleProcess {
 public:
  NewConsoleProcess(std::wstring command_line, const std::filesystem::path& directory,
                    HANDLE input = nullptr, HANDLE output = nullptr) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (input != nullptr) {
      startup.dwFlags = STARTF_USESTDHANDLES;
      startup.hStdInput = input;
      startup.hStdOutput = output;
      startup.hStdError = output;
    }
    if (!CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, input != nullptr,
                        CREATE_NEW_CONSOLE, nullptr, directory.c_str(), &startup, &process_)) {
      throw std::runtime_error("cannot start " + std::to_string(GetLastError()));
    }
  }
  ~NewConsoleProcess() {
    if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) {
      TerminateProcess(process_.hProcess, 99);
      WaitForSingleObject(process_.hProcess, static_cast<DWORD>(kTimeout.count()));
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  NewConsoleProcess(const NewConsoleProcess&) = delete;
  NewConsoleProcess& operator=(const NewConsoleProcess&) = delete;

  DWORD id() const { return process_.dwProcessId; }
  // The exit code, or nullopt when the process still runs after the timeout.
  std::optional<DWORD> WaitForExit(milliseconds timeout) const {
    if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(timeout.count())) !=
        WAIT_OBJECT_0) {
      return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

 private:
  PROCESS_INFORMATION process_{};
};

// This test program on the console of another process for as long as it
// lives; `attached()` is false when that process has none (yet).
class AttachedConsole {
 public:
  explicit AttachedConsole(DWORD process_id) {
    FreeConsole();
    if (!AttachConsole(process_id)) return;
    input_ = Open(L"CONIN$");
    output_ = Open(L"CONOUT$");
  }
  ~AttachedConsole() {
    if (input_ != INVALID_HANDLE_VALUE) CloseHandle(input_);
    if (output_ != INVALID_HANDLE_VALUE) CloseHandle(output_);
    FreeConsole();
  }
  AttachedConsole(const AttachedConsole&) = delete;
  AttachedConsole& operator=(const AttachedConsole&) = delete;

  bool attached() const {
    return input_ != INVALID_HANDLE_VALUE && output_ != INVALID_HANDLE_VALUE;
  }

  // The rows of the window, without the blanks at their ends.
  std::vector<std::wstring> Rows() const {
    std::vector<std::wstring> rows;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(output_, &info)) return rows;
    const SHORT width = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
    for (SHORT y = info.srWindow.Top; y <= info.srWindow.Bottom; ++y) {
      std::wstring row(static_cast<std::size_t>(width), L' ');
      DWORD read = 0;
      ReadConsoleOutputCharacterW(output_, row.data(), static_cast<DWORD>(width),
                                  COORD{info.srWindow.Left, y}, &read);
      row.resize(read);
      row.erase(row.find_last_not_of(L' ') + 1);
      rows.push_back(row);
    }
    return rows;
  }

  // The row at which a row of the window begins with `text`, if any.
  std::optional<std::size_t> RowStartingWith(const std::wstring& text) const {
    const std::vector<std::wstring> rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].rfind(text, 0) == 0) return i;
    }
    return std::nullopt;
  }

  // Puts a key press and its release into the console's input.
  bool PressKey(WORD virtual_key, wchar_t character) const {
    INPUT_RECORD records[2]{};
    for (int i = 0; i < 2; ++i) {
      records[i].EventType = KEY_EVENT;
      records[i].Event.KeyEvent.bKeyDown = i == 0;
      records[i].Event.KeyEvent.wRepeatCount = 1;
      records[i].Event.KeyEvent.wVirtualKeyCode = virtual_key;
      records[i].Event.KeyEvent.wVirtualScanCode =
          static_cast<WORD>(MapVirtualKeyW(virtual_key, 0));
      records[i].Event.KeyEvent.uChar.UnicodeChar = character;
    }
    DWORD written = 0;
    return WriteConsoleInputW(input_, records, 2, &written) && written == 2;
  }

 private:
  static HANDLE Open(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
  }

  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE output_ = INVALID_HANDLE_VALUE;
};

// Whether the tool has opened its header: it asked about its console before.
bool HeaderCreated(const ScratchDir& dir) {
  return std::filesystem::exists(dir / "ZVDAT.MH");
}

// Whether a row of the window holds the text.
bool ShowsText(const AttachedConsole& console, const std::wstring& text) {
  for (const std::wstring& row : console.Rows()) {
    if (row.find(text) != std::wstring::npos) return true;
  }
  return false;
}

// Attaches `console` to the tool's window once the window shows what `ready`
// looks for; false when it does not before the deadline.
bool AttachWhenShowing(const NewConsoleProcess& tool, std::optional<AttachedConsole>& console,
                       const std::function<bool(const AttachedConsole&)>& ready) {
  return Eventually(
      [&] {
        console.emplace(tool.id());
        return console->attached() && ready(*console);
      },
      kTimeout);
}

bool AsksForAKey(const AttachedConsole& console) {
  return console.RowStartingWith(kPrompt).has_value();
}
bool ShowsThePanel(const AttachedConsole& console) {
  return ShowsText(console, L"[TASTE]");
}

// The window of its own, after a failure: the message, below it the German
// line, and the tool waits; a key ends it with the failure's status. Keys
// typed before the line do not end the wait.
TEST(OwnWindowTest, FailureHoldsTheWindowUntilAKey) {
  ScratchDir dir;
  dir.Write("ZORVIK.CFG", kFailingConfig);
  NewConsoleProcess tool(L"\"" + ToolPath() + L"\"", dir.path());
  ASSERT_TRUE(Eventually([&] { return HeaderCreated(dir); }, kTimeout)) << "no header";

  std::optional<AttachedConsole> console;
  ASSERT_TRUE(AttachWhenShowing(tool, console, AsksForAKey)) << "no line asking for a key";
  const std::optional<std::size_t> message = console->RowStartingWith(kMessage);
  ASSERT_TRUE(message) << "no message";
  EXPECT_LT(*message, *console->RowStartingWith(kPrompt));
  EXPECT_EQ(console->Rows()[*console->RowStartingWith(kPrompt)], kPrompt);
  EXPECT_FALSE(tool.WaitForExit(milliseconds(500))) << "ended without a key";

  // Shift alone is no key.
  ASSERT_TRUE(console->PressKey(VK_SHIFT, 0));
  EXPECT_FALSE(tool.WaitForExit(milliseconds(500))) << "ended on Shift";
  ASSERT_TRUE(console->PressKey('A', L'a'));
  EXPECT_EQ(tool.WaitForExit(kTimeout), std::optional<DWORD>(5));
}

// A completed run that tells hints: the panel's key first, then the hints
// below the panel, the German line below them, and the tool waits for a
// second key, which ends it with status 0.
TEST(OwnWindowTest, CompletedRunWithHintsHoldsTheWindowUntilAKey) {
  ScratchDir dir;
  dir.Write("ZORVIK.CFG", "ClkCol 14,1\r\nclkcol 14,1\r\n");
  NewConsoleProcess tool(L"\"" + ToolPath() + L"\"", dir.path());
  ASSERT_TRUE(Eventually([&] { return HeaderCreated(dir); }, kTimeout)) << "no header";
  std::optional<AttachedConsole> console;
  ASSERT_TRUE(AttachWhenShowing(tool, console, ShowsThePanel)) << "no panel";
  EXPECT_FALSE(console->RowStartingWith(kPrompt)) << "asked for a key before the panel's";
  ASSERT_TRUE(console->PressKey('A', L'a'));
  ASSERT_TRUE(Eventually([&] { return AsksForAKey(*console); }, kTimeout))
      << "no line asking for a key";
  const std::optional<std::size_t> hint = console->RowStartingWith(kHint);
  ASSERT_TRUE(hint) << "no hint";
  EXPECT_LT(*hint, *console->RowStartingWith(kPrompt));
  EXPECT_FALSE(tool.WaitForExit(milliseconds(500))) << "ended without a second key";
  ASSERT_TRUE(console->PressKey('B', L'b'));
  EXPECT_EQ(tool.WaitForExit(kTimeout), std::optional<DWORD>(0));
  EXPECT_EQ(dir.Read("ZVDAT.MH"), "clkcol:= 30;\r\nmidx:= 0;\r\n");
}

// A completed run without hints waits for its one key, at the panel, and
// adds no other wait.
TEST(OwnWindowTest, CompletedRunWaitsOnlyAtThePanel) {
  ScratchDir dir;
  dir.Write("ZORVIK.CFG", "ClkCol 14,1\r\n");
  NewConsoleProcess tool(L"\"" + ToolPath() + L"\"", dir.path());
  ASSERT_TRUE(Eventually([&] { return HeaderCreated(dir); }, kTimeout)) << "no header";
  std::optional<AttachedConsole> console;
  ASSERT_TRUE(AttachWhenShowing(tool, console, ShowsThePanel)) << "no panel";
  ASSERT_TRUE(console->PressKey('A', L'a'));
  EXPECT_EQ(tool.WaitForExit(kTimeout), std::optional<DWORD>(0));
  EXPECT_EQ(dir.Read("ZVDAT.MH"), "clkcol:= 30;\r\nmidx:= 0;\r\n");
}

// Started from cmd, whose console it shares (as from a command prompt, a
// batch file or PowerShell), a failed run ends at once with its status.
TEST(OwnWindowTest, FromCmdAFailureDoesNotWait) {
  ScratchDir dir;
  dir.Write("ZORVIK.CFG", kFailingConfig);
  NewConsoleProcess cmd(L"cmd /c \"" + ToolPath() + L"\"", dir.path());
  EXPECT_EQ(cmd.WaitForExit(kTimeout), std::optional<DWORD>(5)) << "it waited";
  EXPECT_EQ(dir.Read("ZVDAT.MH"), "clkcol:= 30;\r\n");
}

// In a console of its own, but with input and output redirected (as a
// program that runs the tool and reads what it says), a failed run ends at
// once; the message is the same, with no line asking for a key.
TEST(OwnWindowTest, RedirectedAFailureDoesNotWait) {
  ScratchDir dir;
  dir.Write("ZORVIK.CFG", kFailingConfig);
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   &inheritable, OPEN_EXISTING, 0, nullptr);
  const HANDLE output = CreateFileW((dir.path() / L"said.txt").c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ, &inheritable, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(input, INVALID_HANDLE_VALUE);
  ASSERT_NE(output, INVALID_HANDLE_VALUE);
  std::optional<DWORD> code;
  {
    NewConsoleProcess tool(L"\"" + ToolPath() + L"\"", dir.path(), input, output);
    code = tool.WaitForExit(kTimeout);
  }
  CloseHandle(input);
  CloseHandle(output);
  EXPECT_EQ(code, std::optional<DWORD>(5)) << "it waited";
  const std::string said = dir.Read("said.txt");
  EXPECT_NE(said.find("zvsw: ZORVIK.CFG:2: Body braucht"), std::string::npos) << said;
  EXPECT_EQ(said.find("Weiter"), std::string::npos) << said;
}

}  // namespace
}  // namespace zvsw::testing
