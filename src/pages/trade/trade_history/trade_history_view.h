#pragma once

#include <QWidget>

#include "pages/trade/trade_history/trade_history_logic.h"
#include "widgets/screen_host.h"

class DensityFollower;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class RadioListTileSuper;
class RowWrap;

// The history tab of the trade screen: the notice line, the head (sub-tab switch, name/code,
// date range, "查询", "导出") and the three lists, each built when first shown and kept alive.
class TradeHistoryPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeHistoryPage)
public:
    explicit TradeHistoryPage(QWidget* parent = nullptr);
    ~TradeHistoryPage() override;

    TradeHistoryLogic& logic() const { return m_host.logic(); }
    // The list page of sub-tab `type`, or nullptr while it was never shown.
    QWidget* listPage(int type) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh(const QString& part);
    void restyle();
    void buildHeadView();
    // The notice line's height: its own, or the lines its text wraps to on a narrow tab.
    void fitBanner();
    void showDataRangeDialog();
    // Shows sub-page `type`, building it on its first showing.
    void showPage(int type);

    QLabel* m_banner = nullptr;
    QWidget* m_head = nullptr;
    RowWrap* m_wrap = nullptr;
    DensityFollower* m_density = nullptr;
    QList<RadioListTileSuper*> m_tiles;
    QList<QLabel*> m_tileTitles;
    QLabel* m_codeLabel = nullptr;
    QLineEdit* m_codeField = nullptr;
    QLabel* m_dateLabel = nullptr;
    QPushButton* m_dateBox = nullptr;
    QPushButton* m_query = nullptr;
    QPushButton* m_export = nullptr;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_built[3] = {nullptr, nullptr, nullptr};
    ScreenHost<TradeHistoryLogic> m_host{this, &TradeHistoryPage::refresh};
};
