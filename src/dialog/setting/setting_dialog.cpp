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

}  // namespace

SettingDialog::SettingDialog(QWidget* parent) : OutsideCloseDialog(parent)
{
    DialogFrame::initAssets();
    setObjectName(QStringLiteral("setting_dialog"));
    setAttribute(Qt::WA_TranslucentBackground);

    m_box = new SettingBox(this);
    m_box->setObjectName(QStringLiteral("setting_box"));
    m_box->setFixedSize(kBoxSize);
    setInside(m_box);
    auto* titleBar = new BaseDialogTitleBar([this] { reject(); }, QString(), m_box);
    m_title = titleBar->findChild<QLabel*>(QStringLiteral("dialog_title"));
    m_headline = new SettingHeadlinePage(m_box);
    auto* column = new QVBoxLayout(m_box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);
    column->addWidget(titleBar);
    column->addWidget(m_headline);
    column->addStretch(1);

    // Signed out (by the logout, a password change or an expired session): nothing to set.
    m_signedOut = subscribe<EventLoginOutRefresh>(this, [this](const EventLoginOutRefresh&) { reject(); });

    const auto retranslate = [this] { m_title->setText(Translator::tr(QStringLiteral("设置"))); };
    new ControlWatch(this, retranslate);
    retranslate();
    // The barrier covers the window it opens over, else the screen.
    if (parent)
        setGeometry(parent->window()->geometry());
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
}

SettingDialog::~SettingDialog()
{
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

void SettingDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), DialogColors::settingBarrier().resolve());
}

void SettingDialog::showEvent(QShowEvent* event)
{
    OutsideCloseDialog::showEvent(event);
    if (parentWidget())
        setGeometry(parentWidget()->window()->geometry());
}

void SettingDialog::resizeEvent(QResizeEvent* event)
{
    OutsideCloseDialog::resizeEvent(event);
    m_box->move((width() - m_box->width()) / 2, (height() - m_box->height()) / 2);
}
