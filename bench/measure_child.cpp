// orbadesk_measure_child <program> [arguments...]: runs the program with the environment it was
// given (its output thrown away), waits for its end and prints one line to its own output:
//   <wall ns> <CPU µs, user + system, every thread> <peak resident set KiB> <exit status, or -signal>
// The start-up bench measures each start through it. A process started straight from the bench
// would count the bench's own peak as its own (Linux carries the peak of the process image an
// exec replaces, which a spawn from a large process is), so the program is started from this
// small one, whose image is all it can inherit.
#include <cerrno>
#include <cstdio>
#include <ctime>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
namespace measure_child {

long long nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

long long micros(const timeval& t)
{
    return static_cast<long long>(t.tv_sec) * 1000000LL + t.tv_usec;
}

}  // namespace measure_child
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: orbadesk_measure_child <program> [arguments...]\n");
        return 2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const long long start = measure_child::nowNs();
    const int spawned = posix_spawn(&pid, argv[1], &actions, nullptr, argv + 1, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[1]);
        return 2;
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const long long wall = measure_child::nowNs() - start;
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    std::printf("%lld %lld %ld %d\n", wall, measure_child::micros(usage.ru_utime) + measure_child::micros(usage.ru_stime), usage.ru_maxrss, code);
    return 0;
}
