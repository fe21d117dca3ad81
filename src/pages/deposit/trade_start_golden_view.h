#pragma once

#include <QPointer>

#include "pages/deposit/trade_start_golden_logic.h"
#include "widgets/route_dialog.h"
#include "widgets/screen_host.h"

class ChooseBoxPage;
class PopLayer;
class QLabel;
class QLineEdit;
class QPushButton;

// The deposit notice: the deposit card, the currency sent, the amount, the currency credited, one
// or two proof pictures and the submit. A click outside does not close it; the close icon and an
// accepted notice do, and take the controller along.
class OBTradeStartGoldenPage final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OBTradeStartGoldenPage)
public:
    explicit OBTradeStartGoldenPage(QWidget* parent = nullptr);
    ~OBTradeStartGoldenPage() override;

    // The factory of the dialog route; no argument.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    TradeStartGoldenLogic& logic() const { return m_host.logic(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PictureSlot {
        QPushButton* box = nullptr;
        QLabel* picture = nullptr;
        QPushButton* clear = nullptr;
        QString shownPath;
    };

    QWidget* buildInstruction();
    QWidget* buildCardRow();
    QWidget* buildAmountRow();
    QWidget* buildSlots();
    PictureSlot buildSlot(QWidget* parent, TradeStartGoldenLogic::Slot slot, const char* name);
    QLabel* rowLabel(const QString& key, const char* name);
    void showGoldenCard();
    void edited(const QString& text);
    void showSlot(PictureSlot& slot, const QString& path);
    void refresh(const QString& part);
    void restyle();
    // The amount box's outline: the focus colour while the amount has the caret.
    void showAmountFocus();

    ScreenHost<TradeStartGoldenLogic> m_host{this, &OBTradeStartGoldenPage::refresh};
    QLabel* m_instruction = nullptr;
    QLabel* m_instructionTwo = nullptr;
    QPushButton* m_cardField = nullptr;
    QWidget* m_amountBox = nullptr;
    QLineEdit* m_amount = nullptr;
    QList<ChooseBoxPage*> m_goldenBoxes;
    QList<ChooseBoxPage*> m_accountBoxes;
    PictureSlot m_slots[2];
    QPushButton* m_submit = nullptr;
    QWidget* m_divider = nullptr;
    QPointer<PopLayer> m_cardLayer;
    int m_seenChoices = 0;
    bool m_writing = false;
};
