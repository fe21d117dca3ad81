#pragma once

#include <functional>

#include <QStyledItemDelegate>

#include "services/bean/message_info.h"

class QPainter;

// One row of the notice list, drawn by the list view: the selection mark and title with the read
// badge, two lines of preview and the publication time. The row's notice comes from `noticeAt`.
class MessageListPage final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageListPage)
public:
    static constexpr int kRowHeight = 112;

    MessageListPage(std::function<const MessageInfo*(int row)> noticeAt, QObject* parent);
    ~MessageListPage() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Whether `point` (in the view's coordinates) lies in the select area of the row drawn in
    // `row`: the first line up to the end of the title. A tap elsewhere opens the notice.
    static bool inSelectArea(const QWidget* view, const QRect& row, const MessageInfo& info, const QPoint& point);
    // The selection mark, 15 by 15, ticked or empty.
    static void paintMark(QPainter& painter, const QRect& box, bool selected);

private:
    std::function<const MessageInfo*(int row)> m_noticeAt;
};
