/*
 * Builds the notice screen and keeps it in step with the state its controller holds. Toolbar
 * buttons and row taps do nothing but call MessageLogic; refresh then copies the state into the
 * toolbar, the row model and, when dropDown is set, the filter pop-up. The pop-up ends either with
 * a choice or with a dismissal, and both paths clear m_popShown before they tell the controller.
 */
#include "pages/message/message_view.h"

#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "common/controls/color_ref.h"
#include "pages/message/message_button_view.h"
#include "pages/message/message_choose_pop_view.h"
#include "pages/message/message_list_view.h"
#include "utils/eventbus/main_events.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/theme_role.h"

namespace {
namespace message_view {

const ColorRef kBackground = ColorRef::key("COLOR_1E1F22_FFFFFF");
const ColorRef kLine = ColorRef::key("COLOR_292D32_EEF1F3");

// Where the filter pop-up stands: from the window's right edge and top.
constexpr int kPopFromRight = 110;
constexpr int kPopFromTop = 80;

}  // namespace message_view
}  // namespace

MessagePage::MessagePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MessagePage"));

    MessageLogic& logic = m_host.logic();
    // Marking as read and deleting share updateMessage and differ only in the state code passed.
    m_toolbar = new MessageButtonPage(
        {[&logic] { logic.updateMessage(MessageLogic::kStateRead); },
         [&logic] { logic.updateMessage(MessageLogic::kStateDelete); }, [&logic] { logic.showMessageType(); },
         [&logic](bool value) { logic.isAllSelect(value); }},
        this);

    m_divider = new QWidget(this);
    m_divider->setFixedHeight(1);
    m_divider->setAutoFillBackground(true);
    ThemeRole::setBackground(m_divider, message_view::kLine);

    // The first function gives each row its key, the notice id.
    m_model = new RowTableModel<MessageInfo, qint64>([](const MessageInfo& m) { return m.id; },
                                                     {RowColumn<MessageInfo>{QStringLiteral("消息"), {},
                                                                             [](const MessageInfo& m) { return m.noticeName; },
                                                                             {}}},
                                                     this);
    m_list = new QListView(this);
    ListDragScroll::enable(m_list);
    m_list->setObjectName(QStringLiteral("message_list"));
    ThemeRole::setBackground(m_list, message_view::kBackground);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new MessageListPage(
        [this](int row) -> const MessageInfo* {
            // The delegate asks for its row by number when it needs it and gets null for one out
            // of range, such as row 5 of 5. The pointer is for immediate use, as the next setRows
            // may replace what it points into.
            const auto& rows = m_model->rows();
            return row >= 0 && row < int(rows.size()) ? &rows[size_t(row)] : nullptr;
        },
        m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    // Qt's own selection stays off because ticking a notice is the controller's business, reached
    // through tapRow.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    // Lets the view measure one row and reuse that size, so the delegate must give equal heights.
    m_list->setUniformItemSizes(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->viewport()->setCursor(Qt::PointingHandCursor);
    // An item view receives its mouse events on the viewport, so the filter belongs there and not
    // on m_list.
    m_list->viewport()->installEventFilter(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_toolbar);
    column->addWidget(m_divider);
    column->addWidget(m_list, 1);

    // The rows are drawn by their delegate in the theme's colours.
    new ControlWatch(this, [this] { m_list->viewport()->update(); });
    // A language change leaves the row data as it is, so the viewport is told to repaint as well.
    m_language = subscribe<EventLanguage>(this, [this](const EventLanguage&) {
        refresh(QString());
        m_list->viewport()->update();
    });
}

MessagePage::~MessagePage()
{
    // The pop-up's callbacks hold this page, so an open one has to go first. Members are destroyed
    // after this body, so m_host still stands if a callback runs now.
    if (m_popShown)
        PopToastManager::instance().dissmiss();
}

void MessagePage::refresh(const QString&)
{
    const MessageState& s = m_host.state();
    m_toolbar->showState(s.isAll, s.dropDown, MessageLogic::filterKey(s.index));
    m_model->setRows(s.messageList);
    // State changes can arrive while dropDown stays true; m_popShown keeps them from opening a
    // second pop-up.
    if (s.dropDown && !m_popShown)
        showFilterPop();
}

void MessagePage::showFilterPop()
{
    MessageLogic& logic = m_host.logic();
    auto* pop = new MessageChoosePopPage(m_host.state().index, [this, &logic](int index) {
        // Closes before choosing, so that a refresh set off by the choice finds the pop-up already
        // gone.
        m_popShown = false;
        PopToastManager::instance().dissmiss();
        logic.chooseMessageType(index);
    });
    m_popShown = true;
    QWidget* win = window();
    // The place is worked out once per opening: in a window 1200 wide, x is 1200 - 110 = 1090 and
    // y is 80.
    PopToastManager::instance().buildUI(win->width() - message_view::kPopFromRight, message_view::kPopFromTop, pop, this,
                                        MessageChoosePopPage::kHeight, 0, 0, MessageChoosePopPage::kWidth,
                                        [this, &logic] {
                                            m_popShown = false;
                                            logic.closeMessageType();
                                        });
}

bool MessagePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            tapRow(mouse->position().toPoint());
    }
    // The release is only observed; the base class returns false, so the list still handles it.
    return QWidget::eventFilter(watched, event);
}

void MessagePage::tapRow(const QPoint& point)
{
    // The point is in viewport coordinates, as indexAt and visualRect expect. Below the last row
    // the index is invalid and the tap is dropped.
    const QModelIndex index = m_list->indexAt(point);
    if (!index.isValid())
        return;
    // A copy, because the controller's reaction may come back through refresh and replace the
    // model's rows while the notice is still in use.
    const MessageInfo info = m_model->rows()[size_t(index.row())];
    if (MessageListPage::inSelectArea(m_list, m_list->visualRect(index), info, point))
        m_host.logic().messageSingleSelect(index.row());
    else
        m_host.logic().openMessage(info);
}

void MessagePage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), message_view::kBackground.resolve());
}
