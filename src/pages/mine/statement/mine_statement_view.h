#pragma once

#include "pages/mine/statement/mine_statement_logic.h"
#include "widgets/route_dialog.h"
#include "widgets/screen_host.h"

class QLabel;
class QPushButton;
class StatementListPage;

// The statements dialog: the note on the statements' password, the date range (a tap opens the
// date-range picker; a confirmed range reloads at once) and the statements, each with "发送".
// Only the close icon closes it; a click outside does not.
class MineStatementPage final : public RouteDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MineStatementPage)
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 480;

    explicit MineStatementPage(QWidget* parent = nullptr);
    ~MineStatementPage() override;

    // The factory of the dialog route; no argument.
    static RouteDialog* fromRoute(const QVariant& argument, QWidget* parent);

    MineStatementLogic& logic() const { return m_host.logic(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh(const QString& part);
    void restyle();

    ScreenHost<MineStatementLogic> m_host{this, &MineStatementPage::refresh};
    QWidget* m_divider = nullptr;
    QLabel* m_note = nullptr;
    QLabel* m_dateLabel = nullptr;
    QPushButton* m_dateBox = nullptr;
    StatementListPage* m_list = nullptr;
};
