#pragma once

#include "pages/bank_card/my_card_organ_pop_logic.h"
#include "widgets/route_dialog.h"
#include "widgets/screen_host.h"

// The institution card form: six boxes, pre-filled when changing the selected account, and the
// submit that hands over to the e-mail check. A click outside does not close it.
class MyCardOrganPopPage final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MyCardOrganPopPage)
public:
    explicit MyCardOrganPopPage(QWidget* parent = nullptr);
    ~MyCardOrganPopPage() override;

    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    MyCardOrganPopLogic& logic() const { return m_host.logic(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh(const QString& part);

    ScreenHost<MyCardOrganPopLogic> m_host{this, &MyCardOrganPopPage::refresh};
};
