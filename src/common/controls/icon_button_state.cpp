/*
 * Keeps the path of the image an icon button shows, chosen anew from the BtnInfo passed to each
 * rebuild, enter or leave. The descriptor is not stored, so flipping its selected flag shows only
 * after the next such call.
 */
#include "common/controls/icon_button_state.h"

#include "common/controls/btn_info.h"

IconButtonState::IconButtonState(const BtnInfo& info)
{
    rebuild(info);
}

void IconButtonState::rebuild(const BtnInfo& info)
{
    m_shown = outsideImage(info);
}

void IconButtonState::enter(const BtnInfo& info)
{
    m_shown = overImage(info);
}

void IconButtonState::leave(const BtnInfo& info)
{
    m_shown = outsideImage(info);
}

QString IconButtonState::outsideImage(const BtnInfo& info)
{
    if (info.selected && !info.selectedImage.isEmpty())
        return info.selectedImage;
    return info.image;
}

QString IconButtonState::overImage(const BtnInfo& info)
{
    const QString& over = info.selected ? info.selectedHoverImage : info.hoverImage;
    // A selected button without a selectedHoverImage does not try hoverImage, which would make it
    // look unselected under the pointer.
    return over.isEmpty() ? outsideImage(info) : over;
}

QString IconButtonState::tooltip(const BtnInfo& info)
{
    return info.title;
}
