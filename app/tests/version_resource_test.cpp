// Reads the version record that the program's resource script gives this test program too, and
// compares it with the version that the build was configured with.
#include <gtest/gtest.h>
#include <vector>
#include <windows.h>

namespace {

TEST(VersionResource, FileAndProductVersionAreTheBuildsWithRevisionZero) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(self, &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> data(size);
    ASSERT_TRUE(GetFileVersionInfoA(self, 0, size, data.data()));
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &length));
    constexpr DWORD high = (DWORD{BUILT_VERSION_MAJOR} << 16) | BUILT_VERSION_MINOR;
    constexpr DWORD low = DWORD{BUILT_VERSION_PATCH} << 16;
    EXPECT_EQ(info->dwFileVersionMS, high);
    EXPECT_EQ(info->dwFileVersionLS, low);
    EXPECT_EQ(info->dwProductVersionMS, high);
    EXPECT_EQ(info->dwProductVersionLS, low);
}

} // namespace
