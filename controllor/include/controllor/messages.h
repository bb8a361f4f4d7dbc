/*
 * Gives each notification a fixed number in the range from WM_USER (1024) up to 0x7FFF, which
 * Windows leaves to each window class to define. Sender and receiving window share nothing but
 * these numbers, so both must be built with the same values.
 */
#pragma once
// The window messages the controller sends to the panels' windows, and the
// two requests the main program posts to the system window.
#include <platform/wintypes.h>

constexpr UINT WM_CON_CURRENT_LINE = WM_USER + 300;        // 1324
constexpr UINT WM_CON_POS_ABSOLUTE = WM_USER + 301;        // 1325
constexpr UINT WM_CON_POS_RELATIVE = WM_USER + 302;        // 1326
constexpr UINT WM_CON_POS_DISTANCE_TO_GO = WM_USER + 303;  // 1327
// Every constant spells out its own offset, so taking one out or adding one leaves the numbers of
// the others unchanged.
constexpr UINT WM_CON_POS_SPARE = WM_USER + 304;           // 1328, never sent
constexpr UINT WM_CON_POS_MACHINE = WM_USER + 305;         // 1329
constexpr UINT WM_CON_RUN_TIME = WM_USER + 306;            // 1330
// The offset steps from 306 to 308: 1331 has no name here.
constexpr UINT WM_CON_SPINDLE_TOOL = WM_USER + 308;        // 1332
constexpr UINT WM_CON_REF_LAMP = WM_USER + 309;            // 1333
constexpr UINT WM_CON_SPINDLE_STATE = WM_USER + 310;       // 1334
constexpr UINT WM_CON_ALARM = WM_USER + 311;               // 1335
constexpr UINT WM_CON_CYCLE_STATE = WM_USER + 312;         // 1336
constexpr UINT WM_CON_PROGRAM_TEXT = WM_USER + 313;        // 1337
constexpr UINT WM_CON_PROGRAM_RELOAD = WM_USER + 314;      // 1338, never sent
// Offset 315 is passed over as well, leaving 1339 without a name.
constexpr UINT WM_CON_WORK_COORD = WM_USER + 316;          // 1340
constexpr UINT WM_CON_MCODE = WM_USER + 317;               // 1341
constexpr UINT WM_CON_CYCLE_START_REQUEST = WM_USER + 318; // 1342
constexpr UINT WM_CON_FEED_HOLD_REQUEST = WM_USER + 319;   // 1343
constexpr UINT WM_CON_MDI_END = WM_USER + 320;             // 1344
constexpr UINT WM_CON_LENGTH_COMP_OFF = WM_USER + 321;     // 1345
constexpr UINT WM_CON_MODAL = WM_USER + 322;               // 1346
constexpr UINT WM_CON_PART_COUNT = WM_USER + 323;          // 1347
constexpr UINT WM_CON_LENGTH_COMP_ON = WM_USER + 324;      // 1348
constexpr UINT WM_CON_FEED_UNIT = WM_USER + 325;           // 1349, never sent
constexpr UINT WM_CON_ACTUAL_FEED = WM_USER + 326;         // 1350
constexpr UINT WM_CON_OVERRIDE_FEED = WM_USER + 327;       // 1351
constexpr UINT WM_CON_SYSTEM_READY = WM_USER + 328;        // 1352
constexpr UINT WM_CON_SEQUENCE_NUMBER = WM_USER + 329;     // 1353

// Pins both ends of the range at compile time: 1024 + 300 = 1324 and 1024 + 329 = 1353. A WM_USER
// with another value stops the build; the values in between are not compared.
static_assert(WM_CON_CURRENT_LINE == 1324 && WM_CON_SEQUENCE_NUMBER == 1353);
