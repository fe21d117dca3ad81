#pragma once

#include "pages/bank_card/card_check_pop_logic.h"
#include "widgets/route_dialog.h"
#include "widgets/screen_host.h"

class QGridLayout;
class QLabel;

// The read-only view of a personal card: name, number, bank and, for a listed bank, the place
// and branch (another bank's card shows its detail text instead).
class CardCheckPopPage final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CardCheckPopPage)
public:
    explicit CardCheckPopPage(QWidget* parent = nullptr);
    ~CardCheckPopPage() override;

    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    CardCheckPopLogic& logic() const { return m_host.logic(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh(const QString& part);
    QLabel* addRow(const QString& key, const char* name);

    ScreenHost<CardCheckPopLogic> m_host{this, &CardCheckPopPage::refresh};
    QGridLayout* m_grid = nullptr;
    QLabel* m_province = nullptr;
    QLabel* m_city = nullptr;
};
