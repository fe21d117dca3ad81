#pragma once

#include <functional>

#include <QHeaderView>
#include <QString>

// The column header of the positions list: each title (one or two lines) aligned as its column,
// followed for a sortable column by its 12-wide sort icon, and a 1-px line under the row. A tap
// anywhere on a sortable section, title or icon, reports its section.
class PositionHeaderView final : public QHeaderView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PositionHeaderView)
public:
    static constexpr int kIconWidth = 12;
    static constexpr int kPadding = 4;

    // `iconOf(section)`: the sort icon of a section now, empty for a column that does not sort.
    PositionHeaderView(std::function<QString(int)> iconOf, QWidget* parent = nullptr);
    ~PositionHeaderView() override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<QString(int)> m_iconOf;
};
