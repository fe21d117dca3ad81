#pragma once

#include <optional>
#include <vector>

#include <QSizeF>
#include <QString>
#include <QVariant>

#include "common/controls/color_ref.h"

// The mutable descriptor of a button, tab, drop-down entry or list-column heading. Tab bars and
// list headers keep lists of them, flip `selected` and `dropDownOpen` in place and rebuild.
// Images are asset paths ("assets/images/name.png"); an empty path means none.
struct BtnInfo {
    // Label; the tooltip of an icon button when not empty; a list header's translated heading.
    QString title;
    std::optional<ColorRef> color;
    // A market number or stock type in tab bars, the untranslated heading in list headers, or an
    // action key such as "order".
    QVariant id;
    QString image;
    QString selectedImage;
    QString hoverImage;
    QString selectedHoverImage;
    bool selected = false;
    bool hasDropDown = false;
    bool dropDownOpen = false;
    std::vector<BtnInfo> items;
    std::optional<QSizeF> size;
    Qt::Alignment alignment = Qt::AlignCenter;
};
