#include "battle/units/unit_passes.h"

#include "battle/map/map.h"
#include "battle/units/enemy_tank.h"
#include "battle/units/turret.h"
#include "battle/units/unit.h"
#include "core/alarm.h"
#include "platform/mathdeg.h"

int gAliveTank2 = 0, gAliveTank3 = 0, gAliveTank4 = 0;

int& AliveTanks(int kind) { return kind == 1 ? gAliveTank2 : kind == 2 ? gAliveTank3 : gAliveTank4; }

int RecountUnits() {
  gAliveTank2 = gAliveTank3 = gAliveTank4 = 0;
  for (const auto& unit : gUnits) {
    unit->UpdateOccupancy();
    // A rocket gun's kind is 1 too: guns are told apart by their class.
    if (dynamic_cast<TTurret*>(unit.get())) continue;
    if (unit->kind >= 1 && unit->kind <= 3) ++AliveTanks(unit->kind);
  }
  return 0;
}

int StepUnits() {
  int alarm = 0;
  for (const auto& unit : gUnits) {
    unit->Update();
    // The position over 48 is the 1-based cell at rest, measured against 0-based radar cells
    // as they stand: the zone reaches a little further right and down.
    if (unit->side == gSideEnemy &&
        DistanceToRadar(TruncInt(unit->x / 48.0f), TruncInt(unit->y / 48.0f)) <= 6.0f)
      alarm = 1;
  }
  if (gAlarm) gAlarm->active = alarm;
  gAttackersP1 = gAttackersP2 = gAttackersGuns = gAttackersRadar = 0;
  return 0;
}

int DrawUnitOverlays() {
  for (const auto& unit : gUnits) unit->DrawOverlay();
  return 0;
}
