/*
 * Chooses, once per update, where an enemy tank heads and when it fires, then leaves the movement
 * to TUnit::Update. Targets are scored by distance over a weight, the lowest score becomes the
 * goal, and gPathFinder turns that goal into waypoints whose first step goes out as a Command. A
 * random roll, a full quota or a failed search sends the tank wandering instead. The attacker
 * counts are shared: a tank adds itself on choosing, so one updated later in the same frame may
 * find that target closed.
 */
#include "battle/units/enemy_tank.h"

#include <vector>

#include "battle/battle_flags.h"
#include "battle/effects/smoke.h"
#include "battle/events/helicopter.h"
#include "battle/map/map.h"
#include "battle/map/tile.h"
#include "battle/units/path_finder.h"
#include "battle/units/player_tank.h"
#include "battle/units/speech_bubble.h"
#include "battle/units/turret.h"
#include "core/campaign.h"
#include "core/color_presets.h"
#include "core/game_clock.h"
#include "core/main_menu_state.h"
#include "core/menu_widgets.h"
#include "core/resource_cache.h"
#include "core/speech.h"
#include "platform/bank.h"
#include "platform/graphics.h"
#include "platform/mathdeg.h"
#include "platform/random.h"

int gEnemiesActive = 0;
int gAttackCapP1 = 0, gAttackCapP2 = 0, gAttackCapGuns = 0, gAttackCapRadar = 0;
int gAttackersP1 = 0, gAttackersP2 = 0, gAttackersRadar = 0, gAttackersGuns = 0;

namespace {

// What a tank chose to attack this frame.
enum : int { kNoTarget = 0, kPlayer1 = 1, kPlayer2 = 2, kRadar = 3, kGun = 4, kPlayersTaken = 5 };
// Phrase categories.
enum : int { kTalkStupid = 1, kTalkPlayer = 4, kTalkRadar = 5, kTalkCamping = 8 };
// Tries for a random cell before the tank makes do with what it has.
constexpr int kCellDraws = 200;

// Divisors of the distance per kind 1, 2, 3: guns, players, radar.
constexpr float kWeights[3][3] = {{2.0f, 5.0f, 3.0f}, {1.0f, 2.0f, 5.0f}, {2.0f, 2.0f, 3.0f}};

// The float cell a unit stands on, for distances.
float CellX(const TUnit& unit) { return unit.x / 48.0f - 1.0f; }
float CellY(const TUnit& unit) { return unit.y / 48.0f - 1.0f; }

// Each radar cell takes four bytes, a 16-bit column and then a 16-bit row, so 12 bytes mean 3
// cells. Without a map the count is 0, which keeps the loops from reaching RadarCell, where gMap
// is dereferenced.
int RadarCellCount() { return gMap ? static_cast<int>(BufferSize(gMap->radarCells) / 4) : 0; }
std::array<int, 2> RadarCell(int k) {
  return {PeekU16(gMap->radarCells, 4 * k), PeekU16(gMap->radarCells, 4 * k + 2)};
}

bool TalkOn() { return gMainMenu && gMainMenu->talkBox && gMainMenu->talkBox->checked == 1; }

// Move order for a heading: up, right, down, left.
int KeyFor(int direction) {
  switch (direction) {
    case 90: return 39;
    case 180: return 40;
    case 270: return 37;
    default: return 38;
  }
}

// A random wander heading, in the order down, right, left, up.
int RandomHeading() {
  constexpr int kHeadings[4] = {180, 90, 270, 0};
  return kHeadings[RandomInt(1, 4) - 1];
}

// A roll of 0 lets a tank lapse into wandering in Update. Difficulty 1 gives it one time in three,
// 2 one in 51, 3 one in 181, and 4 never, because its range starts at 1.
int Dice(int difficulty) {
  switch (difficulty) {
    case 1: return RandomInt(0, 2);
    case 2: return RandomInt(0, 50);
    case 3: return RandomInt(0, 180);
    case 4: return RandomInt(1, 900);
    default: return 0;
  }
}

int CellCost(int i, int j) {
  const TTile* tile = gMap->TileAt(i, j);
  return tile ? tile->cost : gBlockedCost;
}

// A random cell away from idling players: cheap or far from the one idler, or cheap and
// clear of both when both idle. After the bounded draws the last cell drawn stands.
std::array<int, 2> CellAwayFromIdlers(std::array<int, 2> cell) {
  const TPlayerTank* p1 = gPlayer1 && gPlayer1->idle ? gPlayer1.get() : nullptr;
  const TPlayerTank* p2 = gPlayer2 && gPlayer2->idle ? gPlayer2.get() : nullptr;
  if (!p1 && !p2) return cell;
  // The cell is captured by reference, so each call measures from the latest draw.
  auto distance = [&cell](const TPlayerTank* p) {
    return p ? PointDistance(static_cast<float>(cell[0]), static_cast<float>(cell[1]), CellX(*p), CellY(*p))
             : 9999.0f;
  };
  // The cell passed in is tested first. With one idler it passes at a cost of 150 or less, or from
  // 10 cells away whatever the cost; with two it needs a cost under 150 and more than 7 cells to
  // both.
  for (int draw = 0; draw < kCellDraws; ++draw) {
    const int cost = CellCost(cell[0], cell[1]);
    if (p1 && p2 ? cost < 150 && distance(p1) > 7.0f && distance(p2) > 7.0f
                 : cost <= 150 || distance(p1 ? p1 : p2) >= 10.0f)
      break;
    const int i = RandomInt(0, gMap->columns - 1);
    cell = {i, RandomInt(0, gMap->rows - 1)};
  }
  return cell;
}

}  // namespace

TEnemyTank::TEnemyTank() {
  side = gSideEnemy;
  if (gResourceCache) circleImage = gResourceCache->GetImage(u"Circle");
  if (circleImage) CenterImageAnchor(circleImage);
}

// Guns are measured first and best carries over, so a radar cell wins only when strictly nearer: a
// gun at 3 cells and a radar cell at 2 answer 2, both at 3 answer 1. Radar cells count only while
// they are open to attack.
int TEnemyTank::Camping(const TPlayerTank* player) {
  if (!player || player->idle == 0) return 0;
  const float px = static_cast<float>(TruncInt(player->x / 48.0f) - 1);
  const float py = static_cast<float>(TruncInt(player->y / 48.0f) - 1);
  float best = 9999.0f;
  int answer = 0;
  for (const auto& unit : gUnits) {
    if (unit->side != gSideGun) continue;
    const float d = PointDistance(CellX(*unit), CellY(*unit), px, py);
    if (d < best && d < 5.0f) best = d, answer = 1;
  }
  if (gAttackersRadar < gAttackCapRadar && gBaseFortified == 0) {
    for (int k = 0; k < RadarCellCount(); ++k) {
      const auto [i, j] = RadarCell(k);
      const float d = PointDistance(static_cast<float>(i), static_cast<float>(j), px, py);
      if (d < best && d < 5.0f) best = d, answer = 2;
    }
  }
  return answer;
}

int TEnemyTank::Player1Camping() { return Camping(gPlayer1.get()); }
int TEnemyTank::Player2Camping() { return Camping(gPlayer2.get()); }

// FindPath sets pathIndex back to 0 and leaves the start cell out of the path, so the first call
// after a search loads pair 0, a neighbour of the tank's cell. From then on the waypoint is pair
// pathIndex - 1, and it advances only when the tank stands on it.
int TEnemyTank::FollowPath() {
  if (pathIndex >= pathCount) return 0;
  auto pair = [this](int k) {
    waypointX = PeekU16(path, 4 * k);
    waypointY = PeekU16(path, 4 * k + 2);
  };
  if (pathIndex == 0) {
    pathIndex = 1;
    pair(0);
  }
  if (TruncInt(x / 48.0f) - 1 == waypointX && TruncInt(y / 48.0f) - 1 == waypointY && pathIndex < pathCount) {
    ++pathIndex;
    pair(pathIndex - 1);
  }
  return 0;
}

void TEnemyTank::Wander(int now) {
  // activityTime is not renewed here, so a tank stuck for over a second draws a turn or none again
  // on each update until it moves or turns. Adding 360 keeps the remainder from going negative: 0
  // - 90 + 360 gives 270.
  if (now - activityTime > 1000) {
    wanderDirection = (wanderDirection + 90 * SignInt(RandomInt(-1, 1)) + 360) % 360;
  }
  Command(KeyFor(wanderDirection));
}

// A real target replaces the goal at once, but a random cell must wait six seconds, so the tank
// can travel toward it instead of changing course each frame.
void TEnemyTank::TakeGoal(int type, const std::array<int, 2>& cell, int now) {
  if (type == kNoTarget) {
    if (now <= retargetTime + 6000) return;
    retargetTime = now;
  }
  goalX = static_cast<float>(cell[0]);
  goalY = static_cast<float>(cell[1]);
}

int TEnemyTank::Update() {
  // Keeps the tank alive through its own removal from gUnits.
  const std::shared_ptr<TUnit> self = SharedUnit();

  // Run over by a player: destroyed and counted like any kill; nothing more of this update.
  const TPlayerTank* crusher = gPlayer1 ? gPlayer1.get() : gPlayer2.get();
  if (crusher && crusher->x == x && crusher->y == y) {
    Hit(100);
    if (hp <= 0) return 0;
  }

  if (gTimeStopActive != 1 && frozen == 0) {
    const int now = GameMillisecs();
    gPathFinder->Reset();
    // Copies the current tile costs into the shared grid; without this the search would plan on
    // those of an earlier call.
    gPathFinder->InitNodes();
    difficulty = gDifficulty;
    const int cx = TruncInt(x / 48.0f) - 1;
    const int cy = TruncInt(y / 48.0f) - 1;
    pathFromX = static_cast<float>(cx);
    pathFromY = static_cast<float>(cy);

    float best = 9999.0f;
    int type = kNoTarget;
    std::array<int, 2> cell{0, 0};
    int category = 0;

    const float* w = kWeights[kind >= 1 && kind <= 3 ? kind - 1 : 0];
    const float gunWeight = w[0], radarWeight = w[2];
    float playerWeight = w[1];
    const int camp1 = Player1Camping();
    const int camp2 = Player2Camping();
    // A larger divisor makes a target look nearer: for kind 2 it goes from 2 to 6, so a player 12
    // cells away scores 2 instead of 6.
    if (camp1 != 0 || camp2 != 0) playerWeight += 4.0f;

    if (difficulty == 1) {
      gAttackCapP1 = 0;
      gAttackCapP2 = 0;
      gAttackCapGuns = 2;
      gAttackCapRadar = 3;
    }

    const float ownX = static_cast<float>(cx), ownY = static_cast<float>(cy);
    // The strict comparison keeps the first of equal scores, so ties go in the order guns, player
    // 1, player 2, radar. With the plain weights of kind 1, a player 10 cells off scores 10 / 5 =
    // 2 and beats a radar cell 9 off at 9 / 3 = 3.
    auto consider = [&](float tx, float ty, float weight, int newType, std::array<int, 2> newCell,
                        int newCategory) {
      const float score = PointDistance(tx, ty, ownX, ownY) / weight;
      if (score < best) best = score, type = newType, cell = newCell, category = newCategory;
    };
    if (gAttackersGuns < gAttackCapGuns && camp1 != 1 && camp2 != 1) {
      for (const auto& unit : gUnits) {
        if (unit->side != gSideGun) continue;
        consider(CellX(*unit), CellY(*unit), gunWeight, kGun,
                 {TruncInt(CellX(*unit)), TruncInt(CellY(*unit))}, unit->kind == 0 ? 6 : 7);
      }
    }
    if (gPlayer1 && gPlayer1->shield == 0 && gAttackersP1 < gAttackCapP1)
      consider(CellX(*gPlayer1), CellY(*gPlayer1), playerWeight, kPlayer1,
               {TruncInt(CellX(*gPlayer1)), TruncInt(CellY(*gPlayer1))}, kTalkPlayer);
    if (gPlayer2 && gPlayer2->shield == 0 && gAttackersP2 < gAttackCapP2)
      consider(CellX(*gPlayer2), CellY(*gPlayer2), playerWeight, kPlayer2,
               {TruncInt(CellX(*gPlayer2)), TruncInt(CellY(*gPlayer2))}, kTalkPlayer);
    if (gAttackersRadar < gAttackCapRadar && gBaseFortified == 0 && camp1 != 2 && camp2 != 2) {
      for (int k = 0; k < RadarCellCount(); ++k) {
        const auto radar = RadarCell(k);
        consider(static_cast<float>(radar[0]), static_cast<float>(radar[1]), radarWeight, kRadar, radar,
                 kTalkRadar);
      }
    }
    if (type == kNoTarget && (gAttackersP1 >= gAttackCapP1 || gAttackersP2 >= gAttackCapP2))
      type = kPlayersTaken;

    switch (type) {
      case kNoTarget: {
        category = kTalkCamping;
        const int i = RandomInt(0, gMap->columns - 1);
        cell = {i, RandomInt(0, gMap->rows - 1)};
        // While a player idles, a tank without a target picks its next cell away from them.
        if (now > retargetTime + 6000) cell = CellAwayFromIdlers(cell);
        break;
      }
      case kPlayer1: ++gAttackersP1; break;
      case kPlayer2: ++gAttackersP2; break;
      case kRadar: ++gAttackersRadar; break;
      case kGun: ++gAttackersGuns; break;
      default:
        category = kTalkStupid;
        wandering = 1;
        break;
    }

    // A tank already following a goal renews it on each non-zero roll. Going from a goal to
    // wandering on a zero roll, or back again on a non-zero one, waits until modeTime is six
    // seconds old, so single rolls cannot make the tank flicker between the two.
    const int roll = Dice(difficulty);
    if (roll != 0 && wandering == 0) {
      TakeGoal(type, cell, now);
      activityTime = now;
      goalMode = 1;
    } else if (roll != 0) {
      if (now > modeTime + 6000) {
        TakeGoal(type, cell, now);
        activityTime = now;
        modeTime = now;
        goalMode = 1;
        wandering = 0;
      }
    } else if (goalMode == 0) {
      wandering = 1;
      if (now > modeTime + 6000) {
        if (RandomInt(1, 20) == 1) {
          wanderDirection = RandomHeading();
          activityTime = now;
        }
        modeTime = now;
      }
    } else if (now > modeTime + 6000) {
      wandering = 1;
      goalMode = 0;
      modeTime = now;
      if (RandomInt(1, 100) == 1) {
        wanderDirection = RandomHeading();
        activityTime = now;
      }
    }

    if (wandering == 1) {
      category = kTalkStupid;
      Wander(now);
    } else {
      // The search fails for a goal in the tank's own cell, a blocked goal or one it cannot reach.
      // The tank then wanders in this same update, and since wandering stays 1, the next goal has
      // to pass the six-second test above.
      gPathFinder->FindPath(*this);
      if (pathStatus == gPathFailed) {
        wandering = 1;
        category = kTalkStupid;
        Wander(now);
      }
      if (goalMode == 1 && pathStatus == gPathFound) {
        FollowPath();
        // Only a waypoint in a cell sharing a side gives an order. From cell (5, 2) with waypoint
        // (5, 3), dy is 1 and the order is 40, down.
        const int dx = waypointX - cx, dy = waypointY - cy;
        if (dx == 0 && dy == -1) Command(38);
        if (dx == 0 && dy == 1) Command(40);
        if (dx == -1 && dy == 0) Command(37);
        if (dx == 1 && dy == 0) Command(39);
      }
    }

    // The age of activityTime measures standing still: past 200 ms the test below calls Fire on
    // every update, and past a second Wander may turn.
    if (x != static_cast<float>(lastX) || y != static_cast<float>(lastY)) {
      activityTime = now;
      lastX = TruncInt(x);
      lastY = TruncInt(y);
    }
    // No line-of-fire test: a tank held up by a wall shoots its way through.
    if (RandomInt(1, 20) == 1 || now - activityTime > 200) Fire();
    if (facing != static_cast<float>(wantedFacing)) activityTime = now;
    if (RandomInt(1, 200) == 1 && now > lastTalkTime + 10000) {
      if (TalkOn()) SpawnSpeechBubble(RandomPhrase(category), self);
      lastTalkTime = now;
    }
  }

  TUnit::Update();
  const int now = GameMillisecs();
  Dust(now);
  DamageSmoke(now);
  return 0;
}

void TEnemyTank::Dust(int now) {
  if (AtRest()) return;
  const bool spray = gTileSet == 3;
  const int interval = spray ? 150 : speed < 4 ? 300 : 200;
  if (dustTime + interval >= now) return;
  const float offset = spray ? 28.0f : 20.0f;
  const float jitterX = static_cast<float>(RandomInt(-5, 5));
  const float jitterY = static_cast<float>(RandomInt(-5, 5));
  // Puts the puff behind the tank, since heading 0 is up and y grows downward: before the jitter,
  // facing 90 with offset 20 shifts it 20 pixels left, and facing 0 shifts it 20 down.
  const float px = x - 24.0f - offset * static_cast<float>(SinDeg(facing)) + jitterX;
  const float py = y - 24.0f + offset * static_cast<float>(CosDeg(facing)) + jitterY;
  if (spray) {
    AddSmoke(px, py, 0.9f, 0.03f, 0.0f, 0.0f, 500, gColorTankSpray, 1, 1, 0);
  } else {
    const int life = gTileSet == 4 ? RandomInt(1700, 2000) : RandomInt(1300, 1700);
    AddSmoke(px, py, 0.8f, 0.03f, 0.0f, 0.0f, life, gColorGroundDust, 1, 1, 0);
  }
  dustTime = now;
}

void TEnemyTank::DamageSmoke(int now) {
  if (gTimeStopActive != 0 || hp > 10) return;
  const bool moving = !AtRest();
  const int interval = speed < 4 ? (moving ? 60 : 200) : (moving ? 40 : 150);
  if (smokeTime + interval >= now) return;
  AddSmoke(x - 24.0f, y - 24.0f, 0.2f, 0.03f, -2.0f * static_cast<float>(SinDeg(facing)),
           2.0f * static_cast<float>(CosDeg(facing)), 500, gColorSmoke, 0, 1, 0);
  smokeTime = now;
}

int TEnemyTank::Hit(int damage) {
  if (TUnit::Hit(damage) == 0) return 0;
  // Leaving gUnits may drop the last other owner, so this reference keeps the object alive until
  // the method returns.
  const std::shared_ptr<TUnit> self = SharedUnit();
  --gEnemiesActive;
  Release();
  ListRemoveValue(gUnits, this);
  if (gTimeStopActive == 1) return 0;
  if (RandomInt(1, 3) == 1) CallSupplyDrop();
  return 0;
}

int TEnemyTank::Draw() {
  if (gChapter == 1 && gLevel == 1) {
    SetDrawRotation(static_cast<float>(circleAngle));
    SetBlendMode(BlendAlpha);
    SetDrawAlpha(0.5f);
    SetDrawScale(1.3f, 1.3f);
    gColorCircleEnemy->Apply();
    circleColor = gColorCircleEnemy;
    DrawImageFrame(circleImage, x - static_cast<float>(drawOffsetX), y - static_cast<float>(drawOffsetY), 0);
    // Scale, alpha and rotation go back to neutral so that the body drawn next is not enlarged,
    // faded or turned by the circle's settings.
    SetDrawScale(1.0f, 1.0f);
    SetDrawAlpha(1.0f);
    SetDrawRotation(0.0f);
    circleAngle = (circleAngle + 1) % 360;
  }
  return TUnit::Draw();
}
