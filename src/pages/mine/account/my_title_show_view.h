#pragma once

#include <optional>

#include <QList>
#include <QWidget>

#include "services/bean/unit_asset.h"

class DensityFollower;
class QGridLayout;
class QLabel;
class QVBoxLayout;

// The two figure grids of the account panel: HKD at the left, CNH at the right, four rows of
// three cells each, a label above its value. Each label explains itself in a tooltip.
class MyTitleShowPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyTitleShowPage)
public:
    explicit MyTitleShowPage(QWidget* parent = nullptr);
    ~MyTitleShowPage() override;

    // Shows the records' figures; a missing record shows "--" in every cell of its column.
    void showRecords(const std::optional<UnitAssetInfo>& hkd, const std::optional<UnitAssetInfo>& cnh);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Cell {
        QLabel* label = nullptr;
        QLabel* value = nullptr;
    };

    QWidget* buildColumn(int column);
    void restyle();
    // A low window stands the figures closer: each label right over its value.
    void fitDensity();
    // Keeps the height the labels need at this width, a wrapped one included.
    void fitHeight();

    DensityFollower* m_density = nullptr;
    QList<QLabel*> m_titles;
    // Each column's layout and grid, and each cell's label-over-value stack: stood closer on a
    // low window.
    QList<QVBoxLayout*> m_columns;
    QList<QGridLayout*> m_grids;
    QList<QVBoxLayout*> m_stacks;
    // Column 0 then column 1, each in the order of AccountFigures::cells().
    QList<Cell> m_cells;
    std::optional<UnitAssetInfo> m_hkd;
    std::optional<UnitAssetInfo> m_cnh;
};
