#pragma once

#include <memory>

#include "widgets/route_dialog.h"
#include "widgets/screen_host.h"

class CardEmailCodeBody;
class CardEmailCodeLogic;

// The frame both card e-mail check dialogs share: a modal, frameless box of 350 by 190 in the tip
// colour around the code body, centred on its screen when shown. A click outside does not close
// it; the close mark and a successful submit do. Each dialog hosts its own logic type, so the two
// never replace each other in the controller registry.
class CardEmailCodeDialog : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CardEmailCodeDialog)
public:
    ~CardEmailCodeDialog() override;

protected:
    template <class Logic>
    CardEmailCodeDialog(const QString& objectName, std::unique_ptr<Logic> logic, QWidget* parent)
        : RouteDialog(parent)
    {
        auto host = std::make_unique<ScreenHost<Logic>>(this, &CardEmailCodeDialog::refresh, std::move(logic));
        m_logic = &host->logic();
        m_host = std::move(host);
        build(objectName);
    }

    CardEmailCodeLogic& codeLogic() const { return *m_logic; }

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build(const QString& objectName);
    void refresh(const QString& part);

    // The host of the dialog's own logic type; as a member it goes before the child widgets.
    std::unique_ptr<QObject> m_host;
    CardEmailCodeLogic* m_logic = nullptr;
    CardEmailCodeBody* m_body = nullptr;
};
