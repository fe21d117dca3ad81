#pragma once

#include <functional>

#include <QList>
#include <QStringList>
#include <QWidget>

#include "common/controls/color_ref.h"

// The named arguments of ButtonSegmentPage, at the settings dialog's values.
struct ButtonSegmentOptions {
    ColorRef selectedTextColor = ColorRef::fixed(0xFFFCBD31);
    int textSize = 14;
    int selectedTextSize = 14;
    int itemHeight = 30;
    int itemWidth = 132;
};

// A row of tab items, left to right: icon, 3-pixel gap, title. The selected item shows its own
// icon and colours. A tap on any item, the selected one too, reports its index; the owner
// builds the row anew with the new selection. An empty title list shows nothing.
class ButtonSegmentPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ButtonSegmentPage)
public:
    struct Icons {
        QString plain;
        QString selected;
    };

    ButtonSegmentPage(const QStringList& titles, const QList<Icons>& icons, std::function<void(int)> onTap,
                      int selectedIndex, const ButtonSegmentOptions& options = {}, QWidget* parent = nullptr);
    ~ButtonSegmentPage() override;

    int selectedIndex() const { return m_selectedIndex; }

private:
    int m_selectedIndex = 0;
};
