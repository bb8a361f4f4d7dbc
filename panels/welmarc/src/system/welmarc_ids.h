#pragma once
// Control, template and picture ids of the Welmarc window.
namespace welmarc {

constexpr int kSystemTemplate = 500;
constexpr int kFirstKey = 510;  // 94 key buttons, 510 to 603
constexpr int kKeyCount = 94;
constexpr int kSoftKeyF1 = 550;  // to F10 = 559

constexpr int kEmergencyButton = 704;
constexpr int kPowerOnButton = 2002;
constexpr int kPowerOffButton = 2003;

constexpr int kInputLine = 705;
constexpr int kMenuStrip = 706;
constexpr int kTitleStrip = 707;
constexpr int kStatusStrip = 708;
constexpr int kCommandStrip = 709;
constexpr int kSoftKeyBar = 710;

// The override rows' captions.
constexpr int kSpindleOverrideLabel = 440;
constexpr int kRapidOverrideLabel = 441;
constexpr int kFeedOverrideLabel = 442;

// The page dialogs' templates.
constexpr int kWorkCoordinatePage = 313;
constexpr int kRightPanel = 315;
constexpr int kLargeCoordinatePage = 316;
constexpr int kPositionPage = 318;
constexpr int kMdiPage = 319;
constexpr int kOffsetPage = 320;
constexpr int kEditorPage = 321;
constexpr int kFilePage = 322;

// The picture buttons' bitmaps.
constexpr unsigned kEmergencyReleased = 900;
constexpr unsigned kEmergencyEngaged = 901;
constexpr unsigned kPowerOnUp = 902;
constexpr unsigned kPowerOnDown = 903;
constexpr unsigned kPowerOnLitUp = 904;
constexpr unsigned kPowerOnLitDown = 905;
constexpr unsigned kPowerOffDown = 906;
constexpr unsigned kPowerOffUp = 907;

// The two commands the window answers itself.
constexpr int kKeyAX = 510;
constexpr int kKeySpace = 534;

}  // namespace welmarc
