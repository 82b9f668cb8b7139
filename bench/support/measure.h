// Measurements that report a figure next to the most that it may be.
#pragma once

#include <benchmark/benchmark.h>
#include <functional>

using Work = std::function<void()>;

double SecondsOf(const Work& work);

// Runs both in turn and compares their best times, in the counters "ratio", "at_most" and "yardstick_ms".
void MeasureRatio(benchmark::State& state, double atMost, const Work& work, const Work& yardstick);

// Reports the figure in the counter `name`, and labels the line when it is over the limit.
void ReportFigure(benchmark::State& state, const char* name, double figure, double atMost);

// What the process has allocated and not yet freed, the key blocks that it has mapped included.
double HeapBytes();

// Ends the program: a time means nothing when the work was not done.
void Require(bool condition, const char* what);

// Registers a benchmark that takes too long for the usual many iterations.
#define SLOW_BENCHMARK(function) BENCHMARK(function)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond)
// The same for one that takes a minute: twice, for the better time on a busy machine.
#define LONG_BENCHMARK(function) BENCHMARK(function)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond)
