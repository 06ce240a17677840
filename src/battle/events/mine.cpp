#include "battle/events/mine.h"

#include "battle/effects/glow.h"
#include "battle/effects/spawn.h"
#include "battle/map/map.h"
#include "battle/map/tile.h"
#include "battle/units/enemy_tank.h"
#include "battle/units/turret.h"
#include "battle/units/unit.h"
#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "core/sound.h"
#include "platform/graphics.h"
#include "platform/random.h"

TList<TMine> gMines;

namespace {

constexpr int kMineDamage = 40;
// Random draws per mine before it is given up: a map with hardly any open cell still ends
// the search (one open cell in 19 x 16 is missed about once in ten million).
constexpr int kDrawsPerCell = 16;

bool GunOn(int i, int j) {
  for (const auto& unit : gUnits) {
    if (!dynamic_cast<TTurret*>(unit.get())) continue;
    if (unit->x / 48.0f - 1.0f == static_cast<float>(i) && unit->y / 48.0f - 1.0f == static_cast<float>(j)) return true;
  }
  return false;
}

bool MineAt(int x, int y) {
  for (const auto& mine : gMines)
    if (mine->x == x && mine->y == y) return true;
  return false;
}

// A random open cell free of guns, or false when the draws ran out.
bool DrawOpenCell(int& i, int& j) {
  const int draws = kDrawsPerCell * gMap->columns * gMap->rows;
  for (int n = 0; n < draws; ++n) {
    i = RandomInt(0, gMap->columns - 1);
    j = RandomInt(0, gMap->rows - 1);
    const TTile* cell = gMap->TileAt(i, j);
    if (cell && cell->kind > gKindHedgehog && !GunOn(i, j)) return true;
  }
  return false;
}

}  // namespace

TMine::TMine() : glow(std::make_shared<TGlow>()) {}

int TMine::Init(int px, int py, int hurt) {
  image = gResourceCache->GetImage(u"mine");
  if (image) CenterImageAnchor(image);
  frames = 7;
  frameMs = 80;
  x = px;
  y = py;
  damage = hurt;
  glow->Place(x + 24, y + 24, gColorGlowEnemy, 1.0f);
  return 0;
}

int TMine::Update() {
  // The blinking goes on during a time stop.
  const int now = GameMillisecs();
  if (now > lastFrameTime + frameMs) {
    ++frame;
    if (frame >= frames) frame = 0;
    lastFrameTime = now;
  }
  glow->Draw(0.4f);

  const float cx = static_cast<float>(x + 24);
  const float cy = static_cast<float>(y + 24);
  SetBlendMode(BlendAlpha);
  gColorShadow->Apply();
  SetDrawAlpha(0.4f);
  DrawImageFrame(image, cx + 3.0f, cy + 3.0f, frame);
  gColorAmbient->Apply();
  SetDrawAlpha(1);
  SetDrawScale(1, 1);
  DrawImageFrame(image, cx, cy, frame);

  // Only enemy tanks set it off, frozen or not; every one in reach this frame is hit.
  for (const auto& unit : gUnits) {
    auto* tank = dynamic_cast<TEnemyTank*>(unit.get());
    if (!tank || PointDistance(tank->x - 24.0f, tank->y - 24.0f, cx, cy) >= 24.0f) continue;
    tank->Hit(damage);
    exploded = 1;
  }
  return 0;
}

int SpawnMine(int x, int y, int damage) {
  auto mine = std::make_shared<TMine>();
  mine->Init(x, y, damage);
  ListAppend(gMines, mine);
  return 0;
}

int UpdateMines() {
  for (const auto& mine : gMines) {
    mine->Update();
    if (mine->exploded != 1) continue;
    mine->glow = nullptr;
    ListRemoveValue(gMines, mine.get());
  }
  return 0;
}

int LayMines(int count) {
  for (int n = 0; gMap && n < count; ++n) {
    int i = 0, j = 0;
    if (!DrawOpenCell(i, j) || MineAt(48 * i, 48 * j)) continue;
    SpawnMine(48 * i, 48 * j, kMineDamage);
    SpawnSparkBurst(static_cast<float>(48 * i + 24), static_cast<float>(48 * j + 24), 1.0f, 900, 30, 10.0f, gColorMine,
                    1, 0, 0, 1, nullptr, 0);
  }
  PlaySfx(u"d-fence", 0);
  return 0;
}
