// zvsw.exe as Windows sees it: its version information and its application
// manifest, read back from the built file through the system's own functions.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace zvsw::testing {
namespace {

// The tool is built into the directory of the test executable.
std::wstring ToolPath() {
  // A null module handle asks for the path of the running test executable. The returned length
  // leaves out the terminator, so it can size the string directly.
  wchar_t own[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, own, MAX_PATH);
  std::wstring path(own, length);
  // Adding 1 keeps the last separator, so only the file name is replaced. The empty wide literal
  // in front makes the macro's narrow literal wide when the two are joined.
  return path.substr(0, path.find_last_of(L"\\/") + 1) + L"" ZVSW_BINARY;
}

// Widens char by char without converting a code page, so the text must be ASCII.
std::wstring Widen(const std::string& text) {
  return std::wstring(text.begin(), text.end());
}

TEST(WindowsExecutable, CarriesTheProjectVersion) {
  const std::wstring tool = ToolPath();
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(tool.c_str(), &ignored);
  ASSERT_NE(size, 0u) << "no version resource, error " << ::GetLastError();
  // VerQueryValueW hands out pointers into this buffer, so it must outlive them and nothing is
  // freed separately.
  std::vector<char> info(size);
  ASSERT_TRUE(::GetFileVersionInfoW(tool.c_str(), 0, size, info.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixed_size = 0;
  ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixed_size));
  ASSERT_GE(fixed_size, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // MAKELONG takes the low word first: version 1.2.3 gives 0x00010002 here and 0x00030000 below.
  const DWORD high = MAKELONG(ZVSW_VERSION_MINOR, ZVSW_VERSION_MAJOR);
  const DWORD low = MAKELONG(0, ZVSW_VERSION_PATCH);
  EXPECT_EQ(fixed->dwFileVersionMS, high);
  EXPECT_EQ(fixed->dwFileVersionLS, low);
  EXPECT_EQ(fixed->dwProductVersionMS, high);
  EXPECT_EQ(fixed->dwProductVersionLS, low);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  // The texts are found in the language and code page that the file lists.
  struct Translation {
    // The block is an array of such pairs; only the first is used, so the size check asks for at
    // least one.
    WORD language;
    WORD code_page;
  }* translation = nullptr;
  UINT translation_size = 0;
  ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translation), &translation_size));
  ASSERT_GE(translation_size, sizeof(Translation));
  // The path needs 26 characters with its terminator: 16 for the prefix, 8 hex digits, a backslash
  // and the null. Language 0x0407 with code page 0x04B0 ends it in 040704b0\.
  wchar_t block[64];
  ::wsprintfW(block, L"\\StringFileInfo\\%04x%04x\\", translation->language,
              translation->code_page);
  const struct {
    const wchar_t* name;
    std::wstring value;
  } texts[] = {
      {L"ProductName", L"zvsw"},
      {L"ProductVersion", Widen(ZVSW_VERSION)},
      {L"FileVersion", Widen(ZVSW_VERSION)},
      {L"FileDescription", Widen(ZVSW_DESCRIPTION)},
      {L"OriginalFilename", L"zvsw.exe"},
  };
  for (const auto& text : texts) {
    wchar_t* value = nullptr;
    UINT value_size = 0;
    const std::wstring path = std::wstring(block) + text.name;
    ASSERT_TRUE(
        ::VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &value_size))
        << "no " << std::string(path.begin(), path.end());
    EXPECT_EQ(std::wstring(value), text.value) << std::string(path.begin(), path.end());
  }
}

// Counts the manifests of a module, which must have exactly one.
BOOL CALLBACK CountName(HMODULE, LPCSTR, LPSTR, LONG_PTR count) {
  // The LONG_PTR carries the address of the caller's counter. Returning TRUE keeps the enumeration
  // going; FALSE would end it at the first manifest and hide a second.
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

TEST(WindowsExecutable, HasOneManifestForLongPathsAndTheRightsOfItsCaller) {
  // Mapped as data, the tool is not run and its imports are not resolved; only its resources can
  // be read.
  HMODULE module = ::LoadLibraryExW(ToolPath().c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr) << "error " << ::GetLastError();
  int manifests = 0;
  ::EnumResourceNamesA(module, RT_MANIFEST, CountName, reinterpret_cast<LONG_PTR>(&manifests));
  EXPECT_EQ(manifests, 1);
  // Resource 1 is the manifest that Windows reads when it starts a program.
  HRSRC resource = ::FindResourceA(module, MAKEINTRESOURCEA(1), RT_MANIFEST);
  ASSERT_NE(resource, nullptr);
  const char* bytes = static_cast<const char*>(::LockResource(::LoadResource(module, resource)));
  ASSERT_NE(bytes, nullptr);
  // Resource data has no terminator, so its size bounds the copy. The copy must come before
  // FreeLibrary, which invalidates the pointer.
  const std::string manifest(bytes, ::SizeofResource(module, resource));
  ::FreeLibrary(module);

  // Each part must occur character for character, including quotes and attribute order.
  for (const char* part : {
           "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
           "true</longPathAware>",
           "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
           "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",  // Windows 10 and 11
           "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>",  // Windows 7
       })
    EXPECT_NE(manifest.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace zvsw::testing
