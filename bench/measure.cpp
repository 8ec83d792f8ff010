/*
 * Times work against its floor, and runs work in threads, forked processes or spawned programs.
 * `compare` collects a time for both on each iteration and divides the medians, so a single slow
 * run hardly moves the ratio. The runners return only when their workers have ended, so a time
 * taken around them covers the whole job.
 */
#include "measure.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lumetra {
namespace {

double millisecondsOf(const Work& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty; an even
// count gives the upper of the two middle values.
double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

} // namespace

void compare(benchmark::State& state, const Work& work, const Work& floor, double target) {
    std::vector<double> workTimes, floorTimes;
    for (auto _ : state) {
        workTimes.push_back(millisecondsOf(work));
        floorTimes.push_back(millisecondsOf(floor));
    }
    state.counters["work_ms"] = median(workTimes);
    state.counters["floor_ms"] = median(floorTimes);
    state.counters["ratio"] = median(workTimes) / median(floorTimes);
    state.counters["target"] = target;
}

void runInThreads(int count, const Work& work) {
    // The destructor of each `jthread` joins it, so leaving the function is what waits for them
    // all.
    std::vector<std::jthread> threads;
    while (count-- > 0)
        threads.emplace_back(work);
}

void runInProcesses(int count, const Work& work) {
    while (count-- > 0) {
        if (fork() == 0) {
            work();
            // Leaves without running the static destructors or flushing the stdio buffers that the
            // child inherited from the parent.
            _exit(0);
        }
    }
    // `wait` returns -1 once no child is left, which ends the loop.
    for (int status; wait(&status) > 0;) {
        if (status != 0)
            throw std::runtime_error("a worker failed");
    }
}

double runProgram(std::vector<std::string> arguments) {
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    // The argument array must end in a null pointer. The others point into `arguments`, which
    // outlives the spawn.
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child;
    const int refused = posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    int status;
    rusage usage;
    // When the spawn was refused, the test stops there, before `child` and `status` are read.
    if (refused || wait4(child, &status, 0, &usage) != child || status != 0)
        throw std::runtime_error(arguments[0] + " failed");
    // Linux gives `ru_maxrss` in KiB, so 51,200 becomes 50 MiB.
    return usage.ru_maxrss / 1024.0;
}

} // namespace lumetra
