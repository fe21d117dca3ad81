#pragma once

#include "pages/withdraw/fx_preview_request.h"
#include "widgets/fund_dialog.h"

class QLabel;
class QPushButton;

// The penalty-interest preview of a withdrawal or an inner transfer: the five figures of the
// quote and the amount, and "提交申请", which posts the request. It holds only what it was opened
// with. Closed by its header or "取消" it answers nothing; after a successful post it answers
// true, and the dialog that opened it closes too.
class FxPreviewPage final : public FundDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FxPreviewPage)
public:
    explicit FxPreviewPage(const FxPreviewRequest& request, QWidget* parent = nullptr);
    ~FxPreviewPage() override;

    // The factory of both dialog routes; the argument is an FxPreviewRequest.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void submit();

    FxPreviewRequest m_request;
    QLabel* m_note = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_apply = nullptr;
};
