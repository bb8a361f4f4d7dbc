#pragma once
#include <QString>

namespace welmarc {

// prefix followed by text ("%" before an override's percentage).
inline QString PrefixText(const QString& text, const QString& prefix) { return prefix + text; }

}  // namespace welmarc
