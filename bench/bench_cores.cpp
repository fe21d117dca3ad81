/*
 * Moves the calling thread between two sets of cores: the set it was allowed at the start and the
 * chosen pair. pin() fills both sets and records whether the move succeeded; describe() and
 * Unpinned go by that record, so pin() has to run before them. Until it has succeeded, Unpinned
 * changes nothing.
 */
#include "bench_cores.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include <sched.h>

namespace {
namespace bench_cores {

cpu_set_t g_started;
cpu_set_t g_pair;
bool g_pinned = false;

std::vector<int> namedCores()
{
    std::vector<int> cores;
    const char* named = std::getenv("ORBADESK_BENCH_CORES");
    if (!named)
        return cores;
    std::stringstream list(named);
    std::string item;
    while (std::getline(list, item, ','))
        if (!item.empty())
            cores.push_back(std::atoi(item.c_str()));
    return cores;
}

}  // namespace bench_cores
}  // namespace

namespace BenchCores {

bool pin()
{
    CPU_ZERO(&bench_cores::g_started);
    if (sched_getaffinity(0, sizeof bench_cores::g_started, &bench_cores::g_started) != 0)
        return false;
    CPU_ZERO(&bench_cores::g_pair);
    std::vector<int> cores = bench_cores::namedCores();
    if (cores.empty()) {
        // Searches from the highest core down and inserts in front: with cores 0 to 7 allowed, 7
        // and then 6 give 6,7.
        for (int cpu = CPU_SETSIZE - 1; cpu >= 0 && cores.size() < 2; --cpu)
            if (CPU_ISSET(cpu, &bench_cores::g_started))
                cores.insert(cores.begin(), cpu);
        // Only the default choice needs four allowed cores; named cores skip this test.
        if (CPU_COUNT(&bench_cores::g_started) < 4)
            return false;  // two cores of two or three would be the whole machine
    }
    for (const int cpu : cores)
        CPU_SET(cpu, &bench_cores::g_pair);
    bench_cores::g_pinned = CPU_COUNT(&bench_cores::g_pair) > 0 && sched_setaffinity(0, sizeof bench_cores::g_pair, &bench_cores::g_pair) == 0;
    return bench_cores::g_pinned;
}

std::string describe()
{
    if (!bench_cores::g_pinned)
        return "all";
    std::string text;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &bench_cores::g_pair))
            continue;
        text += (text.empty() ? "" : ",") + std::to_string(cpu);
    }
    return text;
}

double loadAverage()
{
    std::ifstream file("/proc/loadavg");
    double first = 0;
    file >> first;
    return first;
}

// The flag is kept from construction, so the destructor undoes only what the constructor did.
// Affinity belongs to a thread, so both must run on the same one.
Unpinned::Unpinned() : m_restore(bench_cores::g_pinned)
{
    if (m_restore)
        sched_setaffinity(0, sizeof bench_cores::g_started, &bench_cores::g_started);
}

Unpinned::~Unpinned()
{
    if (m_restore)
        sched_setaffinity(0, sizeof bench_cores::g_pair, &bench_cores::g_pair);
}

}  // namespace BenchCores
