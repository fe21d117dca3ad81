#pragma once

#include <QWidget>

#include "pages/trade/trade_account/trade_account_logic.h"
#include "widgets/screen_host.h"

class OBIconButton;
class QLabel;
class QStackedWidget;
class TradeLoginPage;

// The account box under the trade screen's watch list: the title bar with the refresh button
// (signed in only), the account line, and the HKD and CNH principal, or the trade-login placeholder.
// It follows MainLogic's updates of "UserAccount" and "UnitAsset".
class TradeAccountPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TradeAccountPage)
public:
    static constexpr int kHeight = 260;

    // Shows the session of the registered MainLogic, or `mainState` when given (a host that keeps
    // its own session).
    explicit TradeAccountPage(QWidget* parent = nullptr, const MainState* mainState = nullptr);
    ~TradeAccountPage() override;

    TradeAccountLogic& logic() const { return m_host.logic(); }
    // The box's width in a window `windowWidth` wide: a fifth of it plus 2.
    static int widthFor(int windowWidth) { return windowWidth / 5 + 2; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh(const QString& part);
    void restyle();
    // kHeight, or more where a label wraps at this width.
    void fitHeight();

    OBIconButton* m_refresh = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_accountKey = nullptr;
    QLabel* m_accountState = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_figures = nullptr;
    QLabel* m_currency[2] = {nullptr, nullptr};
    QLabel* m_labels[4] = {nullptr, nullptr, nullptr, nullptr};
    QLabel* m_values[4] = {nullptr, nullptr, nullptr, nullptr};
    TradeLoginPage* m_placeholder = nullptr;
    ScreenHost<TradeAccountLogic> m_host;
};
