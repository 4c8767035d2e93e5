#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "files/input_file.h"
#include "ground/break_flag.h"
#include "ground/check_point.h"
#include "ground/run_error.h"
#include "support/raised_code.h"
#include "support/scratch_dir.h"

namespace zvsw {
namespace {

// The RunError code that opening the file raises, 0 when it opens.
int OpenCode(const std::string& path) {
  return testing::RaisedCode([&] { InputFile().Open(path.c_str()); });
}

// Another program's handle on the file, held for the object's lifetime.
HANDLE OpenOther(const std::string& path, DWORD access, DWORD share) {
  return ::CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr);
}

TEST(InputFile, ReadsEveryByteThenReportsTheEnd) {
  testing::ScratchDir dir;
  std::string bytes;
  for (int i = 0; i < 3000; ++i) bytes.push_back(static_cast<char>(i * 7));
  dir.Write("ZORVIK.CFG", bytes);
  InputFile file;
  file.Open((dir / "ZORVIK.CFG").string().c_str());
  std::string read;
  char buffer[1024];
  while (std::size_t got = file.Read(buffer, sizeof buffer)) read.append(buffer, got);
  EXPECT_EQ(read, bytes);  // no text-mode translation of CR LF or 0x1A
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
}

TEST(InputFile, OpenFailures) {
  testing::ScratchDir dir;
  std::filesystem::create_directory(dir / "DIR.CFG");
  dir.Write("LOCKED.CFG", "ClkCol 14,1\r\n");
  HANDLE writer = OpenOther((dir / "LOCKED.CFG").string(), GENERIC_WRITE, FILE_SHARE_READ);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  const struct {
    const char* name;
    int code;
  } cases[] = {
      {"ZORVIK.CFG", kFileNotFound},
      {"DIR.CFG", kAccessDenied},
      {"no-such-dir\\ZORVIK.CFG", kPathNotFound},
      {"BAD<NAME>.CFG", kPathNotFound},
      {"LOCKED.CFG", kWriteProtected},  // open for writing in another program
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OpenCode((dir / c.name).string()), c.code) << c.name;
  }
  ::CloseHandle(writer);
}

TEST(InputFile, OthersMayReadButNotWriteWhileItIsOpen) {
  testing::ScratchDir dir;
  dir.Write("ZORVIK.CFG", "ClkCol 14,1\r\n");
  const std::string path = (dir / "ZORVIK.CFG").string();
  InputFile file;
  file.Open(path.c_str());

  HANDLE reader = OpenOther(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_NE(reader, INVALID_HANDLE_VALUE);
  ::CloseHandle(reader);
  HANDLE writer = OpenOther(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  if (writer != INVALID_HANDLE_VALUE) ::CloseHandle(writer);

  file.Close();
  writer = OpenOther(path, GENERIC_WRITE, 0);
  EXPECT_NE(writer, INVALID_HANDLE_VALUE) << "the handle was not released";
  ::CloseHandle(writer);
}

// The writing end of a pipe that an InputFile opens by its name, as it would
// a configuration on a slow share.
class PipeServer {
 public:
  PipeServer()
      : name_("\\\\.\\pipe\\zvsw-input-file-" + std::to_string(::GetCurrentProcessId())),
        pipe_(::CreateNamedPipeA(name_.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                 4096, 4096, 0, nullptr)) {}
  ~PipeServer() { Close(); }
  const std::string& name() const { return name_; }
  bool valid() const { return pipe_ != INVALID_HANDLE_VALUE; }
  void Write(const std::string& bytes) {
    DWORD written = 0;
    ASSERT_TRUE(
        ::WriteFile(pipe_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    ASSERT_EQ(written, bytes.size());
  }
  void Close() {
    if (pipe_ != INVALID_HANDLE_VALUE) ::CloseHandle(pipe_);
    pipe_ = INVALID_HANDLE_VALUE;
  }

 private:
  std::string name_;
  HANDLE pipe_;
};

TEST(InputFile, ReadsAPipeUntilItsWriterGoes) {
  PipeServer server;
  ASSERT_TRUE(server.valid());
  InputFile file;
  file.Open(server.name().c_str());
  server.Write("ClkCol 14,1\r\n");
  char buffer[64];
  EXPECT_EQ(std::string(buffer, file.Read(buffer, sizeof buffer)), "ClkCol 14,1\r\n");
  server.Close();
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
}

// A read that waits for data ends on a break from another thread, as the
// console's control handler sends it. The break comes as the read begins:
// before the wait or during it, the read ends with BreakRequest.
TEST(InputFile, BreakEndsAReadThatWaitsForData) {
  PipeServer server;
  ASSERT_TRUE(server.valid());
  InputFile file;
  file.Open(server.name().c_str());
  std::thread breaker;
  {
    CheckPointAction start_breaker([&] {
      if (!breaker.joinable()) breaker = std::thread([] { SetBreakRequested(true); });
    });
    char buffer[64];
    EXPECT_THROW(file.Read(buffer, sizeof buffer), BreakRequest);
  }
  breaker.join();
  SetBreakRequested(false);
}

}  // namespace
}  // namespace zvsw
