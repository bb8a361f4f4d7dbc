#pragma once
// What the update page makes of the server's answer: the latest version
// follows the first "=", and it is newer when the installed version compares
// below it.
#include <string>
#include <string_view>

namespace options {

// Compares dot-separated versions component by component: two components of
// digits compare as numbers (1.2.0.10 is above 1.2.0.9), any other pair as
// text without regard to case. A missing component counts as "0"; blanks
// around the whole version do not count. Negative, 0 or positive like strcmp.
int CompareVersions(std::wstring_view a, std::wstring_view b);

enum class UpdateVerdict {
    CheckFailed,      // the answer holds no "="
    NewerAvailable,   // the installed version is below the answer's
    CurrentIsLatest,  // equal or above
};

struct ReplyEvaluation {
    UpdateVerdict verdict = UpdateVerdict::CheckFailed;
    std::wstring remoteText;  // everything after the first "=", as received
};

ReplyEvaluation EvaluateReply(std::wstring_view reply, std::wstring_view currentVersion);

}  // namespace options
