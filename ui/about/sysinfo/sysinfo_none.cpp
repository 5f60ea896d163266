/*
 * Provides a NativeSystem whose every lookup, file test and launch fails, so StartSysInfo misses
 * both registry values and ends in its message.
 */
#include "sysinfo.h"

namespace varnholt {
namespace {

// ERROR_FILE_NOT_FOUND, the code Windows gives for a key that is not there.
constexpr std::int32_t keyNotFound = 2;

class SystemWithoutRegistry final : public NativeSystem {
public:
    OpenedKey openKey(std::uint32_t, const std::string&, std::uint32_t) override {
        return {keyNotFound, 0};
    }
    ValueRead queryValue(KeyHandle, const std::string&, std::span<unsigned char>) override {
        return {keyNotFound, 0};
    }
    // No open succeeds here, so there is no handle to release.
    void closeKey(KeyHandle) override {}
    std::string findOrdinaryFile(const std::string&) override { return {}; }
    bool launchProgram(const std::string&) override { return false; }
};

} // namespace

std::unique_ptr<NativeSystem> makeSystemWithoutRegistry() {
    return std::make_unique<SystemWithoutRegistry>();
}

#ifndef _WIN32
// Left out on Windows, where the registry layer defines the same function and a second definition
// would clash.
std::unique_ptr<NativeSystem> makeNativeSystem() {
    return makeSystemWithoutRegistry();
}
#endif

} // namespace varnholt
