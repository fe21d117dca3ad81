/*
 * Lays out a row of filter radio tiles, a stretch and then the buttons added later. The tiles
 * share one callback, and the chosen value comes back from the owner through setGroupValue, which
 * hands it to each tile. Titles are kept with their translation keys, so that retranslate can set
 * texts and tile widths anew.
 */
#include "widgets/record_head_row.h"

#include <utility>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

#include "common/controls/control_colors.h"
#include "utils/translation/translator.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/ob_icon_button.h"
#include "widgets/outlined_button.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/theme_role.h"

namespace {
namespace record_head_row {
// The radio's 20 px box plus the title's indent of 6.
constexpr int kRadioAndGap = 26;
constexpr int kTileGap = 16;
constexpr int kSideMargin = 14;
constexpr int kButtonGap = 10;
}  // namespace record_head_row
}  // namespace

RecordHeadRow::RecordHeadRow(const std::vector<Filter>& filters, int groupValue, std::function<void(int)> onChanged,
                             const QString& namePrefix, QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(record_head_row::kSideMargin, 0, record_head_row::kSideMargin, 0);
    m_row->setSpacing(record_head_row::kTileGap);
    for (const Filter& f : filters) {
        auto* title = new QLabel(this);
        title->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
        title->setIndent(6);
        ThemeRole::setText(title, ControlColors::detailsText());
        auto* tile = new RadioListTileSuper(f.value, groupValue, onChanged, title,
                                            RadioListTileSuper::RadioPosition::Leading, this);
        tile->setObjectName(namePrefix + QString::number(f.value));
        // m_titles and m_tiles are filled together: retranslate pairs them by index.
        m_titles.emplace_back(title, f.titleKey);
        m_tiles.push_back(tile);
        m_row->addWidget(tile);
    }
    // What is added after the stretch stands at the right end, in the order of the calls.
    m_row->addStretch(1);
    new ControlWatch(this, [this] { retranslate(); });
    // The labels were made without text, so this first call gives them their texts and the tiles
    // their widths.
    retranslate();
}

RecordHeadRow::~RecordHeadRow() = default;

void RecordHeadRow::setGroupValue(int groupValue)
{
    for (RadioListTileSuper* tile : m_tiles)
        tile->setGroupValue(groupValue);
}

OBIconButton* RecordHeadRow::addRefresh(const BtnInfo& info, std::function<void()> onTap)
{
    auto* button = new OBIconButton(info, std::move(onTap), this);
    m_row->addWidget(button);
    return button;
}

OutlinedButton* RecordHeadRow::addAction(const QString& titleKey, const QString& objectName, std::function<void()> onTap)
{
    auto* button = new OutlinedButton(titleKey, this);
    button->setObjectName(objectName);
    // The wrapper lets an action be added with an empty callback.
    connect(button, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    // 10 - 16 = -6: the negative spacer takes the row's gap before this button from 16 down to 10.
    m_row->addSpacing(record_head_row::kButtonGap - record_head_row::kTileGap);
    m_row->addWidget(button);
    return button;
}

void RecordHeadRow::retranslate()
{
    for (size_t i = 0; i < m_titles.size(); ++i) {
        auto& [label, key] = m_titles[i];
        label->setText(Translator::tr(key));
        // The tile is as wide as its radio and its title in the language shown.
        m_tiles[i]->setFixedWidth(record_head_row::kRadioAndGap + QFontMetrics(label->font()).horizontalAdvance(label->text()) + 2);
        // The tile took its accessible name from the label while that was still empty, so it is
        // set here with each text.
        m_tiles[i]->setAccessibleName(label->text());
    }
}
