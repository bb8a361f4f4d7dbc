#pragma once
// CPosPanel: a page's grid of labelled values, addressed by (row, column).
// For now it keeps the texts; the pages lay them out.
#include <QString>

#include <map>
#include <utility>

class CPosPanel {
public:
    void SetValue(int row, int column, const QString& text) { values_[{row, column}] = text; }
    void SetLabel(int row, int column, const QString& text) { labels_[{row, column}] = text; }
    QString Value(int row, int column) const { return Find(values_, row, column); }
    QString Label(int row, int column) const { return Find(labels_, row, column); }
    bool HasValue(int row, int column) const { return values_.count({row, column}) != 0; }

private:
    using Cells = std::map<std::pair<int, int>, QString>;
    static QString Find(const Cells& cells, int row, int column)
    {
        const auto found = cells.find({row, column});
        return found != cells.end() ? found->second : QString();
    }

    Cells values_;
    Cells labels_;
};
