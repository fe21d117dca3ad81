/*
 * Shows an accent bar followed by a translated title. The heading keeps the key rather than the
 * finished text, and its own ControlWatch runs retranslate(), so the page that holds it has
 * nothing to update.
 */
#include "dialog/setting/setting_section_heading.h"

#include <QHBoxLayout>
#include <QLabel>

#include "dialog/setting/setting_info_colors.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/theme_role.h"

SettingSectionHeading::SettingSectionHeading(const QString& titleKey, QWidget* parent)
    : QWidget(parent), m_titleKey(titleKey)
{
    m_bar = new QWidget(this);
    m_bar->setFixedSize(4, 14);
    ThemeRole::setBackground(m_bar, SettingInfoColors::accentBar());
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("setting_section_title"));
    m_title->setFont(ControlPaint::font(this, 14));
    ThemeRole::setText(m_title, SettingInfoColors::heading());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_bar);
    // The title takes the remaining width, which keeps the bar at the left edge.
    row->addWidget(m_title, 1);
    new ControlWatch(this, [this] { retranslate(); });
    // The title is blank until this first call.
    retranslate();
}

SettingSectionHeading::~SettingSectionHeading() = default;

void SettingSectionHeading::retranslate()
{
    m_title->setText(Translator::tr(m_titleKey));
}
