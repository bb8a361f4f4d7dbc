#pragma once
// The script panelprobe plays, one command a line ('#' starts a comment):
//   key NAME        press and release an external-panel key by name
//   ext CODE STATE  one external-panel key code with its state byte
//   pc KEY          a PC key (Qt's key name: F1, A, Return, PgUp, ...)
//   click NAME      click the visible widget of that object name
//   notify MSG W L  post a message to the system window
//   wait MS         let the GUI thread run for MS milliseconds
//   dump            print the visible widgets
//   feed PERCENT    set the controller's feed override (100 = as programmed)
//   waitrun MS      let the GUI thread run until the automatic run has ended
//                   (or MS milliseconds passed); prints RUN ENDED or RUN GOING
//   switch PATH V P switch to another plug-in library as the host's menu does:
//                   the windows destroyed, the library unloaded, the new one
//                   loaded and started with variant V and operator panel P
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ScriptCommand {
    enum class Kind { Key, Ext, Pc, Click, Notify, Wait, Dump, Feed, WaitRun, Switch };
    Kind kind = Kind::Dump;
    std::string text;  // key name, PC key or object name
    std::int64_t numbers[3] = {0, 0, 0};
    int line = 0;
};

// Null, with the reason in error ("line N: ..."), on the first bad line.
std::optional<std::vector<ScriptCommand>> ParseScript(const std::string& text, std::string& error);
