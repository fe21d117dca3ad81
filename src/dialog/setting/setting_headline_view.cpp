/*
 * Shows the tab row and the page of the selected tab, with the controller holding the selected
 * index. A tap passes the new index to the controller, whose change signal leads to refresh(), and
 * that replaces both widgets. A ControlWatch leads to the same refresh(), so a language or theme
 * switch also builds the page afresh, and whatever a page keeps only in its widgets is lost.
 */
#include "dialog/setting/setting_headline_view.h"

#include <QPainter>
#include <QVBoxLayout>

#include "common/controls/dialog_colors.h"
#include "dialog/setting/account_safety_view.h"
#include "dialog/setting/basic_info_view.h"
#include "dialog/setting/button_segment_page.h"
#include "dialog/setting/setting_display_view.h"
#include "dialog/setting/version_info_view.h"
#include "pages/setting/setting_controllers.h"
#include "pages/setting/setting_headline_logic.h"
#include "utils/translation/translator.h"
#include "widgets/control_watch.h"

namespace {
namespace setting_headline_view {

// In the settings box of 416 this height and the gap of 1 leave 39 pixels for the title bar.
constexpr int kHeight = 376;
constexpr int kGap = 1;

// The title key is read as UTF-8 and then translated; the icon is a Latin-1 file name without
// folder or extension.
struct Tab {
    const char* titleKey;
    const char* icon;
};

// The tabs in their order: title key and icon ("_select" when chosen).
const Tab kTabs[SettingHeadlineLogic::kTabCount] = {
    {"基本信息", "setup_icon_information"},
    {"账户设置", "setup_icon_accountsecurity"},
    {"显示设置", "setup_icon_display"},
    {"版本信息", "setup_icon_edition"},
};

}  // namespace setting_headline_view
}  // namespace

SettingHeadlinePage::SettingHeadlinePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingHeadlinePage"));
    setFixedHeight(setting_headline_view::kHeight);
    m_logic = SettingControllers::adopt<SettingHeadlineLogic>();
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(setting_headline_view::kGap);
    connect(m_logic, &BaseLogic::changed, this, [this](const QString&) { refresh(); });
    // The tab titles are looked up when the row is built.
    new ControlWatch(this, [this] { refresh(); });
    refresh();
}

SettingHeadlinePage::~SettingHeadlinePage() = default;

// Returning early without a controller keeps the last tab row and page in place until this widget
// is deleted.
void SettingHeadlinePage::refresh()
{
    if (!m_logic)
        return;
    const int index = m_logic->state().segSelectIndex;
    QStringList titles;
    QList<ButtonSegmentPage::Icons> icons;
    for (const setting_headline_view::Tab& tab : setting_headline_view::kTabs) {
        titles.append(Translator::tr(QString::fromUtf8(tab.titleKey)));
        // For "setup_icon_display" the pair is assets/images/setup_icon_display.png and
        // assets/images/setup_icon_display_select.png.
        const QString icon = QStringLiteral("assets/images/") + QLatin1String(tab.icon);
        icons.append({icon + QStringLiteral(".png"), icon + QStringLiteral("_select.png")});
    }
    // Both are null on the first run, where delete does nothing. Later, destroying the widgets
    // also takes them out of the column, so the new pair does not pile up below the old one.
    delete m_tabs;
    delete m_page;
    m_tabs = new ButtonSegmentPage(titles, icons, [this](int tapped) {
        if (m_logic)
            m_logic->changeIndex(tapped);
    }, index, {}, this);
    m_page = buildPage(index);
    m_column->addWidget(m_tabs);
    m_column->addWidget(m_page, 1);
}

// The cases must follow the order of kTabs: index 2 is its third entry, the display tab. Index 0
// has no case of its own and shares the default with any value out of range, so a tab added to the
// table needs a case here too.
QWidget* SettingHeadlinePage::buildPage(int index)
{
    switch (index) {
    case 1:
        return new AccountSafetyPage(this);
    case 2:
        return new SettingDisplayPage(this);
    case 3:
        return new VersionInfoPage(this);
    default:
        return new BasicInfoPage(this);
    }
}

void SettingHeadlinePage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), DialogColors::settingBackground().resolve());
}
