// The program's resources as Windows reads them back: the version block,
// the icon group and the manifest.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{

// Builds the path of velk_app.exe in the directory of the running test binary. If the path has no
// separator, find_last_of gives npos, npos + 1 wraps to 0, and only the bare file name is
// returned.
std::wstring programPath()
{
    wchar_t own[MAX_PATH];
    GetModuleFileNameW(nullptr, own, MAX_PATH);
    std::wstring path(own);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"velk_app.exe";
}

#pragma pack(push, 2)
// Mirrors one entry of an icon-group resource. Packing to two bytes keeps the entry at 14 bytes
// rather than padding it to 16, so indexing matches the resource's layout.
struct GroupIconEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
// Header of six bytes that sits directly before the entries; count says how many entries follow
// it.
struct GroupIconHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

} // namespace

TEST(Resources, VersionBlock)
{
    const std::wstring path = programPath();
    DWORD ignored = 0;
    // The size is 0 when the file carries no version resource, which fails the test before any
    // buffer is made.
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

    auto text = [&](const wchar_t *name) {
        // Looks up string values in the 040904e4 block. A value that is absent comes back as
        // <missing>, so a failed check names what was lacking.
        std::wstring query = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
        wchar_t *value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void **>(&value), &length) || !value)
            return std::wstring(L"<missing>");
        return std::wstring(value);
    };
    EXPECT_EQ(text(L"FileVersion"), L"9.2.2+210");
    EXPECT_EQ(text(L"ProductVersion"), L"9.2.2+210");
    EXPECT_EQ(text(L"FileDescription"), L"VELK");
    EXPECT_EQ(text(L"ProductName"), L"VELK");
    EXPECT_EQ(text(L"CompanyName"), L"com.velk");
    EXPECT_EQ(text(L"InternalName"), L"velk_app");
    EXPECT_EQ(text(L"OriginalFilename"), L"velk_app.exe");

    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
    // MAKELONG puts its second argument in the high word. These check 9 and 2 in the most
    // significant half and 2 and 210 in the least, matching the 9.2.2+210 strings.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(2, 9));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(210, 2));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST(Resources, IconGroupAndManifest)
{
    // Loaded as a data file and image resource, so only the program's resources are read and none
    // of its code runs.
    HMODULE program = LoadLibraryExW(programPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr);

    HRSRC group = FindResourceW(program, MAKEINTRESOURCEW(101), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    const auto *header = static_cast<const GroupIconHeader *>(LockResource(LoadResource(program, group)));
    ASSERT_NE(header, nullptr);
    // The entries begin right after the header, hence header + 1.
    const auto *entries = reinterpret_cast<const GroupIconEntry *>(header + 1);
    std::set<int> sizes;
    for (WORD i = 0; i < header->count; ++i) {
        // A width byte of 0 is counted as 256, so the set can hold the largest size.
        sizes.insert(entries[i].width == 0 ? 256 : entries[i].width);
        EXPECT_EQ(entries[i].bitCount, 32);
        // Each entry's id must name an RT_ICON resource that really exists in the program.
        EXPECT_NE(FindResourceW(program, MAKEINTRESOURCEW(entries[i].id), RT_ICON), nullptr);
    }
    EXPECT_EQ(sizes, (std::set<int> { 16, 24, 32, 48, 64, 128, 256 }));

    HRSRC manifest = FindResourceW(program, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(manifest, nullptr);
    // The text is built from the resource's size instead of being read up to a terminator.
    const std::string text(static_cast<const char *>(LockResource(LoadResource(program, manifest))), SizeofResource(program, manifest));
    EXPECT_NE(text.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(text.find(">PerMonitorV2<"), std::string::npos);
    EXPECT_NE(text.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos);
    FreeLibrary(program);
}
