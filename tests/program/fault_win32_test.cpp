// Files that Windows refuses to the tool: the run ends with the code of the
// refusal and leaves the files as they were. (A missing or unreadable
// configuration is tested with the conversions, for both builds.)
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>

#include "program/run_tool.h"
#include "support/scratch_dir.h"

namespace zvsw::testing {
namespace {

constexpr const char* kConfig = "ClkCol 14,1\r\n";
constexpr const char* kOldHeader = "old:=1;\r\n";

// A handle of this test program, which is another process than the tool.
HANDLE HoldWithoutSharing(const std::filesystem::path& path) {
  return ::CreateFileA(path.string().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

TEST(WindowsFault, RefusedFilesEndTheRunAndStayAsTheyWere) {
  const struct {
    const char* name;
    // Spoils the directory that holds kConfig and kOldHeader; returns a
    // handle to hold during the run, or INVALID_HANDLE_VALUE.
    std::function<HANDLE(const ScratchDir&)> spoil;
    int exit_status;
    const char* header;  // ZVDAT.MH afterwards; nullptr when it is a directory
  } cases[] = {
      {"read-only header",
       [](const ScratchDir& dir) {
         ::SetFileAttributesA((dir / "ZVDAT.MH").string().c_str(), FILE_ATTRIBUTE_READONLY);
         return INVALID_HANDLE_VALUE;
       },
       75, kOldHeader},
      {"header held open without sharing by another program",
       [](const ScratchDir& dir) { return HoldWithoutSharing(dir / "ZVDAT.MH"); }, 70, kOldHeader},
      {"header is a directory",
       [](const ScratchDir& dir) {
         std::filesystem::remove(dir / "ZVDAT.MH");
         std::filesystem::create_directory(dir / "ZVDAT.MH");
         return INVALID_HANDLE_VALUE;
       },
       75, nullptr},
      {"configuration held open without sharing by another program",
       [](const ScratchDir& dir) { return HoldWithoutSharing(dir / "ZORVIK.CFG"); }, 70,
       kOldHeader},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    dir.Write("ZORVIK.CFG", kConfig);
    dir.Write("ZVDAT.MH", kOldHeader);
    HANDLE held = c.spoil(dir);
    EXPECT_EQ(RunTool(dir.path()).exit_status, c.exit_status) << c.name;
    if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);
    if (c.header != nullptr) {
      EXPECT_EQ(dir.Read("ZVDAT.MH"), c.header) << c.name;
    } else {
      EXPECT_TRUE(std::filesystem::is_directory(dir / "ZVDAT.MH")) << c.name;
    }
    EXPECT_EQ(dir.Read("ZORVIK.CFG"), kConfig) << c.name;
  }
}

// A header with the hidden or system attribute is an existing file like any
// other: emptied in place and rewritten, it keeps its attributes. (Asked to
// create such a file anew, Windows refuses it; wine does not, so this checks
// that it is rewritten and how it comes out, not the refusal.)
TEST(WindowsFault, HiddenOrSystemHeaderIsRewrittenAndKeepsItsAttributes) {
  const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  for (const DWORD attributes :
       {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM}, kept}) {
    SCOPED_TRACE(attributes);
    ScratchDir dir;
    dir.Write("ZORVIK.CFG", kConfig);
    dir.Write("ZVDAT.MH", std::string(100, 'o'));
    const std::string header = (dir / "ZVDAT.MH").string();
    ASSERT_TRUE(::SetFileAttributesA(header.c_str(), attributes));
    ASSERT_EQ(::GetFileAttributesA(header.c_str()) & kept, attributes) << "not kept by the system";
    EXPECT_EQ(RunTool(dir.path()).exit_status, 0);
    EXPECT_EQ(dir.Read("ZVDAT.MH"), "clkcol:= 30;\r\nmidx:= 0;\r\n");
    EXPECT_EQ(::GetFileAttributesA(header.c_str()) & kept, attributes);
  }
}

}  // namespace
}  // namespace zvsw::testing
