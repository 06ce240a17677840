#include "battle/events/helicopter.h"

#include <vector>

#include "battle/battle_flags.h"
#include "battle/events/aircraft.h"
#include "battle/events/bonus.h"
#include "battle/events/supply_crate.h"
#include "battle/map/map.h"
#include "battle/map/tile.h"
#include "battle/units/turret.h"
#include "battle/units/unit.h"
#include "core/color_presets.h"
#include "core/display.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "core/sound.h"
#include "platform/graphics.h"
#include "platform/mathdeg.h"
#include "platform/random.h"

std::array<int, 2> gLastBonusCell{};

int THelicopter::Init(int tx, int ty, int bonusKind) {
  frames = 10;
  frameMs = 20;
  voice = CueSfx(u"heli_snd", 0);
  if (voice) ResumeVoice(voice);
  image = CenteredImage(u"Heli");
  targetX = tx;
  targetY = ty;
  kind = bonusKind;
  speed = 5;
  const TEntryPoint entry = OffScreenEntry(4);
  startX = entry.x;
  startY = entry.y;
  x = static_cast<float>(startX);
  y = static_cast<float>(startY);
  heading = TruncInt(ATan2Deg(targetY - startY, targetX - startX));
  startTime = createTime = GameMillisecs();
  flightMs = TruncInt(PointDistance(static_cast<float>(startX), static_cast<float>(startY), static_cast<float>(targetX),
                                    static_cast<float>(targetY)) /
                      static_cast<float>(speed) * 25);
  return 0;
}

int THelicopter::Update() {
  constexpr int W = gScreenWidth, H = gScreenHeight;
  if (PointDistance(x, y, static_cast<float>(startX), static_cast<float>(startY)) > W + H + 200) done = 1;
  if (done == 1) {
    if (voice) StopVoice(voice);
    voice = nullptr;
    return 0;
  }
  const int now = GameMillisecs();
  const bool stopped = gTimeStopActive != 0;
  // Time spent standing in any stop does not count toward the flight, the earlier stops included.
  if (stopped) shift.Apply(createTime, startTime, now, gTimeStopStart);
  if (!stopped && now >= startTime + flightMs) arrived = 1;
  if (arrived == 1 && dropped == 0) {
    SpawnCrate(targetX, targetY, kind, 3000, gColorFire);
    dropped = 1;
  }
  const float cosH = static_cast<float>(CosDeg(heading));
  const float sinH = static_cast<float>(SinDeg(heading));
  if (!stopped) {
    x += cosH * static_cast<float>(speed);
    y += sinH * static_cast<float>(speed);
    if (now > lastFrameTime + frameMs) {
      frame = (frame + 1) % frames;
      lastFrameTime = now;
    }
  }
  DrawCarrier(image, frame, x, y, heading, 5.0f, stopped, {0.6f, 30, 60, 1.2f, 5, 5});
  SetDrawRotation(0);
  return 0;
}

int UpdateHelicopters() { return UpdateObjects<THelicopter>(gCarriers); }

int SpawnHelicopter(int x, int y, int kind) { return SpawnCarrier<THelicopter>(x, y, kind); }

int CallSupplyDrop() {
  if (!gMap) return 0;
  // Any cell where a crate may land, not under a gun, and in neither the row nor the column of
  // the last drop. A uniform pick among them is what drawing until one fits would give, and
  // a map without such a cell simply has no drop.
  std::vector<std::array<int, 2>> cells;
  for (int i = 0; i < gMap->columns; ++i) {
    for (int j = 0; j < gMap->rows; ++j) {
      const TTile* tile = gMap->TileAt(i, j);
      if (!tile || tile->kind <= 5 || i == gLastBonusCell[0] || j == gLastBonusCell[1]) continue;
      bool gun = false;
      for (const auto& unit : gUnits)
        if (dynamic_cast<const TTurret*>(unit.get()) && unit->x / 48.0f - 1.0f == i && unit->y / 48.0f - 1.0f == j)
          gun = true;
      if (!gun) cells.push_back({i, j});
    }
  }
  if (cells.empty()) return 0;
  const auto [i, j] = cells[static_cast<size_t>(RandomInt(0, static_cast<int>(cells.size()) - 1))];
  gLastBonusCell = {i, j};
  // Kinds whose crates have not all landed yet; the same pick as drawing kinds until one has.
  std::vector<int> kinds;
  for (int k = 1; k <= 9; ++k)
    if (*SupplyKind(k)->dropCount < *SupplyKind(k)->dropCap) kinds.push_back(k);
  if (kinds.empty()) return 0;
  return SpawnHelicopter(48 * i, 48 * j,
                         kinds[static_cast<size_t>(RandomInt(0, static_cast<int>(kinds.size()) - 1))]);
}
