// The Windows layer against the real registry, file system and process start (run under Wine).
#include "ui/about/sysinfo/sysinfo.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>

namespace varnholt {
namespace {

constexpr std::uint32_t currentUser = 0x80000001;
const std::string testKey = "Software\\Varnholt tests";

// A key of the test's own under HKEY_CURRENT_USER, removed afterwards.
class RegistryTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, testKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &m_key, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        RegCloseKey(m_key);
        RegDeleteKeyA(HKEY_CURRENT_USER, testKey.c_str());
    }
    void set(const char* name, DWORD type, const std::vector<unsigned char>& data) {
        ASSERT_EQ(
            RegSetValueExA(m_key, name, 0, type, data.data(), static_cast<DWORD>(data.size())),
            ERROR_SUCCESS);
    }
    std::unique_ptr<NativeSystem> system = makeNativeSystem();

private:
    HKEY m_key = nullptr;
};

std::vector<unsigned char> bytesOf(const std::string& text, bool withNul = true) {
    std::vector<unsigned char> bytes(text.begin(), text.end());
    if (withNul)
        bytes.push_back(0);
    return bytes;
}

TEST_F(RegistryTest, ReadsTextAndSignedNumbers) {
    set("text", REG_SZ, bytesOf("C:\\Program Files\\Tool\\MSINFO32.EXE"));
    set("266", REG_DWORD, {0x0A, 0x01, 0x00, 0x00});
    set("minus one", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF});
    set("binary", REG_BINARY, {'a', 'b', 0, 'c'});

    std::string value = "before";
    EXPECT_TRUE(GetKeyValue(*system, currentUser, testKey, "text", value));
    EXPECT_EQ(value, "C:\\Program Files\\Tool\\MSINFO32.EXE");
    EXPECT_TRUE(GetKeyValue(*system, currentUser, testKey, "266", value));
    EXPECT_EQ(value, "266");
    EXPECT_TRUE(GetKeyValue(*system, currentUser, testKey, "minus one", value));
    EXPECT_EQ(value, "-1");
    value = "kept";
    EXPECT_TRUE(GetKeyValue(*system, currentUser, testKey, "binary", value));
    EXPECT_EQ(value, "kept"); // neither text nor number
}

TEST_F(RegistryTest, MissingOrOversizedValuesAreNotFound) {
    set("long", REG_SZ, bytesOf(std::string(1500, 'x')));
    std::string value = "before";
    EXPECT_FALSE(GetKeyValue(*system, currentUser, testKey, "long", value));
    EXPECT_EQ(value, "");
    value = "before";
    EXPECT_FALSE(GetKeyValue(*system, currentUser, testKey, "missing", value));
    EXPECT_EQ(value, "");
    value = "before";
    EXPECT_FALSE(GetKeyValue(*system, currentUser, testKey + "\\missing", "text", value));
    EXPECT_EQ(value, "");
}

TEST_F(RegistryTest, AFullBufferWithoutNulIsAnError) {
    set("full", REG_BINARY, std::vector<unsigned char>(1024, 'x'));
    std::string value;
    EXPECT_THROW(GetKeyValue(*system, currentUser, testKey, "full", value), SystemInfoError);
}

std::string temporaryFolder(const std::string& name) {
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    const std::string folder = std::string(base) + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

TEST(FileTest, FindsOrdinaryFilesOnly) {
    const auto system = makeNativeSystem();
    const std::string folder = temporaryFolder("varnholt file test");
    const std::string normal = folder + "\\normal.txt";
    const std::string hidden = folder + "\\hidden.txt";
    for (const std::string& path : {normal, hidden}) {
        CloseHandle(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);

    EXPECT_EQ(system->findOrdinaryFile(normal), normal);
    EXPECT_EQ(system->findOrdinaryFile(hidden), "");
    EXPECT_EQ(system->findOrdinaryFile(folder), "");
    EXPECT_EQ(system->findOrdinaryFile(folder + "\\missing.txt"), "");
}

class RecordingPrompt : public MessagePrompt {
public:
    std::vector<std::string> messages;
    void showMessage(const std::string& text) override { messages.push_back(text); }
};

std::string ownFolder() {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string path = self;
    return path.substr(0, path.find_last_of('\\'));
}

bool appears(const std::string& path) {
    for (int i = 0; i < 200; ++i) {
        if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void setMachineValue(const std::string& key, const char* name, const std::string& text) {
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    const auto data = bytesOf(text);
    ASSERT_EQ(RegSetValueExA(handle, name, 0, REG_SZ, data.data(), static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
    RegCloseKey(handle);
}

// The whole button: the tool found through the machine's registry, started, and seen running.
TEST(StartSysInfo, StartsTheToolThroughEitherRegistryValue) {
    const std::string marker = ownFolder() + "\\sysinfo_marker.exe";
    const auto system = makeNativeSystem();
    RecordingPrompt prompt;

    const std::string byPath = temporaryFolder("varnholt by path") + "\\tool.exe";
    ASSERT_TRUE(CopyFileA(marker.c_str(), byPath.c_str(), FALSE));
    setMachineValue(std::string(sysinfo::toolPathKey), "PATH", byPath);
    StartSysInfo(*system, prompt);
    EXPECT_TRUE(appears(byPath + ".ran"));
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, std::string(sysinfo::toolPathKey).c_str());

    // A folder with a blank in its path, as under "Program Files".
    const std::string folder = temporaryFolder("varnholt by folder") + "\\Shared Tools";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string tool = folder + "\\MSINFO32.EXE";
    ASSERT_TRUE(CopyFileA(marker.c_str(), tool.c_str(), FALSE));
    setMachineValue(std::string(sysinfo::toolFolderKey), "MSINFO", folder);
    StartSysInfo(*system, prompt);
    EXPECT_TRUE(appears(tool + ".ran"));
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, std::string(sysinfo::toolFolderKey).c_str());

    EXPECT_TRUE(prompt.messages.empty());
    StartSysInfo(*system, prompt); // nothing registered any more
    EXPECT_EQ(prompt.messages, std::vector<std::string>{std::string(sysinfo::unavailableMessage)});
}

} // namespace
} // namespace varnholt
