// One piece of work measured against its floor.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace lumetra {

using Work = std::function<void()>;

/// Runs the two in turns, so that both meet the same machine, and reports their median times and the ratio.
void compare(benchmark::State& state, const Work& work, const Work& floor, double target);

/// Each does the work that many times at once, and waits for all.
void runInThreads(int count, const Work& work);
void runInProcesses(int count, const Work& work);

/// Runs a program to its end with its output thrown away, and returns its peak memory in MiB.
double runProgram(std::vector<std::string> arguments);

} // namespace lumetra
