// Chapter 1 level 2 as one player meets it who does not move, frame by frame on the virtual
// clock and our software drawing: the first 100 frames (the arrival rings, the first
// reinforcements) and the 700 after them (enemies driving, firing and arriving, smoke), each
// frame stepped, drawn and flipped as the level's own loop does it. The same frames every run, so
// two builds compare on the same pictures; the whole-game benchmark (game/game_bench) measures
// the real process.
//
// Level 1 is played too, from where a player's first key has passed its controls hint and its
// tutorial, once back to back and once paced as the game paces it: each frame then starts after
// the rest of its 25 ms asleep. On a shared or virtual machine the processor's caches are mostly
// someone else's after such a sleep, so a paced frame costs up to twice a back-to-back one; that
// is the cost a player's process meets.
//
// Each runs four ways, as the software path can draw: eight pixels at a time (where the
// processor has AVX2) or four, and each frame only where it changed or whole. As shipped, both
// are on (eight_wide:1/changed_parts:1); the others say what each buys.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "battle/events/day_night.h"
#include "battle/level/controls_hint.h"
#include "core/campaign.h"
#include "level_boot.h"
#include "platform/display_internal.h"
#include "platform/random.h"
#include "platform/software_blit.h"

namespace {

// One frame of the level's loop, without its input and pacing.
void PlayFrame(TBenchRun& run) {
  TTestHooks::AdvanceTime(25);
  run.PlayFrameUntilWinTest();
  run.DrawPanel();
  UpdateDayNight();
  FlipBuffers();
}

enum TPacing { BackToBack, Paced };

void BM_LevelPlay(benchmark::State& state, int level, int from, int to, TPacing pacing) {
  BootForLevels();
  UseEightWideBlits(state.range(0) != 0);
  UseRedrawOfChanges(state.range(1) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    TBenchRun run;
    SeedRandom(1);
    gChapter = 1;
    gLevel = level;
    gTwoPlayers = 0;
    gLives = 99;
    gGameOver = 0;
    run.Start();
    if (level == 1) {
      gHintStage = 0;
      gHintAlpha = 0.0f;
      gTutorialFrames = 501;
    }
    for (int frame = 0; frame < from; ++frame) PlayFrame(run);
    state.ResumeTiming();
    for (int frame = from; frame < to; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      PlayFrame(run);
      if (pacing == Paced) {
        state.PauseTiming();
        std::this_thread::sleep_until(start + std::chrono::milliseconds(25));
        state.ResumeTiming();
      }
    }
    state.PauseTiming();
    TLevelRun::Cleanup();
    state.ResumeTiming();
  }
  state.counters["frame_ms"] =
      benchmark::Counter(double(to - from) * double(state.iterations()) / 1000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The four ways of drawing, as the benchmark's arguments.
void EachWayOfDrawing(benchmark::internal::Benchmark* b) {
  b->ArgNames({"eight_wide", "changed_parts"})->ArgsProduct({{1, 0}, {1, 0}})->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_LevelPlay, arrival, 2, 0, 100, BackToBack)->Apply(EachWayOfDrawing)->MinTime(1.0);
BENCHMARK_CAPTURE(BM_LevelPlay, play, 2, 100, 800, BackToBack)->Apply(EachWayOfDrawing)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_LevelPlay, first_level, 1, 100, 800, BackToBack)->Apply(EachWayOfDrawing)->MinTime(2.0);
// 700 frames of 25 ms: one run of 17.5 s each.
BENCHMARK_CAPTURE(BM_LevelPlay, first_level_paced, 1, 100, 800, Paced)->Apply(EachWayOfDrawing)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
