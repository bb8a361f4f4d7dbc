#pragma once
// The machine's configuration: one process-wide record filled once from
// config.ini in the program folder when the controller is initialised, and
// read without a lock afterwards (it is written only before any worker thread
// exists; the showbody switch, which an export may change later, is atomic).
// The file itself is read and written with our ini module, never QSettings.
#include <controllor/machine_params.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

struct DisplaySwitches {
    std::atomic<unsigned char> sound{1};
    std::atomic<unsigned char> showbody{1};
    std::atomic<unsigned char> showtip{1};
    std::atomic<unsigned char> showtrace{1};
    std::atomic<unsigned char> showshadow{1};
    std::atomic<unsigned char> antialias{1};
    std::atomic<std::int32_t> toolbarhide{0};
};

struct ToolSelection {
    std::uint8_t curSelFromToolBar = 1;
    std::uint8_t holderIndex = 10;
    std::uint8_t toolNumber = 1;
    std::int32_t toolType = 0;
};

class ControllerConfig {
public:
    // Wide text limits of the record's buffers.
    static constexpr std::size_t kMaxString = 259;

    // path = program folder and "\config.ini".
    void SetPath(std::wstring_view programFolder);
    const std::wstring& Path() const { return path_; }

    // Fills the record from the file. A missing display, workpiece or tool
    // key shows the "read failed" box once per key; a missing machine section
    // keeps the shipped machine defaults, and so does each machine parameter
    // that is not a finite number (or, for travels and feeds, not above 0),
    // with the box.
    void Read();

    int ReadInt(std::wstring_view section, std::wstring_view key) const;  // -1 when missing
    std::wstring ReadString(std::wstring_view section, std::wstring_view key,
                            std::wstring_view def = {}) const;  // at most kMaxString characters
    bool WriteInt(std::wstring_view section, std::wstring_view key, int value) const;

    DisplaySwitches display;
    MACHINEPARAMS machine;
    ToolSelection tool;

private:
    void ReadDisplaySwitches();
    void ReadMachine();
    void ReadWorkpiece();
    void ReadToolSelection();
    // ReadInt, with the "read failed" box when the key is missing.
    int ReadIntOrWarn(std::wstring_view section, std::wstring_view key) const;

    std::wstring path_;
};

ControllerConfig& Config();

// Restores the record's load-time defaults (tests).
void ResetConfigForTest();
