#pragma once

#include <memory>

#include "pages/trade/option/option_pop_detail_logic.h"
#include "widgets/route_dialog.h"
#include "widgets/screen_host.h"

class DialogButton;
class QLabel;
class QPushButton;
class QVBoxLayout;

// "合约详情": one contract's terms and exercises in a scrolling column, and for a contract waiting
// for its agreement the PDF upload with "取消" and "确定". A click beside it does nothing.
class OptionPopDetailPage final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionPopDetailPage)
public:
    static constexpr int kWidth = 360;

    explicit OptionPopDetailPage(const OptionDetailRequest& request, QWidget* parent = nullptr);
    ~OptionPopDetailPage() override;

    // The argument is OptionDetailRequest::toVariant().
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    OptionPopDetailLogic& logic() { return m_host.logic(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh(const QString& part);
    void buildRows(QVBoxLayout* column);
    void restyle();

    ScreenHost<OptionPopDetailLogic> m_host;
    QPushButton* m_pdf = nullptr;
    QLabel* m_caption = nullptr;
    DialogButton* m_cancel = nullptr;
    DialogButton* m_confirm = nullptr;
};
