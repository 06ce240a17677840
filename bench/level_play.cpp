// Chapter 1 level 2 as one player meets it who does not move, frame by frame on the virtual
// clock and our software drawing: the first 100 frames (the arrival rings, the first
// reinforcements) and the 700 after them (enemies driving, firing and arriving, smoke), each
// frame stepped, drawn and flipped as the level's own loop does it. The same frames every run, so
// two builds compare on the same pictures; the whole-game benchmark (game/game_bench) measures
// the real process. (Level 1 holds its enemies back until its tutorial has been seen.)
#include <benchmark/benchmark.h>

#include "battle/events/day_night.h"
#include "core/campaign.h"
#include "level_boot.h"
#include "platform/random.h"

namespace {

// One frame of the level's loop, without its input and pacing.
void PlayFrame(TBenchRun& run) {
  TTestHooks::AdvanceTime(25);
  run.PlayFrameUntilWinTest();
  run.DrawPanel();
  UpdateDayNight();
  FlipBuffers();
}

void BM_LevelPlay(benchmark::State& state, int from, int to) {
  BootForLevels();
  for (auto _ : state) {
    state.PauseTiming();
    TBenchRun run;
    SeedRandom(1);
    gChapter = 1;
    gLevel = 2;
    gTwoPlayers = 0;
    gLives = 99;
    gGameOver = 0;
    run.Start();
    for (int frame = 0; frame < from; ++frame) PlayFrame(run);
    state.ResumeTiming();
    for (int frame = from; frame < to; ++frame) PlayFrame(run);
    state.PauseTiming();
    TLevelRun::Cleanup();
    state.ResumeTiming();
  }
  state.counters["frame_ms"] =
      benchmark::Counter(double(to - from) * double(state.iterations()) / 1000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(BM_LevelPlay, arrival, 0, 100)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_LevelPlay, play, 100, 800)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
