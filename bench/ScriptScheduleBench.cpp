// Scheduling a run script's `at` lines: n log n, so a script of a million lines starts at once.
#include "game/app/RunScript.h"
#include "game/app/ScriptSchedule.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
std::string ManyAtLines(int count)
{
    std::string script;
    for (int i = 0; i < count; ++i)
        script += "at " + std::to_string(i % 1000) + "." + std::to_string(i % 7) + " press space\n";
    return script;
}

void BM_ScheduleAndTakeEveryAtLine(benchmark::State& state)
{
    const game::RunScriptResult parsed = game::ParseRunScript(ManyAtLines(static_cast<int>(state.range(0))));
    for (auto _ : state)
    {
        game::ScriptSchedule schedule;
        for (const game::ScriptLine& line : parsed.lines)
            schedule.Add(line.seconds, line.action);
        int taken = 0;
        while (schedule.TakeDue(1e9))
            ++taken;
        benchmark::DoNotOptimize(taken);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ScheduleAndTakeEveryAtLine)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Complexity(benchmark::oNLogN);

void BM_ParseAtLines(benchmark::State& state)
{
    const std::string script = ManyAtLines(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(game::ParseRunScript(script));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseAtLines)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
} // namespace
