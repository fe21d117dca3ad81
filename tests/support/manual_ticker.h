#pragma once

#include <functional>
#include <memory>

#include "common/countdown_ticker.h"

// A countdown beat that ticks only when the test says so. What it went through stays readable in
// `log` after the ticker (and the control that owned it) is gone.
class ManualTicker final : public CountdownTicker {
public:
    struct Log {
        bool active = false;
        bool destroyed = false;
        int starts = 0;
        int intervalMs = 0;
        std::function<void()> onTick;
    };

    ManualTicker() : log(std::make_shared<Log>()) {}
    ~ManualTicker() override
    {
        log->active = false;
        log->destroyed = true;
        log->onTick = {};
    }

    void start(int intervalMs, std::function<void()> onTick) override
    {
        log->active = true;
        ++log->starts;
        log->intervalMs = intervalMs;
        log->onTick = std::move(onTick);
    }
    void stop() override { log->active = false; }
    bool isActive() const override { return log->active; }

    // One beat of the clock, `times` over; a stopped or destroyed ticker does not tick.
    static void advance(const std::shared_ptr<Log>& log, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            if (log->active && log->onTick)
                log->onTick();
    }

    std::shared_ptr<Log> log;
};
