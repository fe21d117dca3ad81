#pragma once

#include <functional>
#include <memory>

// The one-second beat of a countdown. The real one is a timer of the event loop; tests hand in a
// clock they advance themselves. Destroying a ticker stops it: nothing ticks into an owner that
// has gone.
class CountdownTicker {
public:
    virtual ~CountdownTicker() = default;

    // Starts ticking every `intervalMs`, calling `onTick`; a running beat is restarted.
    virtual void start(int intervalMs, std::function<void()> onTick) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    // A ticker on the event loop's timers.
    static std::unique_ptr<CountdownTicker> make();
};
