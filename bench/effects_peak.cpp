// The effect passes and their drawing at a peak on SDL's software renderer at 1024x768:
// 20 shells in flight, 8 tanks destroyed within two seconds, then a nuke. Each measured
// frame is one of the ten frames (250 ms) right after the nuke lands. Then the track marks
// of the ground pass on their own.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "battle/effects/decal.h"
#include "battle/effects/effect.h"
#include "battle/effects/spawn.h"
#include "battle/effects/track_mark.h"
#include "battle/level/level_frame.h"
#include "battle/level/level_run.h"
#include "battle/map/map.h"
#include "battle/map/tile.h"
#include "battle/units/bullet.h"
#include "battle/units/unit.h"
#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "core/sound.h"
#include "platform/graphics.h"
#include "platform/mathdeg.h"
#include "platform/random.h"
#include "platform/test_hooks.h"

namespace {

class TReadyEntry : public TCacheEntry {};

// A soft round sprite (or strip) of the size, as the effect art is.
void AddImage(const char16_t* name, int w, int h, int frames = 1) {
  auto entry = std::make_shared<TReadyEntry>();
  entry->image = CreateBlankImage(w, h, frames, ImageFiltered);
  for (int f = 0; f < frames; ++f) {
    TPixmapPtr p = LockImagePixels(entry->image, f, true, true);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double d = std::hypot((x - w / 2.0) / (w / 2.0), (y - h / 2.0) / (h / 2.0));
        uint8_t* px = p->PixelAddress(x, y);
        px[0] = 240, px[1] = 200, px[2] = 160, px[3] = uint8_t(d < 1 ? 255 * (1 - d) : 0);
      }
    UnlockImagePixels(entry->image, f);
  }
  gResourceCache->Register(u"bench", name, entry, u"Game");
}

void SetUpOnce() {
  static bool done = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    TTestHooks::UseVirtualClock(true);
    if (!OpenGraphics(1024, 768, 0, 75, 2)) std::abort();
    CreateColorPresets();
    gResourceCache = std::make_shared<TResourceCache>();
    AddImage(u"Smoke", 64, 64);
    AddImage(u"Particle32", 32, 32, 11);
    AddImage(u"Oskolok", 16, 16, 11);
    AddImage(u"Explosion", 64, 64, 26);
    AddImage(u"Explosion3", 64, 64, 11);
    AddImage(u"Circ", 64, 64);
    AddImage(u"Circ2", 128, 128);
    AddImage(u"Shadow", 128, 128);
    AddImage(u"Iskra", 16, 16, 19);
    AddImage(u"bullet", 24, 24, 5);
    AddImage(u"voronka", 64, 64);
    AddImage(u"voronka2", 64, 64);
    AddImage(u"Track", 48, 48);
    return true;
  }();
  (void)done;
}

// What a tank's destruction spawns.
void DestroyTankAt(float x, float y) {
  SpawnDebrisBurst(TruncInt(x), TruncInt(y));
  SpawnBlast(x, y, 0.1f, 700, 30, 10, gColorFire, 1, 0, 1, 0, nullptr, 1);
  SpawnBlast(x, y, 0.02f, 1100, 50, 7, gColorFire, 0, 1, 1, 0, nullptr, 1);
  SpawnExplosion(x, y, 4, 3.0f, 0, gColorWhite, 2);
  SpawnExplosion(x, y, 4, 3.0f, 0, gColorWhite, 1);
  SpawnScreenShake(7, 500);
  SpawnNamedDecal(TruncInt(x), TruncInt(y), RandomInt(0, 1) ? u"voronka2" : u"voronka", 180000, RandomInt(0, 43), 1);
}

// Keeps 20 shells flying across the field.
void KeepShellsFlying(TUnit& owner) {
  while (gBullets.Count() < 20) {
    const int across = RandomInt(0, 1);
    const int lane = RandomInt(1, 14) * 48 + 24;
    if (across) SpawnBullet(RandomInt(0, 1) ? 10 : 900, lane, RandomInt(0, 1) ? 10 : -10, 0, 0.16f, gColorWhite,
                            &owner, 1);
    else SpawnBullet(lane, RandomInt(0, 1) ? 10 : 760, 0, RandomInt(0, 1) ? 10 : -10, 0.16f, gColorWhite, &owner, 1);
  }
}

void Frame(TUnit& shooter) {
  TTestHooks::AdvanceTime(25);
  ClearScreen();
  UpdateDecals();
  KeepShellsFlying(shooter);
  UpdateEffects(gLevelEffectPasses);
  // Reading a pixel makes the renderer carry out every queued draw.
  int r, g, b;
  TTestHooks::ReadPixel(0, 0, r, g, b);
}

// Two seconds of the battle up to the nuke's landing.
void BuildPeak(const std::shared_ptr<TUnit>& shooter) {
  TLevelRun::Cleanup();
  SeedRandom(12345);
  gEffectsDensity = 1.0f;
  // Dust as the second tile set colours it.
  gColorGroundDust->SetTo(230, 200, 150, 0.0f);
  gColorGroundDust->SetFrom(192, 166, 126, 0.35f);
  gColorGroundDust->useAlpha = 1;
  gMap = std::make_shared<TMap>();
  gMap->columns = 19;
  gMap->rows = 16;
  for (int i = 0; i < 19; ++i)
    for (int j = 0; j < 16; ++j) gMap->tiles[i][j] = NewTileOfKind(gKindGround);
  GameMillisecs();
  for (int frame = 0; frame < 80; ++frame) {
    if (frame % 10 == 0) DestroyTankAt(static_cast<float>(RandomInt(1, 18) * 48), static_cast<float>(RandomInt(1, 15) * 48));
    Frame(*shooter);
  }
  SpawnNukeBlast(456, 384, 0.2f, 2000);
  SpawnBombDebris(456, 384);
}

void BM_EffectsPeakFrame(benchmark::State& state) {
  SetUpOnce();
  auto shooter = std::make_shared<TUnit>();
  int frame = 0;
  size_t effects = 0;
  for (auto _ : state) {
    if (frame % 10 == 0) {
      state.PauseTiming();
      BuildPeak(shooter);
      effects = gEffects.Count();
      state.ResumeTiming();
    }
    Frame(*shooter);
    ++frame;
  }
  state.counters["effects"] = static_cast<double>(effects);
  TLevelRun::Cleanup();
}
BENCHMARK(BM_EffectsPeakFrame)->Iterations(100)->Unit(benchmark::kMillisecond);

// The ground pass of 400 track marks: a dozen tanks driving for ten seconds.
void BM_TrackMarks(benchmark::State& state) {
  SetUpOnce();
  TLevelRun::Cleanup();
  SeedRandom(12345);
  gEffectsDensity = 1.0f;
  auto tank = std::make_shared<TUnit>();
  for (int i = 0; i < 400; ++i) {
    tank->x = static_cast<float>(RandomInt(1, 19) * 48);
    tank->y = static_cast<float>(RandomInt(1, 16) * 48);
    tank->facing = static_cast<float>(90 * RandomInt(0, 3));
    SpawnTrackMark(*tank, 10000);
  }
  for (auto _ : state) {
    ClearScreen();
    UpdateTrackMarks();
    int r, g, b;
    TTestHooks::ReadPixel(0, 0, r, g, b);
  }
  TLevelRun::Cleanup();
}
BENCHMARK(BM_TrackMarks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
