#pragma once

#include <QList>

#include "widgets/outside_close_dialog.h"
#include "pages/mine/account/today_rate_logic.h"
#include "widgets/screen_host.h"

class QLabel;
class QPushButton;

// The today's-rate dialog: the four customer rates between CNY and HKD or CNH. Every opening
// builds a new dialog with a new controller, which asks the server again; every way of closing
// it (close icon, "我已知晓", a click outside) destroys both.
class TodayRatePage final : public OutsideCloseDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TodayRatePage)
public:
    explicit TodayRatePage(QWidget* parent = nullptr);
    ~TodayRatePage() override;

    // The factory of the dialog route; no argument.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    const TodayRateLogic& logic() const { return m_host.logic(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Row {
        QLabel* label = nullptr;
        QLabel* value = nullptr;
    };

    void refresh(const QString& part);
    void restyle();

    ScreenHost<TodayRateLogic> m_host{this, &TodayRatePage::refresh};
    QList<Row> m_rows;
    QPushButton* m_known = nullptr;
};
