#include "dialog/setting/setting_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "common/controls/dialog_colors.h"
#include "dialog/dialog_frame.h"
#include "dialog/setting/setting_headline_view.h"
#include "pages/setting/setting_controllers.h"
#include "utils/eventbus/main_events.h"
#include "utils/translation/translator.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/control_watch.h"

namespace {
namespace setting_dialog {
constexpr QSize kBoxSize(528, 416);
constexpr int kGap = 1;

// The box's own background.
class SettingBox final : public QWidget {
public:
    explicit SettingBox(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), DialogColors::settingBackground().resolve());
    }
};

// The dimmed area around the box. It is drawn inside the window it covers, not as a see-through
// window over it: a desktop without a compositor shows such a window black, hiding the window.
class SettingBarrier final : public QWidget {
public:
    explicit SettingBarrier(QWidget* window) : QWidget(window)
    {
        setObjectName(QStringLiteral("setting_barrier"));
        setGeometry(window->rect());
        window->installEventFilter(this);
        raise();
        show();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), DialogColors::settingBarrier().resolve());
    }
};

}  // namespace setting_dialog
}  // namespace

SettingDialog::SettingDialog(QWidget* parent) : OutsideCloseDialog(parent)
{
    DialogFrame::initAssets();
    setObjectName(QStringLiteral("setting_dialog"));
    setFixedSize(setting_dialog::kBoxSize);

    m_box = new setting_dialog::SettingBox(this);
    m_box->setObjectName(QStringLiteral("setting_box"));
    m_box->setFixedSize(setting_dialog::kBoxSize);
    setInside(m_box);
    auto* titleBar = new BaseDialogTitleBar([this] { reject(); }, QString(), m_box);
    m_title = titleBar->findChild<QLabel*>(QStringLiteral("dialog_title"));
    m_headline = new SettingHeadlinePage(m_box);
    auto* column = new QVBoxLayout(m_box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setting_dialog::kGap);
    column->addWidget(titleBar);
    column->addWidget(m_headline);
    column->addStretch(1);

    // Signed out (by the logout, a password change or an expired session): nothing to set.
    m_signedOut = subscribe<EventLoginOutRefresh>(this, [this](const EventLoginOutRefresh&) { reject(); });

    const auto retranslate = [this] { m_title->setText(Translator::tr(QStringLiteral("设置"))); };
    new ControlWatch(this, retranslate);
    retranslate();
}

SettingDialog::~SettingDialog()
{
    delete m_barrier;
    release();
}

RouteDialog* SettingDialog::fromRoute(const QVariant&, QWidget* parent)
{
    return new SettingDialog(parent);
}

void SettingDialog::release()
{
    // Once only: a dialog deleted late must not take the controllers of a newer opening.
    if (m_released)
        return;
    m_released = true;
    SettingControllers::release();
}

void SettingDialog::done(int result)
{
    release();
    OutsideCloseDialog::done(result);
}

void SettingDialog::showEvent(QShowEvent* event)
{
    OutsideCloseDialog::showEvent(event);
    // Centred on the window it opens over, which the barrier dims; else on the screen.
    QRect over;
    if (QWidget* window = parentWidget() ? parentWidget()->window() : nullptr) {
        over = window->geometry();
        if (!m_barrier)
            m_barrier = new setting_dialog::SettingBarrier(window);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        over = screen->availableGeometry();
    }
    if (over.isValid())
        move(over.center() - QPoint(width() / 2, height() / 2));
}

void SettingDialog::hideEvent(QHideEvent* event)
{
    delete m_barrier;
    OutsideCloseDialog::hideEvent(event);
}
