/*
 * Times work on a steady clock and sets the resulting figures against limits. MeasureRatio runs
 * yardstick and work alternately, so both meet similar conditions, and passes the quotient of
 * their lowest times to ReportFigure. A figure over its limit just labels the line, while a failed
 * Require throws.
 */
#include "support/measure.h"

#include "platform/provider/rows/block_array.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <malloc.h>
#include <stdexcept>

double SecondsOf(const Work& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void MeasureRatio(benchmark::State& state, double atMost, const Work& work, const Work& yardstick)
{
    double best = std::numeric_limits<double>::max();
    double bestYardstick = best;
    while (state.KeepRunning()) {
        bestYardstick = std::min(bestYardstick, SecondsOf(yardstick));
        const double seconds = SecondsOf(work);
        best = std::min(best, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["yardstick_ms"] = 1000 * bestYardstick;
    ReportFigure(state, "ratio", best / bestYardstick, atMost);
}

void ReportFigure(benchmark::State& state, const char* name, double figure, double atMost)
{
    state.counters[name] = figure;
    state.counters["at_most"] = atMost;
    if (figure > atMost)
        state.SetLabel("OVER THE LIMIT");
}

double HeapBytes()
{
    const auto heap = mallinfo2();
    // The allocator counts large blocks that it maps separately from those in its arenas, so both
    // are added, and then the blocks that the program maps itself.
    return static_cast<double>(heap.uordblks + heap.hblkhd + MappedBlockBytes());
}

void Require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}
