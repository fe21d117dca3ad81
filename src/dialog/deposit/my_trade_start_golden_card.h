#pragma once

#include <QList>
#include <QWidget>

#include "services/bean/bank_card_models.h"

class QListView;
class QStringListModel;

// The card pop-up of the deposit notice: one 30-high row per card (bank name, "尾号" and tail).
// A tap on a row announces the card on the financing bus; the notice closes the pop-up.
class MyTradeStartGoldenCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyTradeStartGoldenCard)
public:
    explicit MyTradeStartGoldenCard(const QList<BankCardListModel>& cards, QWidget* parent = nullptr);
    ~MyTradeStartGoldenCard() override;

    QListView* list() const { return m_list; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<BankCardListModel> m_cards;
    QListView* m_list = nullptr;
    QStringListModel* m_model = nullptr;
};
