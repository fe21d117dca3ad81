/*
 * Declares the notice page, which shows the state behind m_host and hands input back to its
 * controller.
 */
#pragma once

#include <QWidget>

#include "pages/message/message_logic.h"
#include "utils/eventbus/event_bus.h"
#include "widgets/row_table_model.h"
#include "widgets/screen_host.h"

class MessageButtonPage;
class QListView;

// The notice centre, page 5 of the main window: the toolbar over the list of notices.
class MessagePage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessagePage)
public:
    explicit MessagePage(QWidget* parent = nullptr);
    ~MessagePage() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh(const QString& part);
    void showFilterPop();
    void tapRow(const QPoint& point);

    // Bound to refresh, the one route by which state reaches the widgets.
    ScreenHost<MessageLogic> m_host{this, &MessagePage::refresh};
    MessageButtonPage* m_toolbar = nullptr;
    QWidget* m_divider = nullptr;
    QListView* m_list = nullptr;
    RowTableModel<MessageInfo, qint64>* m_model = nullptr;
    // True from just before the pop-up is built until a choice or a dismissal ends it.
    bool m_popShown = false;
    EventSubscription m_language;
};
