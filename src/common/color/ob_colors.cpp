/*
 * Keeps each outline in a function-local static, so the returned references stay valid between
 * calls.
 */
#include "common/color/ob_colors.h"

#include "common/color/ob_color_config.h"

const OBBorder& OBColors::inputFocusedBorder()
{
    // The top byte is the alpha, here fully opaque.
    static const OBBorder border{QColor::fromRgba(0xFFC29B46)};
    return border;
}

const OBBorder& OBColors::inputNormalBorder()
{
    static const OBBorder border{OBColorConfig().COLOR_4F535A_B9B9B9};
    return border;
}

const OBBorder& OBColors::inputDisableBorder()
{
    static const OBBorder border{QColor::fromRgba(0xFF323436)};
    return border;
}
