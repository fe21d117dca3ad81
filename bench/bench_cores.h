#pragma once

#include <string>

// The two cores every paired benchmark runs both of its sides on, so that neither side gets more
// of the machine than the other: ORBADESK_BENCH_CORES ("6,7") names them, else the last two this
// process may use. A bench main pins its first thread before it starts anything, so the threads
// and processes started from it (the feed's thread, the broker's stand-in, the client and the
// bare window) share them; servers are started from a thread given its cores back (Unpinned).
namespace BenchCores {

// Pins the calling thread to the two cores; false (nothing pinned) on a machine of fewer.
bool pin();
// "6,7", or "all" when nothing is pinned.
std::string describe();
// The machine's load average over the last minute (/proc/loadavg): the counter "load" of a figure.
double loadAverage();

// While it lives, the calling thread runs on every core the process started with: what it starts
// then (a devserver, a publisher, a load beside the window) stays off the pinned pair's share.
class Unpinned final {
public:
    Unpinned();
    ~Unpinned();
    Unpinned(const Unpinned&) = delete;
    Unpinned& operator=(const Unpinned&) = delete;

private:
    bool m_restore = false;
};

}  // namespace BenchCores
