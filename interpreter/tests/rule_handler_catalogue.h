#pragma once
// What the block handlers know: for each rule table, the code functions they
// dispatch on, the group each must stand in, the selector values (globalname)
// each accepts, the motion flag where a handler tests it, and the address
// letter a handler searches the line for.
//
// The rule-file lint test checks the shipped rule files against this table:
// the selectors, motion flags and search letters the handlers expect. That
// the dispatch itself supports every entry is checked by running the entries
// through it (rule_files_dispatch_test.cpp).
#include <vector>

namespace rule_catalogue {

enum class Table { Code, Macro };
enum class Motion { Any, Moves, Stays };

struct HandlerFunction {
    Table table;
    short group;
    const wchar_t* codefunc;
    // Accepted selector values; empty accepts any.
    std::vector<short> selectors;
    // Values that some entry must carry (a handler's code the dialect must
    // have); with no selectors, one entry of the function at all.
    std::vector<short> required;
    Motion motion = Motion::Any;
    // The letter the handler searches the line for; null when it searches
    // for none.
    const wchar_t* address = nullptr;
};

inline std::vector<short> Range(short from, short to) {
    std::vector<short> values;
    for (short v = from; v <= to; ++v) values.push_back(v);
    return values;
}

inline std::vector<short> Join(std::vector<short> a, const std::vector<short>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline const std::vector<HandlerFunction>& Handlers() {
    using enum Table;
    static const std::vector<HandlerFunction> handlers = [] {
        const std::vector<short> cycles = Join({73, 74, 76}, Range(81, 89));
        const std::vector<short> slots = Join(Range(0, 8), {14, 17});
        std::vector<HandlerFunction> h = {
            // group 0: told apart by codefunc; movable picks reference returns
            {Code, 0, L"GRefPosReturn", {}, {}, Motion::Moves},
            {Code, 0, L"GRefPosReturnCheck", {}, {}, Motion::Moves},
            {Code, 0, L"GReturnFromRefPos", {}, {}, Motion::Moves},
            {Code, 0, L"G2NDRefPosReturn", {}, {}, Motion::Moves},
            {Code, 0, L"GPartZero", {}, {}, Motion::Stays},
            // the machine coordinate system is selection 0
            {Code, 0, L"GMacSysSel", {0}, {0}, Motion::Stays},
            {Code, 0, L"GLocalCrdSysSet", {}, {}, Motion::Stays},
            {Code, 0, L"GDwell", {}, {}, Motion::Stays},
            {Code, 0, L"GMacro", {}, {}, Motion::Stays},
            {Code, 0, L"GPParam", {}, {}, Motion::Stays},
            // group 1: motion by globalname
            {Code, 1, L"GRT", {1}, {1}},
            {Code, 1, L"GLine", {2}, {2}},
            {Code, 1, L"GArcCW", {3}, {3}},
            {Code, 1, L"GArcCCW", {4}, {4}},
            // group 2: plane codes 0 XY, 1 ZX, 2 YZ
            {Code, 2, L"GPanelSelXY", {0}, {0}},
            {Code, 2, L"GPanelSelZX", {1}, {1}},
            {Code, 2, L"GPanelSelYZ", {2}, {2}},
            // group 3: absolute exactly when 1
            {Code, 3, L"GABS", {1}, {1}},
            {Code, 3, L"GREL", {0}, {0}},
            // group 5: feed unit, 0 per revolution
            {Code, 5, L"GFeedPerMin", {1}, {1}},
            {Code, 5, L"GFeedPerRev", {0}, {0}},
            // group 6: input unit, 1 metric
            {Code, 6, L"GInputMetric", {1}, {1}},
            {Code, 6, L"GInputInch", {0}, {0}},
            // group 7: compensation side 0 left, 1 right, 2 none; D searched
            {Code, 7, L"GCompDL", {0}, {0}, Motion::Any, L"D"},
            {Code, 7, L"GCompDR", {1}, {1}, Motion::Any, L"D"},
            {Code, 7, L"GCompDCancel", {2}, {2}},
            // group 8: 0 adds, 1 subtracts the length, 2 none; H searched
            {Code, 8, L"GCompHP", {0}, {0}, Motion::Any, L"H"},
            {Code, 8, L"GCompHM", {1}, {1}, Motion::Any, L"H"},
            {Code, 8, L"GCompHCancel", {2}, {2}},
            // group 9: canned cycles by globalname, 80 cancels
            {Code, 9, L"GCycle", cycles, cycles},
            {Code, 9, L"GCycleCancel", {80}, {80}},
            // group 10: return level, -1 the initial level
            {Code, 10, L"GR2IP", {-1}, {-1}},
            {Code, 10, L"GR2R", {1}, {1}},
            // groups 11, 16, 17, 22: active above 0, cancelled by 0
            {Code, 11, L"GScl", {1}, {1}},
            {Code, 11, L"GSclCan", {0}, {0}},
            {Code, 12, L"GMacroModule", {}, {}},
            {Code, 12, L"GMacroModuleCancel", {}, {}},
            // group 14: work coordinate systems 1 to 6
            {Code, 14, L"GWorkCoordSys", Range(1, 6), Range(1, 6)},
            {Code, 16, L"GCSRot", {1}, {1}},
            {Code, 16, L"GCSRCan", {0}, {0}},
            {Code, 17, L"GPolar", {1}, {1}},
            {Code, 17, L"GPolarCancel", {0}, {0}},
            {Code, 22, L"GMrr", {1}, {1}},
            {Code, 22, L"GMrrCan", {0}, {0}},
            // group 98: address codes by number
            {Code, 98, L"GToolNumber", {9}, {9}},
            {Code, 98, L"GSpindleSpeed", {10}, {10}},
            {Code, 98, L"GFeedRate", {11}, {11}},
            {Code, 98, L"GRadiusOffsetNo", {12}, {12}},
            {Code, 98, L"GLengthOffsetNo", {13}, {13}},
            // group 100: M codes by number; the letter searched where one is
            {Code, 100, L"MProgramStop", {0}, {0}},
            {Code, 100, L"MOptionalStop", {1}, {1}},
            {Code, 100, L"MProgramEnd", {2, 30}, {2, 30}},
            {Code, 100, L"MSpindleCW", {3}, {3}, Motion::Any, L"S"},
            {Code, 100, L"MSpindleCCW", {4}, {4}, Motion::Any, L"S"},
            {Code, 100, L"MSpindleStop", {5}, {5}},
            {Code, 100, L"MToolChange", {6}, {6}, Motion::Any, L"T"},
            {Code, 100, L"MCoolantOn", {8}, {8}},
            {Code, 100, L"MCoolantOff", {9}, {9}},
            {Code, 100, L"MSubprogramCall", {98}, {98}, Motion::Any, L"P"},
            {Code, 100, L"MSubprogramEnd", {99}, {99}},
            // address letters: the word slot; -1 makes the block ignore one
            {Code, -1, L"GAddress", Join(slots, {-1}), slots},
            // letters the block and the program read themselves
            {Code, -1, L"GPH", {}, {}},
            {Code, -1, L"GSequenceNumber", {}, {}},

            // macro statements, told apart by codefunc
            {Macro, -1, L"IF", {}, {}},
            {Macro, -1, L"WHILE", {}, {}},
            {Macro, -1, L"END", {}, {}},
            {Macro, -1, L"GOTO", {}, {}},
            // functions: group 201, globalname picks the function
            {Macro, 201, L"SIN", {0}, {0}},
            {Macro, 201, L"COS", {1}, {1}},
            {Macro, 201, L"TAN", {2}, {2}},
            {Macro, 201, L"ASIN", {3}, {3}},
            {Macro, 201, L"ACOS", {4}, {4}},
            {Macro, 201, L"ATAN", {5}, {5}},
            {Macro, 201, L"ABS", {6}, {6}},
            {Macro, 201, L"SQRT", {7}, {7}},
            {Macro, 201, L"FIX", {10}, {10}},
            {Macro, 201, L"FUP", {11}, {11}},
            {Macro, 201, L"ROUND", {12}, {12}},
            {Macro, 201, L"EXP", {13}, {13}},
            // macro call arguments: the local variable, 0 the repeat count,
            // 9 the feed (also #4109), 100 the program name
            {Macro, 98, L"GMacroArgument", Join(Range(0, 32), {100}), {0, 9, 100}},
        };
        return h;
    }();
    return handlers;
}

// Entries that the interpreter looks up by codename or function, with the
// group and selector they must have.
struct NamedEntry {
    Table table;
    const wchar_t* codename;
    short group;
    short globalname;
};

inline const std::vector<NamedEntry>& NamedEntries() {
    using enum Table;
    static const std::vector<NamedEntry> entries = {
        // the motion a program starts with and that a cycle cancel restores
        {Code, L"G00", 1, 1},
        // the axis and centre letters in plane order
        {Code, L"X", -1, 0}, {Code, L"Y", -1, 1}, {Code, L"Z", -1, 2},
        {Code, L"I", -1, 3}, {Code, L"J", -1, 4}, {Code, L"K", -1, 5},
        {Code, L"R", -1, 6}, {Code, L"P", -1, 7}, {Code, L"L", -1, 14},
    };
    return entries;
}

}  // namespace rule_catalogue
