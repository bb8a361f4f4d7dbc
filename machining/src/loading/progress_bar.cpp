/*
 * Works out the loading bar's rectangles, its moving right edge and the percentage text from the
 * client size and the steps done.
 */
#include "loading/progress_bar.h"

ProgressBarLayout LayOutProgressBar(QSize client) {
    const int width = static_cast<int>(client.width() * 0.9);
    // A client 300 high puts the top at 150 + (150 - 30) / 2 = 210.
    const int top = client.height() / 2 + (client.height() / 2 - kProgressBarHeight) / 2;
    const int left = (client.width() - width) / 2;
    ProgressBarLayout layout;
    layout.frame = QRect(QPoint(left, top), QSize(width, kProgressBarHeight));
    layout.bar = layout.frame.adjusted(1, 1, -1, -1);
    layout.bar.setWidth(0);
    return layout;
}

namespace {

float Fraction(int done, int total) {
    // A total of zero or less counts as no progress instead of dividing by zero.
    return total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f;
}

}  // namespace

// 1 of 3 gives 33.
int ProgressPercent(int done, int total) { return static_cast<int>(Fraction(done, total) * 100); }

int ProgressBarRight(const ProgressBarLayout& layout, int barWidth, int done, int total) {
    return static_cast<int>(static_cast<float>(barWidth) * Fraction(done, total)) + layout.bar.left();
}

QString ProgressPercentText(int done, int total) { return QString::number(ProgressPercent(done, total)) + '%'; }
