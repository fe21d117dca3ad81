#pragma once

#include <vector>

#include "common/controls/btn_info.h"

// The descriptors of the main window's navigation items and bottom-bar buttons. Titles are
// translated and themed images resolved when a descriptor is built, so a language or theme switch
// builds them again.
class MainButtons final {
public:
    // The five navigation items, market list to Mine page.
    static std::vector<BtnInfo> navigationItems();
    static BtnInfo orderButton();
    static BtnInfo networkButton(bool connected);
    // The title bar's notice button; its title is the tooltip.
    static BtnInfo messageButton();
};
