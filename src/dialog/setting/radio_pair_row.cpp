/*
 * Shows two radio tiles side by side as a choice between the values 0 and 1. The tiles get the
 * owner's callback directly, and the owner sets the selection through setGroupValue(). The titles
 * come from a function rather than fixed strings, so retranslate() can ask for them again.
 */
#include "dialog/setting/radio_pair_row.h"

#include <QHBoxLayout>
#include <QLabel>

#include "common/controls/dialog_colors.h"
#include "widgets/control_paint.h"
#include "widgets/control_watch.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/theme_role.h"

namespace {
namespace radio_pair_row {
constexpr int kTileWidth = 140;
constexpr int kTileGap = 16;
}  // namespace radio_pair_row
}  // namespace

RadioPairRow::RadioPairRow(int groupValue, std::function<void(int)> onChanged, Texts texts, const char* firstName,
                           const char* secondName, QWidget* parent)
    : QWidget(parent), m_texts(std::move(texts))
{
    m_first = new QLabel(this);
    m_second = new QLabel(this);
    // The lambda captures by reference, which is enough because it runs only within the
    // constructor.
    const auto tile = [&](int value, QLabel* title, const char* name) {
        title->setFont(ControlPaint::font(this, ControlPaint::kTextSize));
        ThemeRole::setText(title, DialogColors::settingHeading());
        auto* t = new RadioListTileSuper(value, groupValue, onChanged, title, RadioListTileSuper::RadioPosition::Leading, this);
        t->setObjectName(QString::fromLatin1(name));
        t->setFixedWidth(radio_pair_row::kTileWidth);
        return t;
    };
    m_firstTile = tile(0, m_first, firstName);
    m_secondTile = tile(1, m_second, secondName);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(radio_pair_row::kTileGap);
    row->addWidget(m_firstTile);
    row->addWidget(m_secondTile);
    row->addStretch(1);
    new ControlWatch(this, [this] { retranslate(); });
    // Fills the titles for the first time, so the texts function must already be callable during
    // construction.
    retranslate();
}

RadioPairRow::~RadioPairRow() = default;

void RadioPairRow::setGroupValue(int groupValue)
{
    // Each tile keeps its own group value; updating just one would leave the pair disagreeing
    // about the selection.
    m_firstTile->setGroupValue(groupValue);
    m_secondTile->setGroupValue(groupValue);
}

void RadioPairRow::retranslate()
{
    const auto [first, second] = m_texts();
    m_first->setText(first);
    m_second->setText(second);
}
