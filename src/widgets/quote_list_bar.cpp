/*
 * Builds a row of market buttons with two thin rules below it and reports taps by button index.
 * The buttons are made once in the constructor; setButtons() later changes what they show, and
 * reloadTheme() gives the rules their colours.
 */
#include "widgets/quote_list_bar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/controls/color_ref.h"
#include "widgets/choose_market_btn.h"
#include "widgets/theme_role.h"

namespace {
namespace quote_list_bar {

QWidget* line(QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setFixedHeight(1);
    return w;
}

}  // namespace quote_list_bar
}  // namespace

QuoteListBar::QuoteListBar(const QString& namePrefix, int count, const std::function<void(int)>& onTap,
                           QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(0);
    for (int i = 0; i < count; ++i) {
        auto* button = new OBChooseMarketBtn(this);
        button->setObjectName(namePrefix + QString::number(i));
        // Both are captured by value: the button outlives the constructor's reference to onTap,
        // and each button has to keep its own index.
        button->setOnTap([onTap, i] { onTap(i); });
        buttonRow->addWidget(button);
        m_buttons.push_back(button);
    }
    // Takes the spare width, so the buttons stay together at the left.
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);
    m_lineTop = quote_list_bar::line(this);
    m_lineBottom = quote_list_bar::line(this);
    layout->addWidget(m_lineTop);
    layout->addWidget(m_lineBottom);
}

void QuoteListBar::setButtons(const std::vector<BtnInfo>& buttons)
{
    // Stops at the shorter list: with five buttons and three descriptors, the last two buttons
    // keep what they showed.
    for (int i = 0; i < int(m_buttons.size()) && i < int(buttons.size()); ++i)
        m_buttons[size_t(i)]->setButton(buttons[size_t(i)]);
}

void QuoteListBar::reloadTheme()
{
    ThemeRole::setBackground(m_lineTop, ColorRef::key("COLOR_111111_EEF1F3"));
    ThemeRole::setBackground(m_lineBottom, ColorRef::key("COLOR_292D32_EEF1F3"));
    for (OBChooseMarketBtn* button : m_buttons)
        button->update();
}
