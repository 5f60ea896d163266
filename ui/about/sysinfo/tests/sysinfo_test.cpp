/*
 * Runs GetKeyValue and StartSysInfo against an in-memory registry, file list and program starter
 * that record what they are asked. Two tables drive most of the tests: one lists for each registry
 * state the expected lookups, file tests, launches and message, the other the result, text or
 * exception of a single read. The shared fixture holds the fakes and, after each test, checks that
 * the keys opened were closed and that only read access was requested. Each case states just what
 * differs from the defaults: an empty registry, no files, no launch and no message.
 */
#include "ui/about/sysinfo/sysinfo.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace varnholt {
namespace {

// These values are spelled out again instead of taken from sysinfo.h, so an accidental change to a
// constant there fails the tests.
const std::string pathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string folderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
const std::string unavailable = "此时系统信息不可用";
constexpr std::uint32_t localMachine = 0x80000002;
// A second root, to show that GetKeyValue passes on the root it is given.
constexpr std::uint32_t currentUser = 0x80000001;
constexpr std::uint32_t keyRead = 0x00020019;

// Windows' own result codes, so the fake fails the way the registry does.
constexpr std::int32_t errorFileNotFound = 2;
constexpr std::int32_t errorAccessDenied = 5;
constexpr std::int32_t errorInvalidHandle = 6;
constexpr std::int32_t errorMoreData = 234;

struct RegistryValue {
    std::uint32_t type = 0;
    std::vector<unsigned char> bytes;
};
// Key name → value name → value; a key with no values exists but has nothing to read.
using Registry = std::map<std::string, std::map<std::string, RegistryValue>>;

// Stores a REG_SZ with its closing NUL counted among the bytes: "ab" takes 3.
RegistryValue text(const std::string& s) {
    RegistryValue value{1, {s.begin(), s.end()}};
    value.bytes.push_back(0);
    return value;
}
// The missing NUL shows only when the value fills the whole buffer. GetKeyValue zeroes the buffer
// first, so a shorter value is still followed by a zero.
RegistryValue textWithoutNul(const std::string& s) {
    return {1, {s.begin(), s.end()}};
}
// Takes the bytes in stored order, least significant first: 0x0A, 0x01, 0, 0 is 0x10A, or 266.
RegistryValue dword(unsigned char b0, unsigned char b1, unsigned char b2, unsigned char b3) {
    return {4, {b0, b1, b2, b3}};
}
// The bytes are those of a valid text and only the type differs, so the read itself succeeds and
// GetKeyValue must decide by the type.
RegistryValue expandText(const std::string& s) {
    RegistryValue value = text(s);
    value.type = 2; // REG_EXPAND_SZ, which the lookup does not read
    return value;
}

// The registry as a standard user sees HKEY_LOCAL_MACHINE: reading is allowed, any write right
// is refused. Also the file system and the program starter, all recording what was asked.
class FakeSystem : public NativeSystem {
public:
    // The one root under which the registry's keys exist; under any other root an open reports the
    // key as missing.
    std::uint32_t root = localMachine;
    Registry registry;
    std::set<std::string> files; // ordinary files that exist
    bool launchFails = false;    // the file is there but does not start

    std::vector<std::string> keysAsked;
    std::vector<std::uint32_t> rootsAsked;
    std::vector<std::uint32_t> accessAsked;
    // Counts successful opens only, since a refused open leaves nothing to close.
    int opens = 0;
    int closes = 0;
    // Misuse of a handle is noted here instead of thrown, because StartSysInfo catches standard
    // exceptions and would hide it.
    std::vector<std::string> faults;
    std::vector<std::string> fileTests;
    std::vector<std::string> launched;

    OpenedKey openKey(std::uint32_t keyRoot, const std::string& name,
                      std::uint32_t access) override {
        // Recorded before any check, so failed lookups appear in the expected order too.
        keysAsked.push_back(name);
        rootsAsked.push_back(keyRoot);
        accessAsked.push_back(access);
        if (keyRoot != root || !registry.contains(name))
            return {errorFileNotFound, 0};
        // Any right beyond reading is refused: KEY_ALL_ACCESS, 0x000F003F, leaves 0x000D0026 after
        // the mask, so the open fails.
        if ((access & ~keyRead) != 0)
            return {errorAccessDenied, 0};
        // Handles count up from 0x100 and are not reused, so the 0 of a failed open and a handle
        // already closed are both recognised as not open.
        const KeyHandle key = nextHandle_++;
        open_[key] = name;
        ++opens;
        return {0, key};
    }

    ValueRead queryValue(KeyHandle key, const std::string& valueName,
                         std::span<unsigned char> data) override {
        const auto open = open_.find(key);
        if (open == open_.end()) {
            faults.push_back("query on a key not open: " + valueName);
            return {errorInvalidHandle, 0};
        }
        const auto& values = registry.at(open->second);
        const auto value = values.find(valueName);
        if (value == values.end())
            return {errorFileNotFound, 0};
        const auto& bytes = value->second.bytes;
        // A value of exactly the buffer's size still fits: with 1024 bytes of room, 1024 are read
        // and 1025 fail.
        if (bytes.size() > data.size()) {
            // The buffer's contents are undefined then; leave a part there to be misread.
            std::copy_n(bytes.begin(), data.size(), data.begin());
            return {errorMoreData, value->second.type};
        }
        // Only the value's own bytes are written. A value without bytes leaves the caller's zeroed
        // buffer as it was, which reads as empty text.
        std::copy(bytes.begin(), bytes.end(), data.begin());
        return {0, value->second.type};
    }

    void closeKey(KeyHandle key) override {
        if (open_.erase(key) == 0)
            faults.push_back("close of a key not open");
        // Counted even for a key that is not open, so closing twice also upsets the balance of
        // opens and closes.
        ++closes;
    }

    std::string findOrdinaryFile(const std::string& path) override {
        fileTests.push_back(path);
        return files.contains(path) ? path : std::string();
    }

    // The attempt is recorded whether or not it succeeds, so a case can expect both a launch and
    // the message. A path that is not in `files` fails to start.
    bool launchProgram(const std::string& path) override {
        launched.push_back(path);
        return files.contains(path) && !launchFails;
    }

private:
    KeyHandle nextHandle_ = 0x100;
    std::map<KeyHandle, std::string> open_;
};

class FakePrompt : public MessagePrompt {
public:
    // Keeps every message in order, so one shown twice fails the comparison.
    std::vector<std::string> shown;
    void showMessage(const std::string& message) override { shown.push_back(message); }
};

// Whatever a case does, it must leave no key open and must only ever ask to read.
class SysInfoFixture : public testing::Test {
protected:
    FakeSystem system;
    FakePrompt prompt;

    // Runs after each test that uses the fixture, also when the test body returns early, as the
    // cases that throw do.
    void TearDown() override {
        EXPECT_EQ(system.opens, system.closes) << "keys opened and closed";
        EXPECT_EQ(system.faults, std::vector<std::string>{});
        for (const std::uint32_t access : system.accessAsked)
            EXPECT_EQ(access, keyRead) << std::hex << "access mask 0x" << access;
    }
};

// --- StartSysInfo ---

const std::string folder = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo";
// This path and the next differ only in the case of the file name. The fake compares names exactly
// and takes them as two files, so `launched` shows which registry value the path came from.
const std::string toolInFolder = folder + "\\MSINFO32.EXE";
const std::string registeredTool = folder + "\\msinfo32.exe";

struct StartCase {
    std::string name;
    Registry registry{};
    std::set<std::string> files{};
    bool launchFails = false;
    std::vector<std::string> keysAsked{}; // the lookups tried, in order
    std::vector<std::string> fileTests{};
    std::vector<std::string> launched{};
    // True expects exactly one message, false none at all.
    bool message = false;
};

// GoogleTest finds this overload by the argument's type and uses it to describe a failing case. It
// gives sizes instead of contents, so values of a thousand bytes stay readable.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name << " {";
    for (const auto& [key, values] : c.registry) {
        for (const auto& [valueName, value] : values)
            *os << " " << key << "\\" << valueName << ": type " << value.type << ", "
                << value.bytes.size() << " bytes;";
        if (values.empty())
            *os << " " << key << " without values;";
    }
    *os << " }";
}

// One more character makes 1024 bytes: text() then adds a NUL for 1025, which is too large to
// read, while textWithoutNul() fills the buffer exactly and leaves no NUL to find.
const std::string longPath = "C:\\" + std::string(1020, 'x'); // 1023 bytes, with the NUL 1024

// The folder key is asked only when the PATH lookup returns false. A PATH that is empty, names a
// missing file, has another type or lacks its NUL therefore ends in the message with pathKey alone
// in `keysAsked`, although the folder in those cases holds a tool that would start. A PATH over
// the buffer's size counts as unreadable and does fall back to the folder.
const std::vector<StartCase> startCases = {
    {.name = "NeitherValuePresent", .keysAsked = {pathKey, folderKey}, .message = true},
    {.name = "PathLaunchedAsIsWithoutFileTestOrSecondLookup",
     .registry = {{pathKey, {{"PATH", text(registeredTool)}}},
                  {folderKey, {{"MSINFO", text(folder)}}}},
     .files = {registeredTool, toolInFolder},
     .keysAsked = {pathKey},
     .launched = {registeredTool}},
    {.name = "PathNamingMissingFileFailsToLaunchWithoutTryingFolder",
     .registry = {{pathKey, {{"PATH", text(registeredTool)}}},
                  {folderKey, {{"MSINFO", text(folder)}}}},
     .files = {toolInFolder},
     .keysAsked = {pathKey},
     .launched = {registeredTool},
     .message = true},
    {.name = "EmptyPathIsNotLaunched",
     .registry = {{pathKey, {{"PATH", text("")}}}, {folderKey, {{"MSINFO", text(folder)}}}},
     .files = {toolInFolder},
     .keysAsked = {pathKey},
     .message = true},
    {.name = "FolderOnlyGetsToolNameAppended",
     .registry = {{folderKey, {{"MSINFO", text(folder)}}}},
     .files = {toolInFolder},
     .keysAsked = {pathKey, folderKey},
     .fileTests = {toolInFolder},
     .launched = {toolInFolder}},
    {.name = "FolderWithTrailingBackslashKeepsBoth",
     .registry = {{folderKey, {{"MSINFO", text(folder + "\\")}}}},
     .files = {folder + "\\\\MSINFO32.EXE"},
     .keysAsked = {pathKey, folderKey},
     .fileTests = {folder + "\\\\MSINFO32.EXE"},
     .launched = {folder + "\\\\MSINFO32.EXE"}},
    {.name = "PathKeyWithoutValueFallsBackToFolder",
     .registry = {{pathKey, {}}, {folderKey, {{"MSINFO", text(folder)}}}},
     .files = {toolInFolder},
     .keysAsked = {pathKey, folderKey},
     .fileTests = {toolInFolder},
     .launched = {toolInFolder}},
    {.name = "FolderWithoutToolFile",
     .registry = {{folderKey, {{"MSINFO", text(folder)}}}},
     .keysAsked = {pathKey, folderKey},
     .fileTests = {toolInFolder},
     .message = true},
    {.name = "FolderToolThatFailsToStart",
     .registry = {{folderKey, {{"MSINFO", text(folder)}}}},
     .files = {toolInFolder},
     .launchFails = true,
     .keysAsked = {pathKey, folderKey},
     .fileTests = {toolInFolder},
     .launched = {toolInFolder},
     .message = true},
    {.name = "KeysWithoutTheirValues",
     .registry = {{pathKey, {}}, {folderKey, {}}},
     .keysAsked = {pathKey, folderKey},
     .message = true},
    {.name = "PathOverBufferCountsAsMissing",
     .registry = {{pathKey, {{"PATH", text(longPath + "y")}}},
                  {folderKey, {{"MSINFO", text(folder)}}}},
     .files = {longPath + "y", toolInFolder},
     .keysAsked = {pathKey, folderKey},
     .fileTests = {toolInFolder},
     .launched = {toolInFolder}},
    {.name = "PathFillingBufferWithItsNulIsRead",
     .registry = {{pathKey, {{"PATH", text(longPath)}}}},
     .files = {longPath},
     .keysAsked = {pathKey},
     .launched = {longPath}},
    {.name = "PathFillingBufferWithoutNulEndsInMessage",
     .registry = {{pathKey, {{"PATH", textWithoutNul(longPath + "y")}}},
                  {folderKey, {{"MSINFO", text(folder)}}}},
     .files = {longPath + "y", toolInFolder},
     .keysAsked = {pathKey},
     .message = true},
    {.name = "FolderOverBufferCountsAsMissing",
     .registry = {{folderKey, {{"MSINFO", text(longPath + "y")}}}},
     .keysAsked = {pathKey, folderKey},
     .message = true},
    {.name = "FolderFillingBufferWithoutNulEndsInMessage",
     .registry = {{folderKey, {{"MSINFO", textWithoutNul(longPath + "y")}}}},
     .files = {longPath + "y" + "\\MSINFO32.EXE"},
     .keysAsked = {pathKey, folderKey},
     .message = true},
    {.name = "PathAsDwordLaunchesItsDecimal",
     .registry = {{pathKey, {{"PATH", dword(0x0A, 0x01, 0x00, 0x00)}}}},
     .files = {"266"},
     .keysAsked = {pathKey},
     .launched = {"266"}},
    {.name = "FolderAsDwordIsItsSignedDecimal",
     .registry = {{folderKey, {{"MSINFO", dword(0xFF, 0xFF, 0xFF, 0xFF)}}}},
     .keysAsked = {pathKey, folderKey},
     .fileTests = {"-1\\MSINFO32.EXE"},
     .message = true},
    {.name = "PathOfOtherTypeLeavesPathEmpty",
     .registry = {{pathKey, {{"PATH", expandText("%CommonProgramFiles%\\msinfo32.exe")}}},
                  {folderKey, {{"MSINFO", text(folder)}}}},
     .files = {toolInFolder},
     .keysAsked = {pathKey},
     .message = true},
    {.name = "FolderOfOtherTypeLeavesOnlyToolName",
     .registry = {{folderKey, {{"MSINFO", expandText("%CommonProgramFiles%")}}}},
     .files = {toolInFolder},
     .keysAsked = {pathKey, folderKey},
     .fileTests = {"\\MSINFO32.EXE"},
     .message = true},
};

// Deriving from the fixture gives each table row its own fakes and the closing checks.
class StartSysInfoCases : public SysInfoFixture, public testing::WithParamInterface<StartCase> {};

TEST_P(StartSysInfoCases, LaunchesTheRegisteredToolOrShowsTheMessage) {
    const StartCase& c = GetParam();
    system.registry = c.registry;
    system.files = c.files;
    system.launchFails = c.launchFails;

    StartSysInfo(system, prompt);

    EXPECT_EQ(system.keysAsked, c.keysAsked);
    // No case lists its roots, because both lookups belong under HKEY_LOCAL_MACHINE whatever the
    // outcome.
    for (const std::uint32_t root : system.rootsAsked)
        EXPECT_EQ(root, localMachine);
    // Stays empty when the path came from PATH, which is launched without a file test.
    EXPECT_EQ(system.fileTests, c.fileTests);
    EXPECT_EQ(system.launched, c.launched);
    EXPECT_EQ(prompt.shown, c.message ? std::vector{unavailable} : std::vector<std::string>{});
}

// The case's name becomes part of the test's name, so it must be unique in its table and consist
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Registry, StartSysInfoCases, testing::ValuesIn(startCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(SysInfoFixture, NothingIsKeptBetweenRuns) {
    system.registry = {{pathKey, {{"PATH", text(registeredTool)}}}};
    system.files = {registeredTool};
    StartSysInfo(system, prompt);
    // An assertion that stops the test, since the second half means nothing unless the first run
    // launched the tool.
    ASSERT_EQ(system.launched, std::vector{registeredTool});

    // A value of another type leaves the path as it was: empty, not the last run's.
    system.registry = {{pathKey, {{"PATH", expandText("%CommonProgramFiles%\\msinfo32.exe")}}}};
    StartSysInfo(system, prompt);
    // Still the single launch of the first run: the second adds none and shows the message
    // instead.
    EXPECT_EQ(system.launched, std::vector{registeredTool});
    EXPECT_EQ(prompt.shown, std::vector{unavailable});
}

TEST(SystemWithoutRegistry, EndsInTheMessage) {
    std::vector<std::unique_ptr<NativeSystem>> layers;
    layers.push_back(makeSystemWithoutRegistry());
#ifndef _WIN32
    // Elsewhere than on Windows this must behave like the layer above. On Windows it would read
    // the machine's registry and might start the tool, so it is left out there.
    layers.push_back(makeNativeSystem());
#endif
    for (const auto& layer : layers) {
        // A new prompt for each layer, so that each must show its own single message.
        FakePrompt shownHere;
        StartSysInfo(*layer, shownHere);
        EXPECT_EQ(shownHere.shown, std::vector{unavailable});
        // StartSysInfo stops at the failed lookups and does not get as far as these two functions,
        // so they are called directly.
        EXPECT_EQ(layer->findOrdinaryFile(toolInFolder), "");
        EXPECT_FALSE(layer->launchProgram(toolInFolder));
    }
}

// --- GetKeyValue ---

const std::string someKey = "SOFTWARE\\Varnholt";

// One read of value "V" under someKey, with the result expected from it.
struct ReadCase {
    std::string name;
    Registry registry{};
    std::uint32_t root = localMachine;
    // Not empty, so that text left untouched can be told from text that was cleared.
    std::string onEntry = "on entry";
    bool found = false;
    std::string read{};
    // When set, `found` and `read` are not compared.
    bool throws = false;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// The search for a NUL comes before the type is looked at, so numbers must pass it too: four bytes
// of 0xFF are followed by the zeroed rest of the buffer, and the result is -1. The bytes 0, 0, 0,
// 0x80 set only the sign bit and give -2147483648.
const std::vector<ReadCase> readCases = {
    {.name = "TextUpToFirstNul",
     .registry = {{someKey, {{"V", {1, {'a', 'b', 'c', 0, 'd', 'e', 'f', 0}}}}}},
     .found = true,
     .read = "abc"},
    {.name = "TextWithoutBytesIsEmpty",
     .registry = {{someKey, {{"V", {1, {}}}}}},
     .found = true,
     .read = ""},
    {.name = "DwordLeastSignificantFirst",
     .registry = {{someKey, {{"V", dword(0x0A, 0x01, 0x00, 0x00)}}}},
     .found = true,
     .read = "266"},
    {.name = "DwordAllOnesIsMinusOne",
     .registry = {{someKey, {{"V", dword(0xFF, 0xFF, 0xFF, 0xFF)}}}},
     .found = true,
     .read = "-1"},
    {.name = "DwordHighBitIsSign",
     .registry = {{someKey, {{"V", dword(0x00, 0x00, 0x00, 0x80)}}}},
     .found = true,
     .read = "-2147483648"},
    {.name = "OtherTypeKeepsEntryText",
     .registry = {{someKey, {{"V", expandText("%SystemRoot%")}}}},
     .found = true,
     .read = "on entry"},
    {.name = "MissingKeyEmptiesText", .read = ""},
    {.name = "MissingValueEmptiesText", .registry = {{someKey, {}}}, .read = ""},
    {.name = "ValueOverBufferEmptiesText",
     .registry = {{someKey, {{"V", text(longPath + "y")}}}},
     .read = ""},
    {.name = "ValueFillingBufferWithItsNul",
     .registry = {{someKey, {{"V", text(longPath)}}}},
     .found = true,
     .read = longPath},
    {.name = "ValueFillingBufferWithoutNulThrows",
     .registry = {{someKey, {{"V", textWithoutNul(longPath + "y")}}}},
     .throws = true},
    {.name = "ReadsUnderTheRootItIsGiven",
     .registry = {{someKey, {{"V", text("user's")}}}},
     .root = currentUser,
     .found = true,
     .read = "user's"},
};

class GetKeyValueCases : public SysInfoFixture, public testing::WithParamInterface<ReadCase> {};

TEST_P(GetKeyValueCases, ReadsTextOrDwordAndClosesTheKey) {
    const ReadCase& c = GetParam();
    system.registry = c.registry;
    // The key exists only under the case's root, so a lookup that ignored its KeyRoot argument
    // would miss the value under the other root.
    system.root = c.root;
    std::string keyVal = c.onEntry;

    if (c.throws) {
        EXPECT_THROW(GetKeyValue(system, c.root, someKey, "V", keyVal), SystemInfoError);
        // The key must be closed while the exception leaves GetKeyValue, not at some later point.
        EXPECT_EQ(system.closes, 1);
        return;
    }
    EXPECT_EQ(GetKeyValue(system, c.root, someKey, "V", keyVal), c.found);
    // Compared for failures as well: a missing key, a missing value or one too large must empty
    // the text that was there on entry.
    EXPECT_EQ(keyVal, c.read);
}

INSTANTIATE_TEST_SUITE_P(Values, GetKeyValueCases, testing::ValuesIn(readCases),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace varnholt
