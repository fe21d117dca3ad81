#include "pages/splash/splash_view.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "common/controller_registry.h"
#include "pages/splash/splash_logic.h"
#include "utils/translation/translator.h"
#include "widgets/theme_role.h"
#include "widgets/theme_screen_rules.h"

namespace {
namespace splash_view {
constexpr int kBarHeight = 4;
const QColor kBarFill = QColor::fromRgba(0xFFF2BE49);

// The start screen looks the same in both themes: white text on dark glass, a gold button.
QString splashRules()
{
    return QStringLiteral("QLabel#splash_message { color: white; font-size: 14px; background: rgba(0,0,0,120);"
                          " padding: 8px; }\n"
                          "QPushButton#splash_retry { background: #F2BE49; color: #111111; border: none;"
                          " padding: 6px 24px; font-size: 14px; }\n");
}

}  // namespace splash_view
}  // namespace

QString ThemeScreenRules::splashRules()
{
    return splash_view::splashRules();
}

SplashPage::SplashPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SplashPage"));
    m_background = new QSvgRenderer(QStringLiteral(":/assets/images/splash_bg.svg"), this);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("splash_message"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_retry = new QPushButton(this);
    m_retry->setObjectName(QStringLiteral("splash_retry"));
    m_retry->setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(3);
    layout->addWidget(m_message);
    layout->addWidget(m_retry, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    m_logic = ControllerRegistry::instance().put(std::make_unique<SplashLogic>());
    connect(m_logic, &BaseLogic::changed, this, [this](const QString&) { refresh(); });
    connect(m_retry, &QPushButton::clicked, m_logic, &SplashLogic::retry);
    refresh();
}

SplashPage::~SplashPage()
{
    // The splash route is never removed in a run; its controller stays registered.
}

void SplashPage::refresh()
{
    const SplashState& state = m_logic->state();
    // A failed service list and a failed load read the same to the user: nothing can start yet.
    m_message->setVisible(state.offersRetry());
    m_retry->setVisible(state.offersRetry());
    m_message->setText(Translator::tr(QStringLiteral("服务配置获取失败")));
    m_retry->setText(Translator::tr(QStringLiteral("重试")));
    // The message and the button repaint what they cover themselves; the progress is the bar's.
    update(barRect());
}

QRect SplashPage::barRect() const
{
    return QRect(0, height() - splash_view::kBarHeight, width(), splash_view::kBarHeight);
}

void SplashPage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect bar = barRect();
    // The bar covers its own strip whole: the picture is drawn only where more is to be painted.
    if (!bar.contains(event->rect())) {
        // The picture covers the page: scaled up to the larger ratio, centred, overflow cut.
        const QSizeF picture = m_background->defaultSize();
        const double scale = std::max(width() / picture.width(), height() / picture.height());
        const QSizeF drawn = picture * scale;
        m_background->render(&painter,
                             QRectF(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn));
    }

    painter.fillRect(bar, Qt::white);
    painter.fillRect(QRect(bar.topLeft(), QSize(m_logic->state().barFill(width()), splash_view::kBarHeight)), splash_view::kBarFill);
    if (!m_painted) {
        m_painted = true;
        m_logic->viewPainted();
    }
}
