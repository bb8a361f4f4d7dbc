#pragma once
// The geometry and the figures of the loading dialog's bar.
#include <QRect>
#include <QSize>
#include <QString>

struct ProgressBarLayout {
    QRect frame;  // the bar's outline
    QRect bar;    // inside the outline; its right edge follows the progress
};

constexpr int kProgressBarHeight = 30;

// The bar 90 % of the client width, centred in the lower half, empty.
ProgressBarLayout LayOutProgressBar(QSize client);
// Steps done of total as the truncated percentage (single precision, as shown).
int ProgressPercent(int done, int total);
// The bar's right edge (exclusive, as a Windows rectangle's) for done of total.
int ProgressBarRight(const ProgressBarLayout& layout, int barWidth, int done, int total);
QString ProgressPercentText(int done, int total);
