/*
 * Lays two overlays on the battle: a controls hint drawn once per call, and a one-time tutorial
 * that runs its own frame loop until a key is hit. The hint is steered by two shared globals: a
 * key press sets the stage to 0, and from then on each call lowers the alpha until the drawing
 * stops. The tutorial is gated by the frame counter and moves it past its own window, so it cannot
 * start again by itself. Nothing here raises the alpha or advances the counter.
 */
#include "battle/controls_hint.h"

#include "battle/any_key.h"
#include "battle/level_run.h"
#include "battle/player_tank.h"
#include "battle/reinforcements.h"
#include "battle/unit.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/timing.h"
#include "shell/campaign.h"
#include "shell/color_presets.h"
#include "shell/game_clock.h"
#include "shell/game_main.h"
#include "shell/resource_cache.h"
#include "shell/shadow_text.h"
#include "shell/string_table.h"

int gTutorialFrames = 0;
int gHintStage = 0;
float gHintAlpha = 0.0f;

namespace {

constexpr int kTextMove = 1, kTextFire = 2, kTextYou = 3, kTextEnemy = 4, kTextYourTank = 5;

struct TPlaced {
  int x, y;
};

// The hint's items at one alpha: images by 5 pixels and texts by 2 for the shadow pass.
void DrawHintItems(const TImagePtr& p1, const TImagePtr& p2, int imageShift, int textShift) {
  const bool two = gTwoPlayers == 1;
  // With two players the first player's items move up, the key picture from y 250 to 100, which
  // leaves room for the second picture at y 340.
  const TPlaced p1At = two ? TPlaced{220, 100} : TPlaced{220, 250};
  const TPlaced fireAt = two ? TPlaced{410, 140} : TPlaced{410, 300};
  const TPlaced moveAt = two ? TPlaced{360, 160} : TPlaced{360, 320};
  DrawImageFrame(p1, static_cast<float>(p1At.x + imageShift), static_cast<float>(p1At.y + imageShift), 0);
  if (two) DrawImageFrame(p2, static_cast<float>(350 + imageShift), static_cast<float>(340 + imageShift), 0);
  DrawTextAt(StringTableText(kTextFire), static_cast<float>(fireAt.x + textShift),
             static_cast<float>(fireAt.y + textShift));
  DrawTextAt(StringTableText(kTextMove), static_cast<float>(moveAt.x + textShift),
             static_cast<float>(moveAt.y + textShift));
}

// The scene is redrawn before each call, so alpha is the whole darkness and not an addition to the
// last frame's. The alpha stays set afterwards; whatever draws next must set its own.
void DimScreen(float alpha) {
  SetBlendMode(BlendAlpha);
  SetDrawScale(1, 1);
  SetDrawAlpha(alpha);
  SetDrawColor(0, 0, 0);
  // The margin of 50 pixels on each side needs 100 more in width and height, since the rectangle
  // starts at -50.
  FillRect(-50, -50, gScreenWidth + 100, gScreenHeight + 100);
  SetDrawColor(255, 255, 255);
}

// A ring at the point in the colour already set, with its label centred under it.
void Ring(const TImagePtr& circle, float x, float y, const Text& label, int labelX, int labelY) {
  SetBlendMode(BlendAlpha);
  SetDrawAlpha(1.0f);
  SetDrawScale(1.5f, 1.5f);
  DrawImageFrame(circle, x, y, 0);
  SetDrawScale(1, 1);
  // White is for the label and stays set, so the caller has to choose the ring's colour again
  // before every call.
  SetDrawColor(255, 255, 255);
  DrawShadowText(label, labelX - MeasureTextWidth(label) / 2, labelY, 0);
}

}  // namespace

int DrawControlsHint() {
  // At alpha 0 the keys are not polled either, so the stage keeps its value.
  if (gHintAlpha <= 0) return 0;
  TImagePtr p1, p2;
  if (gResourceCache) {
    p1 = gResourceCache->GetImage(u"p1buttons");
    // In a one-player game p2 stays null; DrawHintItems touches it only when two play.
    if (gTwoPlayers == 1) p2 = gResourceCache->GetImage(u"p2buttons");
  }
  SetDrawScale(1, 1);
  SetBlendMode(BlendAlpha);
  // The shadow colour serves both the veil over the screen and the offset pass of the items. White
  // has to be set again before the second pass, or the items themselves would come out in the
  // shadow colour.
  if (gColorShadow) gColorShadow->Apply();
  SetDrawAlpha(gHintAlpha / 2);
  FillRect(0, 0, gScreenWidth, gScreenHeight);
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
    DrawImageFrame(unit->circleImage, unit->x - 24, unit->y - 24, 0);
    SetDrawColor(255, 255, 255);
    SetDrawScale(1, 1);
    DrawShadowText(StringTableText(kTextYou), static_cast<int>(unit->x), static_cast<int>(unit->y - 70), 1);
  }

  if (AnyKeyHit() == 1) gHintStage = 0;
  // Any other stage holds the hint at its alpha. From alpha 1 the fade takes about 100 calls, and
  // the clamp to 0 lets the early return above take over.
  if (gHintStage == 0) {
    gHintAlpha -= 0.01f;
    if (gHintAlpha < 0) gHintAlpha = 0;
  }
  return 0;
}

int UpdateTutorial(TLevelRun& run) {
  // Runs only on the first level of the first chapter, while the counter is between 40 and 499.
  if (gChapter != 1 || gLevel != 1 || gTutorialFrames < 40 || gTutorialFrames >= 500) return 0;
  // The battle goes on under a darkening veil; no enemy is placed meanwhile.
  float a = 0.0f;
  // About 40 frames of live battle. Setting the last spawn time to now in each of them keeps the
  // wait for the next enemy from running out.
  while (a < 0.4f) {
    a += 0.01f;
    gLastSpawnTime = GameMillisecs();
    run.UpdateScene();
    DimScreen(a);
    FlipBuffers();
    WaitForTicks(gFrameTimer);
  }
  // One more scene at the final darkness, not flipped yet: the rings must land on this same frame,
  // and the single flip below shows them together.
  gLastSpawnTime = GameMillisecs();
  run.UpdateScene();
  DimScreen(a);

  for (const auto& unit : gUnits) {
    if (unit->side != gSideEnemy) continue;
    // Applied anew for each enemy, because Ring leaves the colour white.
    if (gColorHighlight) gColorHighlight->Apply();
    const Text& label = StringTableText(kTextEnemy);
    // The label's left edge comes from the unit's centre less half its width.
    Ring(unit->circleImage, unit->x - 24, unit->y - 24, label, static_cast<int>(unit->x - 24),
         static_cast<int>(unit->y + 15));
  }
  if (gPlayer1) {
    SetDrawColor(0, 200, 0);
    Ring(gPlayer1->circleImage, 455, 740, StringTableText(kTextYourTank), 455, 680);
  }
  FlipBuffers();
  // 501 lies beyond the window tested at the top, so later calls return at once.
  gTutorialFrames = 501;
  // The keys are cleared after the pause, so one pressed during the fade or this second does not
  // dismiss the picture before it can be read. The battle stands still until the next key.
  SleepMillis(1000);
  ClearKeyState();
  // Polls gently rather than spinning a core while the player reads.
  while (AnyKeyHit() == 0) SleepMillis(10);
  return 0;
}
