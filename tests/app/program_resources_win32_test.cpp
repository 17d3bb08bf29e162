// The .exe tells Windows what it needs and what it is: its manifest asks for
// long names and UTF-8 as the narrow code page, and its version resource
// carries the version --version prints.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "files/file_names.h"

namespace bw::test {
namespace {

// Maps the built program as data, so its resources can be read without running its code, and
// unmaps it on destruction. The manifest test reads through this handle with Resource; the version
// test asks the version API by file path and needs no handle.
struct LoadedProgram {
  LoadedProgram() {
    Module = LoadLibraryExW(PathOf(BW_BINARY).c_str(), nullptr,
                            LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  }
  ~LoadedProgram() {
    if (Module != nullptr) FreeLibrary(Module);
  }
  // A copy would hold the same handle and free it a second time.
  LoadedProgram(const LoadedProgram&) = delete;
  LoadedProgram& operator=(const LoadedProgram&) = delete;
  // Stays null when the load fails, so a test checks it before looking for resources.
  HMODULE Module = nullptr;
};

// Copies out the resource with id 1 of the given type, so the text outlives the module. The length
// comes from SizeofResource because resource bytes need not end in a null. A missing resource
// gives an empty string.
std::string Resource(HMODULE module, LPCWSTR type) {
  const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), type);
  if (found == nullptr) return {};
  const HGLOBAL loaded = LoadResource(module, found);
  const auto* bytes = static_cast<const char*>(LockResource(loaded));
  return bytes == nullptr ? std::string() : std::string(bytes, SizeofResource(module, found));
}

TEST(ProgramResources, TheManifestAsksForLongNamesAndUtf8) {
  const LoadedProgram program;
  ASSERT_NE(program.Module, nullptr) << GetLastError();
  const std::string manifest = Resource(program.Module, MAKEINTRESOURCEW(24));
  ASSERT_FALSE(manifest.empty()) << "no manifest";
  // Matched as literal text: other spacing or a namespace prefix in the manifest fails here even
  // if the XML means the same.
  EXPECT_NE(manifest.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/"
                          "WindowsSettings\">true</longPathAware>"),
            std::string::npos)
      << manifest;
  EXPECT_NE(manifest.find(">UTF-8</activeCodePage>"), std::string::npos) << manifest;
  EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos) << manifest;
}

TEST(ProgramResources, TheVersionResourceIsTheProgramsVersion) {
  const std::wstring binary = PathOf(BW_BINARY).wstring();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(binary.c_str(), &ignored);
  ASSERT_GT(size, 0u) << "no version resource";
  // VerQueryValueW returns pointers into this buffer, so it must outlive fixed and text.
  std::vector<char> info(size);
  ASSERT_NE(GetFileVersionInfoW(binary.c_str(), 0, size, info.data()), FALSE);
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_NE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length), FALSE);
  // Each DWORD packs two 16-bit parts: 1.2.3 is MS 0x00010002 and LS 0x00030000. The fourth part,
  // the low word of LS, is left out.
  const std::string version = std::to_string(HIWORD(fixed->dwProductVersionMS)) + "." +
                              std::to_string(LOWORD(fixed->dwProductVersionMS)) + "." +
                              std::to_string(HIWORD(fixed->dwProductVersionLS));
  EXPECT_EQ("brindlewortheram " + version + "\n", VersionText());
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  for (const wchar_t* name : {L"\\StringFileInfo\\040904B0\\ProductVersion",
                              L"\\StringFileInfo\\040904B0\\FileVersion"}) {
    wchar_t* text = nullptr;
    ASSERT_NE(VerQueryValueW(info.data(), name, reinterpret_cast<void**>(&text), &length), FALSE);
    EXPECT_EQ("brindlewortheram " + TextOfPath(std::filesystem::path(text)) + "\n", VersionText());
  }
}

}  // namespace
}  // namespace bw::test
