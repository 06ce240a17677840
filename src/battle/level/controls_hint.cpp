/*
 * Shows the key layouts over the darkened battle and fades them out after the first input. The
 * level run calls DrawControlsHint in each frame of a level that has the hint, after the battle
 * and the panel are drawn. gHintStage holds the hint at full strength while it is 1; at 0 each
 * call lowers gHintAlpha until nothing is drawn any more. Start sets both before the first frame.
 */
#include "battle/level/controls_hint.h"

#include "battle/units/player_tank.h"
#include "battle/units/unit.h"
#include "core/any_key.h"
#include "core/campaign.h"
#include "core/color_presets.h"
#include "core/display.h"
#include "core/game_clock.h"
#include "core/resource_cache.h"
#include "core/shadow_text.h"
#include "core/string_table.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/timing.h"

int gTutorialFrames = 0;
int gHintStage = 0;

namespace {

constexpr int kTextAnyKey = 1, kTextDriveKeys = 2, kTextYou = 3;

struct TPlaced {
  int x, y;
};

// The hint's items at one alpha: images by 5 pixels and texts by 2 for the shadow pass.
void DrawHintItems(const TImagePtr& p1, const TImagePtr& p2, int imageShift, int textShift) {
  const bool two = gTwoPlayers == 1;
  const TPlaced p1At = two ? TPlaced{220, 100} : TPlaced{220, 250};
  const TPlaced driveKeysAt = two ? TPlaced{410, 140} : TPlaced{410, 300};
  const TPlaced anyKeyAt = two ? TPlaced{360, 160} : TPlaced{360, 320};
  DrawImageFrame(p1, static_cast<float>(p1At.x + imageShift), static_cast<float>(p1At.y + imageShift), 0);
  if (two) DrawImageFrame(p2, static_cast<float>(350 + imageShift), static_cast<float>(340 + imageShift), 0);
  DrawTextAt(StringTableText(kTextDriveKeys), static_cast<float>(driveKeysAt.x + textShift),
             static_cast<float>(driveKeysAt.y + textShift));
  DrawTextAt(StringTableText(kTextAnyKey), static_cast<float>(anyKeyAt.x + textShift),
             static_cast<float>(anyKeyAt.y + textShift));
}

// Key presses not yet read are dropped; keys still held stay held.
void DropKeyPresses() {
  // Presses are kept in two places, a count for each key and a queue, so both are emptied; a press
  // left in either could still be read after the hint.
  for (int key = 1; key < 256; ++key) KeyPressCount(key);
  while (NextKeyPressed() != 0) {
  }
}

}  // namespace

int DrawControlsHint() {
  if (gHintAlpha <= 0) return 0;
  TImagePtr p1, p2;
  if (gResourceCache) {
    p1 = gResourceCache->GetImage(u"p1buttons");
    if (gTwoPlayers == 1) p2 = gResourceCache->GetImage(u"p2buttons");
  }
  SetDrawScale(1, 1);
  SetBlendMode(BlendAlpha);
  if (gColorShadow) gColorShadow->Apply();
  SetDrawAlpha(gHintAlpha / 2);
  FillRect(0, 0, gScreenWidth, gScreenHeight);
  // The first pass still has the shadow colour set, so the same items come out as a faint dark
  // copy, shifted down and right; the white pass then covers it in place.
  SetDrawAlpha(gHintAlpha / 3);
  DrawHintItems(p1, p2, 5, 2);
  SetDrawColor(255, 255, 255);
  SetDrawAlpha(gHintAlpha);
  DrawHintItems(p1, p2, 0, 0);

  for (const auto& unit : gUnits) {
    if (unit->side != gSidePlayer) continue;
    SetDrawAlpha(gHintAlpha);
    SetDrawColor(0, 200, 0);
    SetDrawScale(1.6f, 1.6f);
    // A unit's x and y lie at the bottom-right corner of its cell, so 24 pixels less on both axes
    // gives the centre.
    DrawImageFrame(unit->circleImage, unit->x - 24, unit->y - 24, 0);
    SetDrawColor(255, 255, 255);
    SetDrawScale(1, 1);
    DrawShadowText(StringTableText(kTextYou), static_cast<int>(unit->x), static_cast<int>(unit->y - 70), 1);
  }

  if (AnyKeyHit() == 1 && gHintStage == 1) {
    gHintStage = 0;
    // The press that ends the hint does nothing else: Esc must not also open the pause menu.
    DropKeyPresses();
  }
  if (gHintStage == 0) {
    // From 1.0 the fade takes about 100 frames, 2.5 seconds at 40 frames a second.
    gHintAlpha -= 0.01f;
    if (gHintAlpha < 0) gHintAlpha = 0;
  }
  return 0;
}
