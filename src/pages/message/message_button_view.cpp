/*
 * Builds the toolbar's four controls and turns their clicks into calls of the callbacks in
 * Actions. The page decides nothing itself: a click leaves its own fields alone, and the owner
 * reports the new situation through showState. That stores the values and runs restyle, which
 * derives the icon and every text from them. All four callbacks must be filled in, since an empty
 * std::function throws when it is called.
 */
#include "pages/message/message_button_view.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "common/controls/color_ref.h"
#include "pages/message/message_list_view.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/theme_role.h"

namespace {
namespace message_button_view {

const ColorRef kText = ColorRef::key("COLOR_EEEEEE_222222");
const ColorRef kAccent = ColorRef::key("#COLOR_FCBD31_DD8A06");
const ColorRef kRed = ColorRef::key("COLOR_FB5B51_E14137");
const ColorRef kFrame = ColorRef::key("COLOR_8D9CAC_666666");

void outlined(QPushButton* button, const ColorRef& border, const ColorRef& text)
{
    ThemeRole::set(button, ThemeRole::outlined);
    ThemeRole::setBorder(button, border);
    ThemeRole::setText(button, text);
}

}  // namespace message_button_view
}  // namespace

MessageButtonPage::MessageButtonPage(Actions actions, QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("message_toolbar"));
    setFixedHeight(kHeight);

    m_selectAll = new QToolButton(this);
    m_selectAll->setObjectName(QStringLiteral("message_select_all"));
    m_selectAll->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_selectAll->setIconSize(QSize(15, 15));
    m_selectAll->setAutoRaise(true);
    m_selectAll->setCursor(Qt::PointingHandCursor);
    ThemeRole::set(m_selectAll, ThemeRole::bare);
    ThemeRole::setText(m_selectAll, message_button_view::kText);
    // Sends the opposite of the state last shown: with m_isAll false the callback gets true.
    // m_isAll itself changes only in showState, so the mark follows the owner's answer and not the
    // click.
    connect(m_selectAll, &QToolButton::clicked, this, [this] { m_actions.selectAll(!m_isAll); });

    m_markRead = new QPushButton(this);
    m_markRead->setObjectName(QStringLiteral("message_mark_read"));
    m_markRead->setFixedSize(100, 26);
    message_button_view::outlined(m_markRead, message_button_view::kAccent, message_button_view::kAccent);
    connect(m_markRead, &QPushButton::clicked, this, [this] { m_actions.markRead(); });

    m_delete = new QPushButton(this);
    m_delete->setObjectName(QStringLiteral("message_delete"));
    m_delete->setFixedSize(80, 26);
    message_button_view::outlined(m_delete, message_button_view::kRed, message_button_view::kRed);
    connect(m_delete, &QPushButton::clicked, this, [this] { m_actions.remove(); });

    m_filter = new QPushButton(this);
    m_filter->setObjectName(QStringLiteral("message_filter"));
    m_filter->setFixedSize(100, 26);
    m_filter->setCursor(Qt::PointingHandCursor);
    message_button_view::outlined(m_filter, message_button_view::kFrame, message_button_view::kText);
    connect(m_filter, &QPushButton::clicked, this, [this] { m_actions.openFilter(); });

    // The casts give the braced list a single element type; QToolButton* and QPushButton* alone
    // would not let the compiler deduce one.
    for (QWidget* control : {static_cast<QWidget*>(m_selectAll), static_cast<QWidget*>(m_markRead),
                             static_cast<QWidget*>(m_delete), static_cast<QWidget*>(m_filter)})
        control->setFont(ControlPaint::font(this, 14));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 20, 0);
    row->setSpacing(16);
    row->addWidget(m_selectAll);
    row->addWidget(m_markRead);
    row->addWidget(m_delete);
    // The stretch takes up the spare width, which keeps the filter box at the right edge and the
    // other three at the left.
    row->addStretch(1);
    row->addWidget(m_filter);

    // The same restyle serves the watch and the first display; without the direct call the buttons
    // would start with no text and no mark.
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

MessageButtonPage::~MessageButtonPage() = default;

void MessageButtonPage::showState(bool isAll, bool dropDown, const QString& filterKey)
{
    m_isAll = isAll;
    m_dropDown = dropDown;
    // The key is kept untranslated so that each restyle can translate it anew.
    m_filterKey = filterKey;
    restyle();
}

void MessageButtonPage::restyle()
{
    // The mark is drawn at the screen's real resolution: at a ratio of 2 the pixmap holds 30 by 30
    // pixels, yet the painter still works in 15 by 15 logical units.
    const qreal scale = devicePixelRatioF();
    QPixmap mark(QSize(15, 15) * scale);
    mark.setDevicePixelRatio(scale);
    // A new pixmap has undefined content, and the unticked mark draws only an outline, so the
    // background must be cleared first.
    mark.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is copied into the icon.
        QPainter painter(&mark);
        MessageListPage::paintMark(painter, QRect(0, 0, 15, 15), m_isAll);
    }
    m_selectAll->setIcon(QIcon(mark));
    m_selectAll->setText(Translator::tr(QStringLiteral("全选")));

    m_markRead->setText(Translator::tr(QStringLiteral("标记为已读")));
    m_delete->setText(Translator::tr(QStringLiteral("删除")));

    // An empty key, as before the first showState, falls back to the label for all notices. The
    // arrow is added after translation so that it never becomes part of the lookup key.
    const QString label = m_filterKey.isEmpty() ? QStringLiteral("全部") : m_filterKey;
    m_filter->setText(Translator::tr(label) + (m_dropDown ? QStringLiteral("  ▴") : QStringLiteral("  ▾")));
}
