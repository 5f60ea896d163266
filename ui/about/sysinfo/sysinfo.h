#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace varnholt {

// A key handle as the registry layer hands it out; on Windows it holds an HKEY.
using KeyHandle = std::uintptr_t;

struct OpenedKey {
    std::int32_t result = 0; // 0 for success, else the registry's error code
    KeyHandle key = 0;
};

struct ValueRead {
    std::int32_t result = 0; // 0 for success, else the registry's error code
    std::uint32_t type = 0;
};

// What the system information launcher needs from the operating system: the registry, the file
// test and the start of a program. The Windows layer is the real one.
class NativeSystem {
public:
    virtual ~NativeSystem() = default;

    // Predefined roots are 32-bit values (HKEY_LOCAL_MACHINE is 0x80000002), so the root is one.
    virtual OpenedKey openKey(std::uint32_t root, const std::string& name,
                              std::uint32_t access) = 0;
    // Reads at most data.size() bytes; a larger value fails, and data is then left undefined.
    virtual ValueRead queryValue(KeyHandle key, const std::string& valueName,
                                 std::span<unsigned char> data) = 0;
    virtual void closeKey(KeyHandle key) = 0;
    // The path as found when it names an ordinary file (not a folder, hidden or system file),
    // else empty text.
    virtual std::string findOrdinaryFile(const std::string& path) = 0;
    // Starts exactly this program file, without a shell and without splitting the path into
    // arguments; true when it started.
    virtual bool launchProgram(const std::string& path) = 0;
};

// The prompt shown when the tool cannot be started: modal, OK alone, no icon, titled with the
// application title. The window side implements it.
class MessagePrompt {
public:
    virtual ~MessagePrompt() = default;
    virtual void showMessage(const std::string& text) = 0;
};

namespace sysinfo {

inline constexpr std::uint32_t hkeyLocalMachine = 0x80000002;
// KEY_READ alone: the lookups only read, and a standard user may not write under
// HKEY_LOCAL_MACHINE, so a wider mask would make both lookups fail for anyone but an administrator.
inline constexpr std::uint32_t keyAccess = 0x00020019;

inline constexpr std::string_view toolPathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr std::string_view toolPathValue = "PATH";
inline constexpr std::string_view toolFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr std::string_view toolFolderValue = "MSINFO";
inline constexpr std::string_view toolFileName = "\\MSINFO32.EXE";

inline constexpr std::string_view unavailableMessage = "此时系统信息不可用";

inline constexpr std::size_t valueBufferSize = 1024;
inline constexpr std::uint32_t regSz = 1;
inline constexpr std::uint32_t regDword = 4;

} // namespace sysinfo

// A registry value that fills the whole buffer without a terminating NUL.
class SystemInfoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads one value: true with the text of a REG_SZ or the signed decimal of a REG_DWORD; true with
// KeyVal untouched for any other type; false with KeyVal empty when the key or value cannot be
// read. Throws SystemInfoError when the value has no NUL within the buffer. The key is always
// closed once opened.
bool GetKeyValue(NativeSystem& platform, std::uint32_t KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal);

// Starts the system information tool from the path the registry gives, or shows the prompt's
// message when it cannot.
void StartSysInfo(NativeSystem& platform, MessagePrompt& prompt);

// For systems without a registry: every key open fails, no file is found, no program starts.
std::unique_ptr<NativeSystem> makeSystemWithoutRegistry();

// This platform's layer: the registry on Windows, makeSystemWithoutRegistry() elsewhere.
std::unique_ptr<NativeSystem> makeNativeSystem();

} // namespace varnholt
