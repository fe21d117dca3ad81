#pragma once

#include <memory>

#include "common/controller_registry.h"

// The controllers of the settings dialog's tab area and tab pages live as long as the dialog is
// open: a page built again (a tab switched back to) finds its controller and the state it kept;
// the dialog's close lets them all go, so the next opening starts afresh.
class SettingControllers final {
public:
    // The registered controller of type T, registered first when there is none.
    template <class T>
    static T* adopt()
    {
        ControllerRegistry& registry = ControllerRegistry::instance();
        if (T* found = registry.find<T>())
            return found;
        return registry.put(std::make_unique<T>());
    }

    // Removes every controller of the dialog (at its close).
    static void release();
};
