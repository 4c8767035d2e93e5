/*
 * Runs OutputFile against real files in a scratch directory and compares the error codes and the
 * bytes left on disk. One helper reduces a failed open to its code, so refusals can be checked
 * from a table. The others open the same file through a second handle, which stands in for another
 * program, to see what the sharing mode lets through while the file is open and after it is
 * closed.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>

#include "files/output_file.h"
#include "ground/run_error.h"
#include "support/raised_code.h"
#include "support/scratch_dir.h"

namespace zvsw {
namespace {

// The RunError code that creating the file raises, 0 when it opens.
int CreateCode(const std::string& path) {
  // The temporary is destroyed within this statement, so no handle from a successful open outlives
  // the call.
  return testing::RaisedCode([&] { OutputFile().CreateOrTruncate(path.c_str()); });
}

HANDLE OpenOther(const std::string& path, DWORD access, DWORD share) {
  return ::CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr);
}

// The file's bytes as another program reads them while it may be open.
std::string ReadShared(const std::string& path) {
  // Sharing must include writing, since OutputFile already holds write access; with read sharing
  // alone this open would fail.
  HANDLE handle = OpenOther(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  if (handle == INVALID_HANDLE_VALUE) return "<cannot open>";
  std::string bytes;
  char buffer[256];
  DWORD got = 0;
  // At the end of the file ReadFile succeeds with zero bytes, which ends the loop.
  while (::ReadFile(handle, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    bytes.append(buffer, got);
  }
  ::CloseHandle(handle);
  return bytes;
}

TEST(OutputFile, RefusedOpensLeaveTheFileAsItWas) {
  const struct {
    const char* name;
    // Makes ZVDAT.MH (holding "old") unusable; returns a handle to close afterwards.
    std::function<HANDLE(const std::string& path)> spoil;
    int code;
  } cases[] = {
      {"read-only",
       [](const std::string& path) {
         ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
         return INVALID_HANDLE_VALUE;
       },
       kAccessDenied},
      {"held without sharing",
       [](const std::string& path) { return OpenOther(path, GENERIC_READ | GENERIC_WRITE, 0); },
       kWriteProtected},
      {"open for reading by a program that lets nobody write",
       [](const std::string& path) { return OpenOther(path, GENERIC_READ, FILE_SHARE_READ); },
       kWriteProtected},
  };
  for (const auto& c : cases) {
    testing::ScratchDir dir;
    dir.Write("ZVDAT.MH", "old;\r\n");
    const std::string path = (dir / "ZVDAT.MH").string();
    HANDLE held = c.spoil(path);
    EXPECT_EQ(CreateCode(path), c.code) << c.name;
    // Closed before the content is read back, because the handle opened without sharing would
    // block that read too.
    if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
    EXPECT_EQ(dir.Read("ZVDAT.MH"), "old;\r\n") << c.name;
  }
}

TEST(OutputFile, NamesThatCannotBeCreated) {
  testing::ScratchDir dir;
  std::filesystem::create_directory(dir / "ZVDAT.MH");
  EXPECT_EQ(CreateCode((dir / "ZVDAT.MH").string()), kAccessDenied);
  EXPECT_EQ(CreateCode((dir / "no-such-dir\\ZVDAT.MH").string()), kPathNotFound);
  EXPECT_EQ(CreateCode((dir / "BAD<NAME>.MH").string()), kPathNotFound);
}

TEST(OutputFile, EachWriteReachesTheFileAtOnceAndOthersMayOnlyRead) {
  testing::ScratchDir dir;
  dir.Write("ZVDAT.MH", std::string(100, 'o'));
  const std::string path = (dir / "ZVDAT.MH").string();
  OutputFile file;
  file.CreateOrTruncate(path.c_str());
  EXPECT_EQ(ReadShared(path), "");
  EXPECT_EQ(file.Write("midx:= 0;", 9), 9u);
  EXPECT_EQ(ReadShared(path), "midx:= 0;");
  EXPECT_EQ(file.Write("\r\n", 2), 2u);
  EXPECT_EQ(ReadShared(path), "midx:= 0;\r\n");

  // This handle shares both reading and writing, so the violation can only come from the sharing
  // mode OutputFile chose.
  HANDLE writer = OpenOther(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  if (writer != INVALID_HANDLE_VALUE) ::CloseHandle(writer);

  file.Close();
  EXPECT_FALSE(file.is_open());
  // Sharing nothing, this open succeeds only when no other handle with read or write access
  // remains.
  writer = OpenOther(path, GENERIC_WRITE, 0);
  EXPECT_NE(writer, INVALID_HANDLE_VALUE) << "the handle was not released";
  ::CloseHandle(writer);
}

}  // namespace
}  // namespace zvsw
