/*
 * Shows the application's version and a button that asks the controller to check for an update.
 * The version text is put together in refresh(), which runs when the controller reports a change
 * and also from retranslate(), as the text mixes a translated word with the controller's value.
 * The section heading looks after its own translation.
 */
#include "dialog/setting/version_info_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialog/setting/setting_info_colors.h"
#include "dialog/setting/setting_section_heading.h"
#include "pages/setting/setting_controllers.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/theme_role.h"

namespace {
namespace version_info_view {
constexpr int kHeight = 346;
constexpr int kInset = 30;
}  // namespace version_info_view
}  // namespace

VersionInfoPage::VersionInfoPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VersionInfoPage"));
    setMinimumHeight(version_info_view::kHeight);
    // Must come before the connect() and the first retranslate() below, which both use the
    // controller.
    m_logic = SettingControllers::adopt<VersionInfoLogic>();

    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("version_text"));
    m_version->setFont(ControlPaint::font(this, 14));
    ThemeRole::setText(m_version, SettingInfoColors::text());
    m_check = new QPushButton(this);
    m_check->setObjectName(QStringLiteral("version_check"));
    m_check->setMinimumSize(80, 32);
    m_check->setFont(ControlPaint::font(this, 14));
    m_check->setCursor(Qt::PointingHandCursor);
    // The rule for this role is written with the change dialogs and gives the transparent
    // background, the rounded corners and the padding.
    ThemeRole::set(m_check, "settingOutlined");
    ThemeRole::setText(m_check, SettingInfoColors::text());
    ThemeRole::setBorder(m_check, SettingInfoColors::outline());
    connect(m_check, &QPushButton::clicked, this, [this] {
        // A click does nothing once the controller is gone.
        if (m_logic)
            m_logic->checkUpdate();
    });

    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    row->addWidget(m_version);
    row->addWidget(m_check);
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(version_info_view::kInset, version_info_view::kInset, version_info_view::kInset, version_info_view::kInset);
    column->setSpacing(20);
    column->addWidget(new SettingSectionHeading(QStringLiteral("版本信息"), this));
    column->addLayout(row);
    column->addStretch(1);

    connect(m_logic, &BaseLogic::changed, this, [this](const QString&) { refresh(); });
    new ControlWatch(this, [this] { retranslate(); });
    // Fills the button and, through refresh(), the version label, so the page is complete without
    // waiting for a change signal.
    retranslate();
}

VersionInfoPage::~VersionInfoPage() = default;

// With a state version of "1.2.3" and the word left untranslated, the label reads "版本：1.2.3".
// Without a controller the previous text stays.
void VersionInfoPage::refresh()
{
    if (!m_logic)
        return;
    // The full-width colon is the same in both languages.
    m_version->setText(Translator::tr(QStringLiteral("版本")) + QStringLiteral("：") + m_logic->state().version);
}

// Ends with refresh() because the word before the colon depends on the language too.
void VersionInfoPage::retranslate()
{
    m_check->setText(Translator::tr(QStringLiteral("检查更新")));
    refresh();
}

void VersionInfoPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), SettingInfoColors::pageBackground().resolve());
}
