#include <windows.h>

#include <string>

#include "program/run_tool.h"
#include "support/deadline.h"

namespace zvsw::testing {
namespace {

// The tool is built into the directory of the test executable.
std::string ToolPath() {
  char own[MAX_PATH];
  const DWORD length = ::GetModuleFileNameA(nullptr, own, MAX_PATH);
  std::string path(own, length);
  return path.substr(0, path.find_last_of("\\/") + 1) + ZVSW_BINARY;
}

// A handle the child inherits; closed with the object.
class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }
  void Close() {
    if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    handle_ = nullptr;
  }
  HANDLE* out() { return &handle_; }
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_ = nullptr;
};

// Long enough for any run under wine, short enough to end a tool that
// waits for a key it will never get; scaled by support/deadline.h.
constexpr std::chrono::milliseconds kRunLimit{60000};

// A temporary file the child inherits, which vanishes when closed.
HANDLE TemporaryFile(const char* prefix) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  char temp_dir[MAX_PATH];
  char temp_name[MAX_PATH];
  if (::GetTempPathA(MAX_PATH, temp_dir) == 0 ||
      ::GetTempFileNameA(temp_dir, prefix, 0, temp_name) == 0) {
    return INVALID_HANDLE_VALUE;
  }
  return ::CreateFileA(temp_name, GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherited,
                       CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

std::string ReadFromStart(HANDLE file) {
  std::string bytes;
  ::SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  char buffer[4096];
  DWORD got = 0;
  while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
    bytes.append(buffer, got);
  return bytes;
}

}  // namespace

const bool kToolTakesSlashOptions = true;

ToolResult RunTool(const std::filesystem::path& directory, const RunOptions& options) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const std::string& input = options.input;

  Handle output(TemporaryFile("zvo"));
  Handle error(TemporaryFile("zve"));
  // The input is written whole into the pipe before the tool starts; the
  // write end is closed then, so the tool sees the end of its input after it.
  Handle input_read;
  Handle input_write;
  if (!output.valid() || !error.valid() ||
      !::CreatePipe(input_read.out(), input_write.out(), &inherited,
                    static_cast<DWORD>(input.size() + 4096)) ||
      !::SetHandleInformation(input_write.get(), HANDLE_FLAG_INHERIT, 0)) {
    return {};
  }
  DWORD written = 0;
  if (!input.empty() && !::WriteFile(input_write.get(), input.data(),
                                     static_cast<DWORD>(input.size()), &written, nullptr)) {
    return {};
  }
  input_write.Close();

  // Pipes whose reading ends are closed at once, for output that goes nowhere.
  Handle gone_read;
  Handle gone_write;
  if (options.output_gone) {
    if (!::CreatePipe(gone_read.out(), gone_write.out(), &inherited, 0)) return {};
    gone_read.Close();
  }

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input_read.get();
  startup.hStdOutput = options.output_gone ? gone_write.get() : output.get();
  startup.hStdError = options.output_gone ? gone_write.get() : error.get();
  PROCESS_INFORMATION process{};
  const std::string tool = ToolPath();
  std::string command_line = "zvsw";
  for (const std::string& argument : options.arguments) command_line += " " + argument;
  const std::string current = directory.string();
  if (!::CreateProcessA(tool.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        current.c_str(), &startup, &process)) {
    return {};
  }
  Handle process_handle(process.hProcess);
  Handle thread_handle(process.hThread);
  input_read.Close();

  ToolResult result;
  const DWORD limit = static_cast<DWORD>(Deadline(kRunLimit).count());
  if (::WaitForSingleObject(process.hProcess, limit) != WAIT_OBJECT_0) {
    ::TerminateProcess(process.hProcess, 255);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    return result;
  }
  DWORD exit_code = 0;
  if (::GetExitCodeProcess(process.hProcess, &exit_code)) {
    result.exit_status = static_cast<int>(exit_code);
  }
  result.output = ReadFromStart(output.get());
  result.error = ReadFromStart(error.get());
  return result;
}

}  // namespace zvsw::testing
