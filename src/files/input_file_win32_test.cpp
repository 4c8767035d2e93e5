#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>

#include "files/input_file.h"
#include "ground/run_error.h"
#include "support/scratch_dir.h"

namespace zvsw {
namespace {

// The RunError code that opening the file raises, 0 when it opens.
int OpenCode(const std::string& path) {
  try {
    InputFile().Open(path.c_str());
  } catch (const RunError& error) {
    return error.code();
  }
  return 0;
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

}  // namespace
}  // namespace zvsw
