#include "widgets/column_fit.h"

#include <algorithm>

#include <QAbstractItemModel>
#include <QFontMetrics>

namespace ColumnFit {

std::vector<int> widths(const std::vector<int>& shares, const std::vector<int>& needs, int width)
{
    const size_t count = shares.size();
    const auto need = [&needs](size_t i) { return i < needs.size() ? std::max(needs[i], 0) : 0; };
    std::vector<int> out(count, 0);
    std::vector<size_t> flexible;
    long long free = width;
    for (size_t i = 0; i < count; ++i) {
        if (shares[i] > 0) {
            flexible.push_back(i);
            continue;
        }
        out[i] = shares[i] < 0 ? std::max(-shares[i], need(i)) : need(i);
        free -= out[i];
    }
    // A column whose share of what is free falls short of its need takes its need; the rest
    // share what that leaves, which only lowers every other column's share, so one pass more
    // settles each column that falls short then.
    for (bool pinned = true; pinned && !flexible.empty();) {
        pinned = false;
        long long total = 0;
        for (size_t i : flexible)
            total += shares[i];
        std::vector<size_t> still;
        for (size_t i : flexible) {
            if (free * shares[i] < need(i) * total) {
                out[i] = need(i);
                pinned = true;
            } else {
                still.push_back(i);
            }
        }
        if (pinned) {
            for (size_t i : flexible)
                if (std::find(still.begin(), still.end(), i) == still.end())
                    free -= out[i];
        }
        flexible = std::move(still);
    }
    long long total = 0;
    for (size_t i : flexible)
        total += shares[i];
    long long used = 0;
    for (size_t k = 0; k < flexible.size(); ++k) {
        const size_t i = flexible[k];
        // The last one takes what rounding left over.
        const long long w = k + 1 == flexible.size() ? free - used : free * shares[i] / total;
        out[i] = int(std::max<long long>(w, need(i)));
        used += w;
    }
    return out;
}

int widestCell(const QAbstractItemModel& model, int column, const QFontMetrics& metrics)
{
    int widest = 0;
    for (int row = 0; row < model.rowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(model.index(row, column).data().toString()));
    return widest;
}

}  // namespace ColumnFit
