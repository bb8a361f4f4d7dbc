#pragma once
// Where a typed G code goes in the MDI block: the row of its modal group,
// the same rows as the modal column beside it.
#include <QString>

namespace vintrel {

// The MDI block's row for G number g, -1 for a number of no group.
int MdiRowOfG(int g);

// The number at the start of text as a decimal integer (blanks skipped, an
// optional sign, then digits; 0 when none; clamped to int's range).
int LeadingInteger(const QString& text);

}  // namespace vintrel
