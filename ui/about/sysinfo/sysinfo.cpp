#include "sysinfo.h"

#include <algorithm>
#include <array>

namespace varnholt {
namespace {

// Closes the key on every way out of GetKeyValue, the NUL-less value's exception included.
class OpenKeyGuard {
public:
    OpenKeyGuard(NativeSystem& platform, KeyHandle key)
        : platform_(platform)
        , key_(key) {}
    OpenKeyGuard(const OpenKeyGuard&) = delete;
    OpenKeyGuard& operator=(const OpenKeyGuard&) = delete;
    ~OpenKeyGuard() { platform_.closeKey(key_); }

private:
    NativeSystem& platform_;
    KeyHandle key_;
};

std::string dwordText(const std::array<unsigned char, sysinfo::valueBufferSize>& data) {
    // The registry stores a REG_DWORD least significant byte first, whatever the host's order.
    const std::uint32_t bits = std::uint32_t{data[0]} | std::uint32_t{data[1]} << 8 |
                               std::uint32_t{data[2]} << 16 | std::uint32_t{data[3]} << 24;
    return std::to_string(static_cast<std::int32_t>(bits));
}

// An empty path names no program, so it fails without asking the system.
bool launch(NativeSystem& platform, const std::string& path) {
    return !path.empty() && platform.launchProgram(path);
}

bool startTool(NativeSystem& platform) {
    std::string toolPath;
    if (GetKeyValue(platform, sysinfo::hkeyLocalMachine, std::string(sysinfo::toolPathKey),
                    std::string(sysinfo::toolPathValue), toolPath))
        return launch(platform, toolPath);

    if (!GetKeyValue(platform, sysinfo::hkeyLocalMachine, std::string(sysinfo::toolFolderKey),
                     std::string(sysinfo::toolFolderValue), toolPath))
        return false;
    // The folder is taken as the registry has it: a trailing backslash gives two, as intended.
    toolPath += sysinfo::toolFileName;
    if (platform.findOrdinaryFile(toolPath).empty())
        return false;
    return launch(platform, toolPath);
}

} // namespace

bool GetKeyValue(NativeSystem& platform, std::uint32_t KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal) {
    const OpenedKey opened = platform.openKey(KeyRoot, KeyName, sysinfo::keyAccess);
    if (opened.result != 0) {
        KeyVal.clear();
        return false;
    }
    const OpenKeyGuard guard(platform, opened.key);

    std::array<unsigned char, sysinfo::valueBufferSize> data{};
    const ValueRead read = platform.queryValue(opened.key, SubKeyRef, data);
    if (read.result != 0) {
        KeyVal.clear();
        return false;
    }

    const auto nul = std::find(data.begin(), data.end(), '\0');
    if (nul == data.end())
        throw SystemInfoError("registry value " + SubKeyRef + " fills its buffer without a NUL");

    if (read.type == sysinfo::regSz)
        KeyVal.assign(data.begin(), nul);
    else if (read.type == sysinfo::regDword)
        KeyVal = dwordText(data);
    return true;
}

void StartSysInfo(NativeSystem& platform, MessagePrompt& prompt) {
    try {
        if (startTool(platform))
            return;
    } catch (const std::exception&) {
        // A value that cannot be read ends like a missing one: in the message.
    }
    prompt.showMessage(std::string(sysinfo::unavailableMessage));
}

} // namespace varnholt
