#pragma once
// The ids of the MDI keypad keys the program page tests press.
namespace welmarc_keys {

constexpr int kEsc = 514;
constexpr int kTab = 519;
constexpr int kBackspace = 539;
constexpr int kUp = 541;
constexpr int kAlt = 543;
constexpr int kLeft = 545;
constexpr int kDown = 546;
constexpr int kRight = 547;
constexpr int kDel = 548;
constexpr int kEnter = 549;

}  // namespace welmarc_keys
