#pragma once

#include <functional>

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "pages/trade/trade_new/manager/form_focus.h"

class AddSubButtonPage;
class DensityFollower;
class LimitFormLogic;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpacerItem;
class QVBoxLayout;
class SearchCodePopView;
class TradeQuickNumPage;
class TradeSharesView;

// One limit-order form beside the order book of its stock, as the trade screen and the quick-order
// dialog show it: the QFII notice, the order-kind selector (trade screen) or the account and the
// fixed price kind (quick dialog), the stock search, price and quantity with their steppers, the
// count line, the quick-quantity row, the figures and the order button. It reads its logic and
// calls it; Tab, Enter and the arrows go to the logic with the place that has the focus.
class LimitFormView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LimitFormView)
public:
    enum class Host {
        TradeScreen,
        QuickDialog,
    };
    // `prefix` starts the object names of the controls ("quick" gives "quick_price" ...).
    LimitFormView(LimitFormLogic* logic, Host host, const QString& prefix, QWidget* parent = nullptr);
    ~LimitFormView() override;

    // Shows the form's state; `count` (rich text) and `figures` are the side's own lines.
    void refresh(const QString& count, const QString& figures);
    // The trade screen's order-kind selector: the kind shown (a translation key) and whether it opens.
    void setOrderKind(const QString& kindKey, bool canOpen);
    // What a tap on an opening order-kind selector does; it gets the selector to place a list.
    void setKindTap(std::function<void(QWidget*)> onTap);
    // The width of the caption column, which rows added by a host line up with.
    int labelWidth() const { return m_labelWidth; }
    // The width of the fields, by the same measure.
    int fieldWidth() const { return m_fieldWidth; }
    // Rows of the order kinds, placed under the stock search.
    void addRowsBelowSearch(QWidget* rows);
    // The rival-level selector of a market price, which takes the price field's place.
    void setMarketSelector(QWidget* selector);
    // The price field and its currency, or (false) the place left to the market selector.
    void showPriceField(bool shown);
    // The trigger-price field of a Trigger order, where Tab from the code goes.
    void setTriggerField(QWidget* field);
    // The quick dialog's account row: "证券" and the account number.
    void setAccount(const QString& accountNo);

    // A translated caption followed by ": " (the English tables carry their own colon).
    static QString caption(const QString& key);
    // `text` in the amber of the count line, for its rich text.
    static QString amber(const QString& text);
    // A margin ratio in per cent: "50" when whole, "12.50" with a fraction.
    static QString percentText(double percent);

    // The control that stands for `focus`, or null.
    QWidget* focusWidget(FormFocus focus) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // On the trade screen every row stays in sight: the rows' area is as high as the rows with
    // their least gaps, and the gaps take what room the area has beyond that, up to their own.
    // The other rows and gaps follow the window's density.
    void fitRows();
    void restyle();
    void rebuildSelectors();
    void alignLabels();
    void watchKeys(QWidget* widget, FormFocus focus);

    LimitFormLogic* m_logic = nullptr;
    Host m_host = Host::TradeScreen;
    DensityFollower* m_density = nullptr;
    QString m_prefix;
    bool m_buy = true;
    QString m_kindKey = QStringLiteral("限价单");
    bool m_kindOpens = false;
    std::function<void(QWidget*)> m_onKindTap;
    QString m_accountNo;
    // The caption column and the field width that the longest caption of the language leaves.
    int m_labelWidth = 80;
    int m_fieldWidth = 200;
    QHash<QObject*, FormFocus> m_places;

    QWidget* m_form = nullptr;
    QScrollArea* m_rowsScroll = nullptr;
    QWidget* m_rowsBox = nullptr;
    QVBoxLayout* m_rows = nullptr;
    // The room below the order button.
    QSpacerItem* m_foot = nullptr;
    // The rows the order kinds add below the stock search, if any.
    QWidget* m_extraRows = nullptr;
    QLabel* m_warn = nullptr;
    QWidget* m_kind = nullptr;      // the order-kind selector, or the quick dialog's fixed price kind
    QWidget* m_account = nullptr;   // quick dialog only
    QWidget* m_kindSlot = nullptr;
    QWidget* m_accountSlot = nullptr;
    SearchCodePopView* m_search = nullptr;
    AddSubButtonPage* m_price = nullptr;
    QLabel* m_currency = nullptr;
    AddSubButtonPage* m_number = nullptr;
    QLabel* m_count = nullptr;
    TradeQuickNumPage* m_parts = nullptr;
    QLabel* m_figures = nullptr;
    QPushButton* m_order = nullptr;
    TradeSharesView* m_book = nullptr;
    QPointer<QWidget> m_trigger;
};
