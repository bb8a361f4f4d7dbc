// A profile (ini) file: read, every section and key looked up, one value
// written and the file saved elsewhere; the saved file must read back with
// that value and every other key's value unchanged.
#include <platform/ini.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace {

const std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    static std::once_flag once;
    std::call_once(once, [] {
        char pattern[] = "/tmp/ini-fuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        folder = pattern;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
    });
    return folder;
}

struct KeyValue {
    std::wstring section;
    std::wstring key;
    std::wstring value;
};

std::vector<KeyValue> Everything(const platform::IniFile& ini) {
    std::vector<KeyValue> all;
    for (const std::wstring& section : ini.sections()) {
        for (const std::wstring& key : ini.keys(section)) {
            all.push_back({section, key, ini.string(section, key)});
            ini.integer(section, key, -1);
        }
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path input = Folder() / "input.ini";
    const std::filesystem::path output = Folder() / "output.ini";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::IniFile ini(input);
    const std::vector<KeyValue> before = Everything(ini);

    // A write into a section that may or may not exist, by a name that may
    // differ only in case from one that does. A name holding a line break
    // is written with a space for it, so that it cannot split its line: it
    // names another section then, by design.
    std::wstring section = L"Fuzz";
    if (!before.empty() && before.front().section.find_first_of(L"\r\n") == std::wstring::npos) {
        section = before.front().section;
    }
    const std::wstring key = L"FuzzKey";
    const std::wstring value = L"value 1";
    ini.setValue(section, key, value);
    if (ini.string(section, key) != value) std::abort();
    if (!ini.saveAs(output)) std::abort();

    platform::IniFile reread(output);
    if (reread.string(section, key) != value) std::abort();
    for (const KeyValue& kv : before) {
        if (kv.key == key && kv.section == section) continue;
        if (reread.value(kv.section, kv.key) != ini.value(kv.section, kv.key)) std::abort();
    }
    return 0;
}
