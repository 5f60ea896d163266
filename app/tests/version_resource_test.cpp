// Reads the version record that the program's resource script gives this test program too.
#include <gtest/gtest.h>
#include <vector>
#include <windows.h>

namespace {

TEST(VersionResource, FileAndProductVersionAre1_0_0_0) {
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
    EXPECT_EQ(info->dwFileVersionMS, (1u << 16) | 0u);
    EXPECT_EQ(info->dwFileVersionLS, (0u << 16) | 0u);
    EXPECT_EQ(info->dwProductVersionMS, (1u << 16) | 0u);
    EXPECT_EQ(info->dwProductVersionLS, 0u);
}

} // namespace
