#include "sysinfo.h"

#include <windows.h>

namespace varnholt {
namespace {

HKEY toHkey(KeyHandle key) {
    return reinterpret_cast<HKEY>(key);
}

// Windows defines the predefined roots as a sign-extended LONG, so on 64-bit Windows
// HKEY_LOCAL_MACHINE is 0xFFFFFFFF80000002; zero-extending 0x80000002 would name no key.
HKEY rootHkey(std::uint32_t root) {
    return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(static_cast<LONG>(root)));
}

class WindowsSystem final : public NativeSystem {
public:
    OpenedKey openKey(std::uint32_t root, const std::string& name, std::uint32_t access) override {
        HKEY key = nullptr;
        const LONG result = RegOpenKeyExA(rootHkey(root), name.c_str(), 0, access, &key);
        return {static_cast<std::int32_t>(result), reinterpret_cast<KeyHandle>(key)};
    }

    ValueRead queryValue(KeyHandle key, const std::string& valueName,
                         std::span<unsigned char> data) override {
        DWORD type = 0;
        DWORD size = static_cast<DWORD>(data.size());
        const LONG result =
            RegQueryValueExA(toHkey(key), valueName.c_str(), nullptr, &type, data.data(), &size);
        return {static_cast<std::int32_t>(result), static_cast<std::uint32_t>(type)};
    }

    void closeKey(KeyHandle key) override { RegCloseKey(toHkey(key)); }

    std::string findOrdinaryFile(const std::string& path) override {
        const DWORD attributes = GetFileAttributesA(path.c_str());
        constexpr DWORD notOrdinary =
            FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & notOrdinary) != 0)
            return {};
        return path;
    }

    bool launchProgram(const std::string& path) override {
        // The program comes from lpApplicationName alone, so spaces in the path never split it;
        // the quoted copy is only what the tool sees as its own name.
        std::string commandLine = '"' + path + '"';
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = SW_SHOWNORMAL;
        PROCESS_INFORMATION process{};
        if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &process))
            return false;
        // The tool runs on by itself; nothing waits for it.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return true;
    }
};

} // namespace

std::unique_ptr<NativeSystem> makeNativeSystem() {
    return std::make_unique<WindowsSystem>();
}

} // namespace varnholt
