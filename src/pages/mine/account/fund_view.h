#pragma once

#include <QList>

#include "widgets/outside_close_dialog.h"

class QLabel;

// The field-explanation dialog of the account panel: what each figure means, read only. It has no
// controller; its close icon or a click outside closes it.
class FundPage final : public OutsideCloseDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FundPage)
public:
    explicit FundPage(QWidget* parent = nullptr);
    ~FundPage() override;

    // The factory of the dialog route; no argument.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row {
        QLabel* label = nullptr;
        QLabel* colon = nullptr;
        QLabel* explanation = nullptr;
    };

    void restyle();
    void fitHeight();

    QList<Row> m_rows;
};
