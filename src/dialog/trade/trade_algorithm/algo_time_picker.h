#pragma once

#include <QVariant>

#include "widgets/route_dialog.h"

class QLabel;
class QPushButton;
class QSpinBox;

// The time of day for one end of an algorithmic order's window: hour and minute from an initial
// time. "确定" answers the chosen QTime; "取消" and the close answer nothing.
class AlgoTimePicker final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AlgoTimePicker)
public:
    explicit AlgoTimePicker(const QTime& initial, QWidget* parent = nullptr);
    ~AlgoTimePicker() override;

    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();

    QLabel* m_help = nullptr;
    QLabel* m_hourLabel = nullptr;
    QLabel* m_minuteLabel = nullptr;
    QSpinBox* m_hour = nullptr;
    QSpinBox* m_minute = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_ok = nullptr;
};
