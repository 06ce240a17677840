#include "battle/events/infantry.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "battle/battle_flags.h"
#include "battle/effects/blast_ring.h"
#include "battle/effects/effect.h"
#include "battle/effects/spawn.h"
#include "battle/map/map.h"
#include "battle/map/tile.h"
#include "battle/units/player_tank.h"
#include "battle/units/turret.h"
#include "battle/units/unit.h"
#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "core/sound.h"
#include "platform/graphics.h"
#include "platform/random.h"

TList<TMan> gInfantry;
int gLastScreamTime = 0;

namespace {

// The four neighbours in the order they are tried: west, east, north, south.
struct TNeighbour {
  int dx, dy, rotation;
};
constexpr std::array<TNeighbour, 4> kNeighbours{{{-48, 0, -90}, {48, 0, 90}, {0, -48, 0}, {0, 48, 180}}};

int Sign(int v) { return (v > 0) - (v < 0); }

bool Passable(int px, int py) {
  // Pixel positions left of or above the map divide toward zero; the map refuses them anyway.
  if (px < 0 || py < 0 || !gMap) return false;
  return gMap->IsPassableAt(px / 48 + 1, py / 48 + 1) == 1;
}

}  // namespace

int TMan::Init(int px, int py) {
  x = targetX = px;
  y = targetY = py;
  image = gResourceCache ? gResourceCache->GetImage(u"man") : TImagePtr();
  offsetX = RandomInt(16, 32);
  offsetY = RandomInt(16, 32);
  rotation = 0;
  frames = 9;
  frameMs = 150;
  gLastScreamTime = GameMillisecs();
  return 0;
}

void TMan::ChooseTarget(const TUnit* nearest, float distance) {
  if (nearest && distance < 150) {
    const bool player = nearest == gPlayer1.get() || nearest == gPlayer2.get();
    const int now = GameMillisecs();
    if (player && now > gLastScreamTime + gScreamSpacing && RandomInt(0, 3) == 0) {
      static const Text kScreams[] = {u"scream1", u"scream2", u"scream3"};
      PlaySfx(kScreams[RandomInt(1, 3) - 1], 0);
      gLastScreamTime = now;
    }
    float best = distance;
    for (const TNeighbour& n : kNeighbours) {
      const int nx = x + n.dx, ny = y + n.dy;
      if (!Passable(nx, ny)) continue;
      const float away = PointDistance(static_cast<float>(nx + offsetX), static_cast<float>(ny + offsetY),
                                       nearest->x - 24, nearest->y - 24);
      if (away > best) {
        targetX = nx;
        targetY = ny;
        best = away;
        rotation = n.rotation;
      }
    }
  } else {
    const TNeighbour& n = kNeighbours[static_cast<size_t>(RandomInt(1, 4) - 1)];
    if (Passable(x + n.dx, y + n.dy)) {
      targetX = x + n.dx;
      targetY = y + n.dy;
      rotation = n.rotation;
    } else {
      targetX = x;
      targetY = y;
      if (RandomInt(1, 100) == 1) rotation = RandomInt(0, 359);
    }
  }
  stepX = Sign(targetX - x);
  stepY = Sign(targetY - y);
}

int TMan::Update() {
  // Keeps this man alive through his own removal below.
  std::shared_ptr<TMan> self;
  if (TListNode<TMan>* node = gInfantry.FindNode(this)) self = node->value;

  const float cx = static_cast<float>(x + offsetX), cy = static_cast<float>(y + offsetY);
  TUnit* nearest = nullptr;
  float distance = 1500.0f;
  for (const auto& unit : gUnits) {
    const float d = PointDistance(cx, cy, unit->x - 24, unit->y - 24);
    if (d < distance) {
      distance = d;
      nearest = unit.get();
    }
  }
  if (nearest && distance <= 20) {
    dead = 1;
    nearest->score += 1;
    nearest->darkTracks += 3;
  }
  if (dead == 1) {
    // The turn first, then the size.
    const int rotation = RandomInt(0, 359);
    const float scale = static_cast<float>(RandomReal(0.85, 1.4));
    SpawnNamedDecal(x + offsetX, y + offsetY, u"blood", static_cast<int>(150000 * gEffectsDensity), rotation, scale);
    // The debris flies ahead of the crushing unit; a man killed far from any unit (a blast)
    // throws it straight up.
    const double f = nearest ? nearest->facing * M_PI / 180.0 : 0.0;
    SpawnFreeRedDebris(static_cast<int>(x + offsetX + 10 * std::sin(f)),
                       static_cast<int>(y + offsetY - 10 * std::cos(f)));
  }
  if (gTimeStopActive == 0) {
    if (targetX == x && targetY == y) ChooseTarget(nearest, distance);
    if (targetX != x || targetY != y) {
      x += stepX;
      y += stepY;
    }
    const int now = GameMillisecs();
    if (now > lastFrameTime + frameMs) {
      frame = frames > 0 ? (frame + 1) % frames : 0;
      lastFrameTime = now;
    }
  }
  Draw();
  if (dead == 1) {
    Remove();
    PlaySfx(u"chvak", 0);
  }
  return 0;
}

int TMan::Draw() {
  SetBlendMode(BlendAlpha);
  SetDrawRotation(static_cast<float>(rotation));
  if (gColorShadow) gColorShadow->Apply();
  SetDrawAlpha(0.35f);
  DrawImageFrame(image, static_cast<float>(x + offsetX + 5), static_cast<float>(y + offsetY + 5), frame);
  if (gColorAmbient) gColorAmbient->Apply();
  SetDrawAlpha(1.0f);
  DrawImageFrame(image, static_cast<float>(x + offsetX), static_cast<float>(y + offsetY), frame);
  SetDrawRotation(0.0f);
  return 0;
}

int TMan::Remove() {
  ListRemoveValue(gInfantry, this);
  return 0;
}

int AddMan(int x, int y) {
  auto man = std::make_shared<TMan>();
  man->Init(x, y);
  ListAppend(gInfantry, man);
  return 0;
}

int ScatterInfantry() {
  if (gInfantryOnMap != 1 || !gMap) return 0;
  // The open cells without a gun, drawn from uniformly: the same men as drawing cells until
  // one fits, and a map without such a cell simply has no men.
  std::vector<std::array<int, 2>> cells;
  for (int i = 0; i < gMap->columns; ++i) {
    for (int j = 0; j < gMap->rows; ++j) {
      const TTile* tile = gMap->TileAt(i, j);
      if (!tile || tile->kind <= 5) continue;
      bool gun = false;
      for (const auto& unit : gUnits)
        if (dynamic_cast<const TTurret*>(unit.get()) && unit->x / 48 - 1 == static_cast<float>(i) &&
            unit->y / 48 - 1 == static_cast<float>(j))
          gun = true;
      if (!gun) cells.push_back({i, j});
    }
  }
  if (cells.empty()) return 0;
  for (int k = 0; k < 40; ++k) {
    const auto [i, j] = cells[static_cast<size_t>(RandomInt(0, static_cast<int>(cells.size()) - 1))];
    AddMan(48 * i, 48 * j);
  }
  return 0;
}

int UpdateInfantry() {
  for (const auto& man : gInfantry) man->Update();
  return 0;
}

// Each blast ring kills the man nearest to its point when he is within 40 pixels. Two rings at
// one point take the same man: one already dead is left as he is (he bleeds only once), and
// the ring takes nobody else this frame.
int BlastInfantry() {
  for (const TEffectPtr& effect : gEffects) {
    if (effect->kind != TEffectKind::BlastRing) continue;
    const auto& ring = static_cast<const TBlastRing&>(*effect);
    TMan* nearest = nullptr;
    float best = 9999;
    for (const auto& man : gInfantry) {
      const float d = PointDistance(ring.x, ring.y, static_cast<float>(man->x + man->offsetX),
                                    static_cast<float>(man->y + man->offsetY));
      if (d < best) {
        best = d;
        nearest = man.get();
      }
    }
    if (!nearest || best >= 40 || nearest->dead == 1) continue;
    nearest->dead = 1;
    if (gTimeStopActive == 0) SpawnBloodBurst(nearest->x + nearest->offsetX, nearest->y + nearest->offsetY);
  }
  return 0;
}
