#pragma once

#include <memory>

#include "common/controller_registry.h"
#include "widgets/screen_host_core.h"

// What ties a view to its logic. A view holds one as a member:
//
//     ScreenHost<MarketLogic> m_host{this, &MarketPage::refresh};
//
// Building it registers a new Logic through the controller registry (which calls onInit), or,
// for a page built ahead of its route (StartAt::FirstShow), when ScreenHostCore::startHeld is
// called on the page or at the view's first show; and it connects `changed` to
// `refresh(part)`; the view's first show redraws the whole view and then calls onReady, once;
// destroying it (with the view) removes the logic it registered, and only that one: a later view
// of the same screen may have registered its own meanwhile.
template <class Logic>
class ScreenHost final : public ScreenHostCore {
public:
    template <class View>
    ScreenHost(View* view, void (View::*refresh)(const QString&))
        : ScreenHost(view, refresh, std::make_unique<Logic>())
    {
    }

    template <class View>
    ScreenHost(View* view, void (View::*refresh)(const QString&), StartAt startAt)
        : ScreenHost(view, refresh, std::make_unique<Logic>(), startAt)
    {
    }

    // For a logic that is built with arguments.
    template <class View>
    ScreenHost(View* view, void (View::*refresh)(const QString&), std::unique_ptr<Logic> logic,
               StartAt startAt = StartAt::Build)
        : ScreenHostCore(
              view, std::move(logic),
              [](std::unique_ptr<BaseLogic> held) -> BaseLogic* {
                  return ControllerRegistry::instance().put(std::unique_ptr<Logic>(static_cast<Logic*>(held.release())));
              },
              [view, refresh](const QString& part) { (view->*refresh)(part); }, startAt)
    {
    }

    ~ScreenHost() override
    {
        detach();
        ControllerRegistry::instance().remove(hostedLogic());
    }

    Logic& logic() const { return *static_cast<Logic*>(hostedLogic()); }
    const auto& state() const { return logic().state(); }
};
