// The Windows layer against the real registry, file system and process start (run under Wine).
// What a test writes lives in keys and folders of its own, removed afterwards: on a real PC the
// tests touch none of the machine's keys or files.
#include "ui/about/sysinfo/sysinfo.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <system_error>
#include <thread>
#include <vector>
#include <windows.h>

namespace varnholt {
namespace {

constexpr std::uint32_t currentUser = 0x80000001;

// Named after the process, so that two runs never share one.
std::string ownName(const std::string& what) {
    return "Software\\Varnholt tests " + what + " " + std::to_string(GetCurrentProcessId());
}

// A volatile key of the test's own under HKEY_CURRENT_USER: never written to disk, gone with
// the session even if the test is killed, and removed with all it holds at the end.
class ScratchKey {
public:
    explicit ScratchKey(const std::string& name)
        : m_name(name) {
        m_result = RegCreateKeyExA(HKEY_CURRENT_USER, m_name.c_str(), 0, nullptr,
                                   REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &m_key, nullptr);
    }
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;
    ~ScratchKey() {
        if (m_result != ERROR_SUCCESS)
            return;
        RegCloseKey(m_key);
        RegDeleteTreeA(HKEY_CURRENT_USER, m_name.c_str());
    }

    LONG result() const { return m_result; }
    HKEY handle() const { return m_key; }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    HKEY m_key = nullptr;
    LONG m_result = ERROR_SUCCESS;
};

std::vector<unsigned char> bytesOf(const std::string& text, bool withNul = true) {
    std::vector<unsigned char> bytes(text.begin(), text.end());
    if (withNul)
        bytes.push_back(0);
    return bytes;
}

// Writes a text value, making the key (volatile, as everything under a scratch key must be).
void setText(HKEY root, const std::string& key, const char* name, const std::string& text) {
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root, key.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &handle, nullptr),
              ERROR_SUCCESS)
        << key;
    const auto data = bytesOf(text);
    ASSERT_EQ(RegSetValueExA(handle, name, 0, REG_SZ, data.data(), static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
    RegCloseKey(handle);
}

// The text of a value, or empty text where there is none.
std::string textOf(HKEY root, const std::string& key, const char* name) {
    char text[1024] = {};
    DWORD size = sizeof text;
    if (RegGetValueA(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return {};
    return text;
}

// HKEY_LOCAL_MACHINE, for this process and while it lives, is a scratch key: what the tests
// register there for the launcher never reaches the machine's keys, which other software owns.
class ScratchMachine {
public:
    ScratchMachine() {
        if (m_key.result() == ERROR_SUCCESS)
            m_result = RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_key.handle());
    }
    ScratchMachine(const ScratchMachine&) = delete;
    ScratchMachine& operator=(const ScratchMachine&) = delete;
    ~ScratchMachine() {
        if (m_result == ERROR_SUCCESS)
            RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    }

    // Both steps worked; a test must not go on writing otherwise.
    bool redirected() const { return m_key.result() == ERROR_SUCCESS && m_result == ERROR_SUCCESS; }
    HKEY handle() const { return m_key.handle(); }

private:
    ScratchKey m_key{ownName("machine")};
    LONG m_result = ERROR_INVALID_HANDLE;
};

// A folder of the test's own under the temporary folder, removed with its files at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() /
                 (name + " " + std::to_string(GetCurrentProcessId()))) {
        std::filesystem::create_directories(m_path);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        // A tool started by a test may still be ending, its file still in use: try a while.
        std::error_code error;
        for (int i = 0; i < 100; ++i) {
            std::filesystem::remove_all(m_path, error);
            if (!error)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "left behind: " << m_path.string() << ": " << error.message();
    }

    std::string path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

// A key of the test's own under HKEY_CURRENT_USER, for the reading of values.
class RegistryTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(m_key.result(), ERROR_SUCCESS); }
    void set(const char* name, DWORD type, const std::vector<unsigned char>& data) {
        ASSERT_EQ(RegSetValueExA(m_key.handle(), name, 0, type, data.data(),
                                 static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
    }
    const std::string& testKey() const { return m_key.name(); }
    std::unique_ptr<NativeSystem> system = makeNativeSystem();

private:
    ScratchKey m_key{ownName("values")};
};

TEST_F(RegistryTest, ReadsTextAndSignedNumbers) {
    set("text", REG_SZ, bytesOf("C:\\Program Files\\Tool\\MSINFO32.EXE"));
    set("266", REG_DWORD, {0x0A, 0x01, 0x00, 0x00});
    set("minus one", REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF});
    set("binary", REG_BINARY, {'a', 'b', 0, 'c'});

    std::string value = "before";
    EXPECT_TRUE(GetKeyValue(*system, currentUser, testKey(), "text", value));
    EXPECT_EQ(value, "C:\\Program Files\\Tool\\MSINFO32.EXE");
    EXPECT_TRUE(GetKeyValue(*system, currentUser, testKey(), "266", value));
    EXPECT_EQ(value, "266");
    EXPECT_TRUE(GetKeyValue(*system, currentUser, testKey(), "minus one", value));
    EXPECT_EQ(value, "-1");
    value = "kept";
    EXPECT_TRUE(GetKeyValue(*system, currentUser, testKey(), "binary", value));
    EXPECT_EQ(value, "kept"); // neither text nor number
}

TEST_F(RegistryTest, MissingOrOversizedValuesAreNotFound) {
    set("long", REG_SZ, bytesOf(std::string(1500, 'x')));
    std::string value = "before";
    EXPECT_FALSE(GetKeyValue(*system, currentUser, testKey(), "long", value));
    EXPECT_EQ(value, "");
    value = "before";
    EXPECT_FALSE(GetKeyValue(*system, currentUser, testKey(), "missing", value));
    EXPECT_EQ(value, "");
    value = "before";
    EXPECT_FALSE(GetKeyValue(*system, currentUser, testKey() + "\\missing", "text", value));
    EXPECT_EQ(value, "");
}

TEST_F(RegistryTest, AFullBufferWithoutNulIsAnError) {
    set("full", REG_BINARY, std::vector<unsigned char>(1024, 'x'));
    std::string value;
    EXPECT_THROW(GetKeyValue(*system, currentUser, testKey(), "full", value), SystemInfoError);
}

TEST(FileTest, FindsOrdinaryFilesOnly) {
    const auto system = makeNativeSystem();
    const ScratchFolder scratch("varnholt file test");
    const std::string folder = scratch.path();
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
    // A hidden file cannot be removed with the folder.
    SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// What the tests register for the launcher stays in the scratch key; the machine's own key,
// opened before the redirection, does not see it.
TEST(ScratchMachine, HoldsWhatTheTestsRegister) {
    const std::string key(sysinfo::toolPathKey);
    const std::string keyUnderSoftware = key.substr(key.find('\\') + 1);
    HKEY software = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &software), ERROR_SUCCESS);
    const std::string before = textOf(software, keyUnderSoftware, "PATH");
    {
        const ScratchMachine machine;
        ASSERT_TRUE(machine.redirected());
        setText(HKEY_LOCAL_MACHINE, key, "PATH", "C:\\scratch\\tool.exe");
        EXPECT_EQ(textOf(machine.handle(), key, "PATH"), "C:\\scratch\\tool.exe");
        EXPECT_EQ(textOf(software, keyUnderSoftware, "PATH"), before);
    }
    RegCloseKey(software);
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

// The whole button: the tool found through the registry's machine keys, started, and seen
// running.
TEST(StartSysInfo, StartsTheToolThroughEitherRegistryValue) {
    const std::string marker = ownFolder() + "\\sysinfo_marker.exe";
    const auto system = makeNativeSystem();
    RecordingPrompt prompt;
    const ScratchMachine machine;
    ASSERT_TRUE(machine.redirected());
    const ScratchFolder scratch("varnholt sysinfo test");

    const std::string byPath = scratch.path() + "\\tool.exe";
    ASSERT_TRUE(CopyFileA(marker.c_str(), byPath.c_str(), FALSE));
    setText(HKEY_LOCAL_MACHINE, std::string(sysinfo::toolPathKey), "PATH", byPath);
    StartSysInfo(*system, prompt);
    EXPECT_TRUE(appears(byPath + ".ran"));
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, std::string(sysinfo::toolPathKey).c_str());

    // A folder with a blank in its path, as under "Program Files".
    const std::string folder = scratch.path() + "\\Shared Tools";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string tool = folder + "\\MSINFO32.EXE";
    ASSERT_TRUE(CopyFileA(marker.c_str(), tool.c_str(), FALSE));
    setText(HKEY_LOCAL_MACHINE, std::string(sysinfo::toolFolderKey), "MSINFO", folder);
    StartSysInfo(*system, prompt);
    EXPECT_TRUE(appears(tool + ".ran"));
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, std::string(sysinfo::toolFolderKey).c_str());

    EXPECT_TRUE(prompt.messages.empty());
    StartSysInfo(*system, prompt); // nothing registered any more
    EXPECT_EQ(prompt.messages, std::vector<std::string>{std::string(sysinfo::unavailableMessage)});
}

} // namespace
} // namespace varnholt
