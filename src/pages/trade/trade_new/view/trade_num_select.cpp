/*
 * Four radio tiles of equal width share one pick callback, and a tile's position in the row is the
 * index it reports. The tiles and their titles are stored in that same order, so the texts and the
 * selection are matched by index alone. The row does not keep the chosen part itself:
 * setSelected() hands it on to the tiles.
 */
#include "pages/trade/trade_new/view/trade_num_select.h"

#include <QHBoxLayout>
#include <QLabel>

#include "pages/trade/trade_new/view/trade_color_tool.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/theme_role.h"

TradeQuickNumPage::TradeQuickNumPage(const QString& name, std::function<void(int)> onPick, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    setFixedHeight(30);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(0);
    const QStringList suffixes{QStringLiteral("_all"), QStringLiteral("_half"), QStringLiteral("_third"), QStringLiteral("_quarter")};
    for (int i = 0; i < 4; ++i) {
        auto* title = new QLabel(this);
        ThemeRole::setText(title, TradeColorTool::fieldColor());
        // The group value of -1 equals no tile's index, so the row starts with nothing chosen.
        auto* tile = new RadioListTileSuper(i, -1, onPick, title, RadioListTileSuper::RadioPosition::Leading, this);
        tile->setObjectName(name + suffixes[i]);
        m_titles.append(title);
        m_choices.append(tile);
        row->addWidget(tile, 1);
    }
    new ControlWatch(this, [this] { restyle(); });
    restyle();
}

TradeQuickNumPage::~TradeQuickNumPage() = default;

void TradeQuickNumPage::setSelected(int partIndex)
{
    // Every tile gets the same value, so choosing one part also clears the one before it, and -1
    // clears them all.
    for (RadioListTileSuper* tile : m_choices)
        tile->setGroupValue(partIndex);
}

QWidget* TradeQuickNumPage::choice(int index) const
{
    // An index outside the row gives null, so callers have to check the result.
    return index >= 0 && index < m_choices.size() ? m_choices[index] : nullptr;
}

void TradeQuickNumPage::restyle()
{
    // Only "全部" is a word; the fractions read the same in every language.
    const QStringList texts{Translator::tr(QStringLiteral("全部")), QStringLiteral("1/2"), QStringLiteral("1/3"),
                            QStringLiteral("1/4")};
    // The order of the texts must match the suffixes in the constructor; a swap would put a wrong
    // caption on a tile without changing what it reports.
    for (int i = 0; i < m_titles.size(); ++i) {
        m_titles[i]->setText(texts[i]);
        m_titles[i]->setFont(ControlPaint::font(this, 14));
    }
}
