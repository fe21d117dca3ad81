#include "pages/message/message_detail_view.h"

#include <algorithm>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariantMap>

#include "common/controls/color_ref.h"
#include "utils/translation/translator.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/list_drag_scroll.h"
#include "widgets/theme_role.h"

namespace {
namespace message_detail_view {

const ColorRef kBackground = ColorRef::key("COLOR_1E1F22_FFFFFF");
const ColorRef kText = ColorRef::key("COLOR_EEEEEE_222222");
const ColorRef kDim = ColorRef::key("COLOR_8D9CAC_666666");
const ColorRef kLine = ColorRef::key("COLOR_292D32_EEF1F3");
const ColorRef kAccent = ColorRef::key("#COLOR_FCBD31_DD8A06");

}  // namespace message_detail_view
}  // namespace

MessageDetailPage::MessageDetailPage(const QString& name, const QString& content, const QString& createtime,
                                     QWidget* parent)
    : OutsideCloseDialog(parent), m_createtime(createtime)
{
    setObjectName(QStringLiteral("message_detail"));
    setFixedSize(kWidth, kHeight);

    auto* titleBar = new BaseDialogTitleBar([this] { reject(); }, Translator::tr(QStringLiteral("公告详情")), this);
    titleBar->setObjectName(QStringLiteral("message_detail_title_bar"));

    m_title = new QLabel(name, this);
    m_title->setObjectName(QStringLiteral("message_detail_name"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_title->setFont(ControlPaint::font(this, 18));
    ThemeRole::setText(m_title, message_detail_view::kText);
    m_title->setMaximumHeight(QFontMetrics(m_title->font()).lineSpacing() * 2 + 4);

    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("message_detail_time"));
    m_time->setTextFormat(Qt::PlainText);
    m_time->setAlignment(Qt::AlignCenter);
    m_time->setFont(ControlPaint::font(this, 14));
    ThemeRole::setText(m_time, message_detail_view::kDim);

    m_divider = new QWidget(this);
    m_divider->setFixedHeight(1);
    m_divider->setAutoFillBackground(true);
    ThemeRole::setBackground(m_divider, message_detail_view::kLine);

    // Rich text only: QTextBrowser renders no script, opens nothing when a link is pressed with
    // both switches off, and reads images from local search paths only, never from the network.
    m_body = new QTextBrowser(this);
    ListDragScroll::enable(m_body);
    m_body->setObjectName(QStringLiteral("message_detail_body"));
    m_body->setOpenLinks(false);
    m_body->setOpenExternalLinks(false);
    m_body->setFrameShape(QFrame::NoFrame);
    m_body->setFont(ControlPaint::font(this, 14));
    ThemeRole::setBackground(m_body, message_detail_view::kBackground);
    ThemeRole::setText(m_body, message_detail_view::kText);
    // The parser colours links from the application's palette, dark blue whatever the theme; on
    // the dark page they would not be legible.
    m_body->document()->setDefaultStyleSheet(
        QStringLiteral("a { color: %1; }").arg(ControlPaint::css(message_detail_view::kAccent.resolve())));
    m_body->setHtml(content);
    blankImages(m_body->document());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar);
    auto* head = new QVBoxLayout;
    head->setContentsMargins(20, 16, 20, 12);
    head->setSpacing(8);
    head->addWidget(m_title);
    head->addWidget(m_time);
    column->addLayout(head);
    column->addWidget(m_divider);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 12, 20, 20);
    body->addWidget(m_body, 1);
    column->addLayout(body, 1);

    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

MessageDetailPage::~MessageDetailPage() = default;

RouteDialog* MessageDetailPage::fromRoute(const QVariant& argument, QWidget* parent)
{
    const QVariantMap notice = argument.toMap();
    return new MessageDetailPage(notice.value(QStringLiteral("noticeName")).toString(),
                                 notice.value(QStringLiteral("noticeContent")).toString(),
                                 notice.value(QStringLiteral("createtime")).toString(), parent);
}

void MessageDetailPage::blankImages(QTextDocument* document)
{
    // Every picture the notice names gets an empty stand-in before the first layout, so the body
    // never draws the broken-image mark and nothing ever asks where a picture might be.
    QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                document->addResource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()), blank);
        }
}

void MessageDetailPage::restyle()
{
    m_time->setText(Translator::tr(QStringLiteral("发布时间")) + m_createtime);
}

void MessageDetailPage::showEvent(QShowEvent* event)
{
    OutsideCloseDialog::showEvent(event);
    fitOverWindow();
}

void MessageDetailPage::fitOverWindow()
{
    const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    if (!window)
        return;
    // Merely centred over a low window, it would lie over the window's title bar (the search,
    // the notice button, the window's own buttons): it keeps below the bar.
    QRect room(window->mapToGlobal(QPoint(0, 0)), window->size());
    if (const auto* bar = window->findChild<QWidget*>(QStringLiteral("main_title_bar")); bar && bar->isVisible())
        room.setTop(bar->mapToGlobal(QPoint(0, bar->height())).y());
    room.adjust(kMargin, kMargin, -kMargin, -kMargin);
    setFixedSize(std::min(kWidth, room.width()), std::min(kHeight, room.height()));
    move(room.x() + (room.width() - width()) / 2, room.y() + (room.height() - height()) / 2);
}

void MessageDetailPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), message_detail_view::kBackground.resolve());
}
