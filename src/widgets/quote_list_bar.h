#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "common/controls/btn_info.h"

class OBChooseMarketBtn;

// The bar above a quote list: a row of market buttons (the market list's markets, the watch
// list's tabs), named NAME_PREFIX0, NAME_PREFIX1 ..., then the two 1-px rules under them.
class QuoteListBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuoteListBar)
public:
    // `onTap` gets the index of the tapped button.
    QuoteListBar(const QString& namePrefix, int count, const std::function<void(int)>& onTap, QWidget* parent);

    int count() const { return int(m_buttons.size()); }
    OBChooseMarketBtn* button(int index) const { return m_buttons[size_t(index)]; }
    // Shows `buttons` on the buttons, in order.
    void setButtons(const std::vector<BtnInfo>& buttons);
    // Takes the colours of the theme in effect.
    void reloadTheme();

private:
    std::vector<OBChooseMarketBtn*> m_buttons;
    QWidget* m_lineTop = nullptr;
    QWidget* m_lineBottom = nullptr;
};
