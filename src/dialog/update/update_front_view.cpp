/*
 * Builds the dialog that offers a newer client version and keeps it in step with the state of its
 * logic object. User actions never close the window directly: the close icon, the later button and
 * reject() ask the logic to cancel, and the update button asks it to start the updater. refresh()
 * then reads the state and ends the dialog, shows the failure text or disables the update button.
 * A forced update is built without the close icon and the later button, and reject() ignores the
 * request.
 */
#include "dialog/update/update_front_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "common/controller_registry.h"
#include "common/controls/dialog_colors.h"
#include "dialog/dialog_button.h"
#include "dialog/dialog_frame.h"
#include "widgets/control_paint.h"
#include "widgets/ob_svg_image.h"
#include "widgets/ob_tint_icon.h"

namespace {
namespace update_front_view {

constexpr QSize kSize(334, 323);
constexpr int kHeadHeight = 38;
constexpr int kLogoSize = 24;
constexpr int kTitleSize = 16;
constexpr int kCloseSize = 18;
constexpr int kPictureSize = 100;
constexpr int kButtonGap = 16;
constexpr QSize kButtonSize(80, 30);
constexpr int kInset = 20;

const QString kLogo = QStringLiteral("assets/images/logo_orba.png");
const QString kPicture = QStringLiteral("assets/images/update_back.png");
const QString kCloseIcon = QStringLiteral("assets/images/icon_close.png");

// The dialog's texts are the same in both languages.
const QString kTitle = QStringLiteral("发现新版本");
// The version name goes between head and tail without spaces, so the three parts read as one
// sentence.
const QString kMessageHead = QStringLiteral("发现版本可更新，推荐下载最新版本");
const QString kMessageTail = QStringLiteral("使用");
const QString kLater = QStringLiteral("不再提醒");
const QString kUpdateNow = QStringLiteral("立即更新");
const QString kStartFailed = QStringLiteral("更新程序无法启动，请稍后重试或重新安装客户端");

// A picture of the dialog, drawn into a label once.
QLabel* pictureLabel(const QString& image, int size, QWidget* parent, bool round)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(size, size);
    // The ratio comes from the parent, since the new label is not yet shown on a screen of its
    // own.
    const qreal ratio = parent->devicePixelRatioF();
    QPixmap pixmap = OBSvgImage::render(image, QSize(size, size), ratio);
    // A picture that could not be rendered skips the cut, as there is nothing to paint, and the
    // label stays empty at its fixed size.
    if (round && !pixmap.isNull()) {
        // The logo is cut to a circle.
        QPixmap cut(pixmap.size());
        // With the ratio set, the painter works in logical units: for a logo of size 24 at ratio
        // 1.5, the circle of 24 covers 36 device pixels.
        cut.setDevicePixelRatio(ratio);
        // A new pixmap's content is undefined, and the corners outside the circle are never
        // painted, so they have to be cleared first.
        cut.fill(Qt::transparent);
        QPainter painter(&cut);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath circle;
        circle.addEllipse(QRectF(0, 0, size, size));
        painter.setClipPath(circle);
        painter.drawPixmap(0, 0, pixmap);
        // Painting has to end before the pixmap is copied out of `cut` and handed to the label.
        painter.end();
        pixmap = cut;
    }
    label->setPixmap(pixmap);
    return label;
}

}  // namespace update_front_view
}  // namespace

// The logic receives the arguments and owns the state from here on, and m_host is ready before the
// buttons connect to it. The widgets that depend on `force` are decided once, here, and are not
// added or removed later.
UpdateFrontPage::UpdateFrontPage(bool force, const QString& versionName, const QString& url, QWidget* parent)
    : RouteDialog(parent),
      m_host(this, &UpdateFrontPage::refresh, std::make_unique<UpdateFrontLogic>(force, versionName, url))
{
    DialogFrame::initAssets();
    setObjectName(QStringLiteral("update_front_dialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(update_front_view::kSize);

    m_head = new QWidget(this);
    m_head->setObjectName(QStringLiteral("update_head"));
    m_head->setFixedHeight(update_front_view::kHeadHeight);
    auto* title = new QLabel(update_front_view::kTitle, m_head);
    title->setObjectName(QStringLiteral("update_title"));
    title->setFont(ControlPaint::font(this, update_front_view::kTitleSize, true));
    ControlPaint::setTextColor(title, DialogColors::updateTitle().resolve());
    auto* headRow = new QHBoxLayout(m_head);
    headRow->setContentsMargins(10, 0, 10, 0);
    headRow->setSpacing(8);
    headRow->addWidget(update_front_view::pictureLabel(update_front_view::kLogo, update_front_view::kLogoSize, this, true));
    headRow->addWidget(title);
    headRow->addStretch(1);
    // For a forced update m_close stays null, as does m_later below, so code that uses either has
    // to check it first.
    if (!force) {
        m_close = new OBTintIcon(update_front_view::kCloseIcon, update_front_view::kCloseSize, DialogColors::updateClose(),
                                 [this] { m_host.logic().getCancelUpdate(); }, m_head);
        m_close->setObjectName(QStringLiteral("update_close"));
        headRow->addWidget(m_close);
    }

    auto* message = new QLabel(update_front_view::kMessageHead + versionName + update_front_view::kMessageTail, this);
    message->setObjectName(QStringLiteral("update_message"));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
    ControlPaint::setTextColor(message, DialogColors::updateMessage().resolve());
    m_failure = new QLabel(update_front_view::kStartFailed, this);
    m_failure->setObjectName(QStringLiteral("update_failure"));
    m_failure->setWordWrap(true);
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->setFont(ControlPaint::font(this, ControlPaint::kTextSize - 2));
    ControlPaint::setTextColor(m_failure, DialogColors::updateFailure().resolve());
    // The failure text is already in the layout but hidden; refresh() shows it when the state
    // reports that the updater could not be started.
    m_failure->hide();

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(update_front_view::kButtonGap);
    buttons->addStretch(1);
    if (!force) {
        m_later = new DialogButton(update_front_view::kButtonSize, DialogColors::greyButton(), DialogColors::greyButtonText(), this);
        m_later->setObjectName(QStringLiteral("update_later"));
        m_later->setLabel(update_front_view::kLater);
        connect(m_later, &QPushButton::clicked, this, [this] { m_host.logic().getCancelUpdate(); });
        buttons->addWidget(m_later);
    }
    m_updateNow = new DialogButton(update_front_view::kButtonSize, DialogColors::updateNowButton(), DialogColors::goldButtonText(), this);
    m_updateNow->setObjectName(QStringLiteral("update_now"));
    m_updateNow->setLabel(update_front_view::kUpdateNow);
    // As the default button it is also pressed by Enter.
    m_updateNow->setDefault(true);
    connect(m_updateNow, &QPushButton::clicked, this, [this] { m_host.logic().goToUpdate(); });
    buttons->addWidget(m_updateNow);
    buttons->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, update_front_view::kInset);
    column->setSpacing(0);
    column->addWidget(m_head);
    column->addSpacing(update_front_view::kInset);
    column->addWidget(update_front_view::pictureLabel(update_front_view::kPicture, update_front_view::kPictureSize, this, false), 0, Qt::AlignHCenter);
    column->addSpacing(update_front_view::kInset);
    auto* text = new QVBoxLayout;
    text->setContentsMargins(update_front_view::kInset, 0, update_front_view::kInset, 0);
    text->setSpacing(6);
    text->addWidget(message);
    text->addWidget(m_failure);
    column->addLayout(text);
    // The stretch takes the spare height, so the failure text can appear without moving the
    // buttons. Head, gaps and picture use 38 + 20 + 100 + 20 = 178 pixels and the button row with
    // its margin 30 + 20 = 50, so 95 of the 323 are left for the texts.
    column->addStretch(1);
    column->addLayout(buttons);
}

UpdateFrontPage::~UpdateFrontPage() = default;

RouteDialog* UpdateFrontPage::fromRoute(const QVariant& argument, QWidget* parent)
{
    // One at a time: a second one would take over the controller of the one on screen.
    if (ControllerRegistry::instance().find<UpdateFrontLogic>())
        return nullptr;
    // An argument that is not a map converts to an empty one, and missing keys read as false and
    // empty strings, so the result is an unforced dialog without a version name.
    const QVariantMap map = argument.toMap();
    return new UpdateFrontPage(map.value(QStringLiteral("force")).toBool(),
                               map.value(QStringLiteral("versionName")).toString(),
                               map.value(QStringLiteral("url")).toString(), parent);
}

// QDialog sends Escape and the window's close through reject(), so overriding it covers both. It
// does not call the base class: the cancel goes to the logic, and the window ends when refresh()
// finds the state closed.
void UpdateFrontPage::reject()
{
    if (m_host.state().force)
        return;
    m_host.logic().getCancelUpdate();
}

// Applies the whole state whichever part changed, so the name of the part is ignored and repeated
// calls do no harm.
void UpdateFrontPage::refresh(const QString&)
{
    const UpdateFrontState& state = m_host.state();
    if (state.closed) {
        // done() ends the dialog directly; reject() is overridden here and would only ask the
        // logic to cancel again.
        done(QDialog::Rejected);
        return;
    }
    m_failure->setVisible(state.startFailed);
    // Once the updater runs the client is about to end: a second start would race the first.
    m_updateNow->setEnabled(!state.started);
}

void UpdateFrontPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), DialogColors::updateBackground().resolve());
    // The head strip is painted after the background because it covers the top 38 pixels of the
    // same area.
    painter.fillRect(QRect(0, 0, width(), update_front_view::kHeadHeight), DialogColors::updateHead().resolve());
}

void UpdateFrontPage::showEvent(QShowEvent* event)
{
    RouteDialog::showEvent(event);
    DialogFrame::centre(this);
}
