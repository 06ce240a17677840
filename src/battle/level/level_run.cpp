/*
 * Runs one level from loading to its result. Start loads the map, applies the level file and
 * places players, men and bonuses; Play repeats the frame until the level is won, lost or left;
 * Cleanup resets the state. They are called in that order, and loaded keeps Play from touching a
 * level that failed to load. The outcome travels in globals: gGameOver for a loss or an exit,
 * gLevelWon for a win. Fades, messages and the tutorial's veil step the battle too, so it moves on
 * beneath them.
 */
#include "battle/level/level_run.h"

#include "battle/battle_flags.h"
#include "battle/effects/spawn.h"
#include "battle/events/bonus.h"
#include "battle/events/infantry.h"
#include "battle/level/controls_hint.h"
#include "battle/level/level_frame.h"
#include "battle/level/level_scores.h"
#include "battle/level/level_state.h"
#include "battle/level/pause_menu.h"
#include "battle/level/reinforcements.h"
#include "battle/level/story_pages.h"
#include "battle/level/typed_words.h"
#include "battle/map/day_night.h"
#include "battle/map/map.h"
#include "battle/units/enemy_tank.h"
#include "battle/units/path_finder.h"
#include "battle/units/player_tank.h"
#include "battle/units/turret.h"
#include "core/alarm.h"
#include "core/any_key.h"
#include "core/campaign.h"
#include "core/color_presets.h"
#include "core/display.h"
#include "core/fps_counter.h"
#include "core/game_clock.h"
#include "core/joystick_keys.h"
#include "core/main_menu_state.h"
#include "core/pack_file.h"
#include "core/resource_cache.h"
#include "core/screenshots.h"
#include "core/shadow_text.h"
#include "core/sound.h"
#include "core/string_table.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/mathdeg.h"
#include "platform/timing.h"

int gLevelStartTime = 0;

namespace {

constexpr int kTextLevelWon = 38;
constexpr int kTextLevelLost = 39;
constexpr int kTextEnemy = 4, kTextYourTank = 5;

// The controls hint shows in the first level of tile set 2.
bool ShowsControlsHint() { return gLevel == 1 && gTileSet == 2; }

// The arrival rings on a player's spawn cell.
void SpawnArrivalRings(const TPlayerTankPtr& tank, const std::array<int, 2>& spawn, const TColorFadePtr& fade) {
  // Spawn cells count from 1, so this is the centre of the cell: column 10 gives 48 * 10 - 24 =
  // 456.
  const auto x = static_cast<float>(48 * spawn[0] - 24);
  const auto y = static_cast<float>(48 * spawn[1] - 24);
  const float rings[3][2] = {{9.0f, 6.0f}, {7.0f, 5.0f}, {6.0f, 4.0f}};
  for (const auto& ring : rings)
    SpawnSparkBurst(x, y, ring[0], 2400, 30, ring[1], fade, 1, 0, 0, 1, tank.get(), 0);
}

// The tank is not in gUnits yet: Start sets its keys first and then appends it, so each call needs
// its own ListAppend.
TPlayerTankPtr NewPlayerTank(TPlayerTankPtr& slot, const std::array<int, 2>& spawn) {
  slot = std::make_shared<TPlayerTank>();  // stored first: the glow's colour depends on it
  slot->Init(u"Tank1", 2, 4.0f, 15, 550, 20, gColorPlayerTank, 10, 0);
  slot->SetPosition(48 * spawn[0], 48 * spawn[1]);
  slot->hp = 20;
  return slot;
}

// Carried stars come back one at a time through the tank's own upgrade.
void CarryStars(const TPlayerTankPtr& tank, int& stars) {
  if (!tank || stars == 0) return;
  // One call turns one star into one upgrade request: with 3 stars carried, 2 stay in the caller's
  // count. Without a tank the count is left as it is.
  --stars;
  tank->upgradeRequest = 1;
}

// A neutral gun on the 0-based cell, appended to gUnits.
void PlaceGun(const TLevelCell& cell, const Text& name, int kind) {
  auto gun = std::make_shared<TTurret>();
  gun->Setup(name, kind);
  // The file's cells count from 0 and unit positions from 1, hence the added cell: column 3, row 5
  // becomes (192, 288).
  gun->SetPosition(48 * (cell.column + 1), 48 * (cell.row + 1));
  ListAppend(gUnits, gun);
}

// The fraction is dropped, so 5 * 1.7 = 8.5 gives 8, and a stock or cap of 0 stays 0.
int Scale(int value, float factor) { return TruncInt(static_cast<float>(value) * factor); }

void DrawCentredText(const Text& text) {
  const int x = gScreenWidth / 2 - MeasureTextWidth(text) / 2;
  const int y = gScreenHeight / 2 - FontLineHeight() / 2;
  DrawShadowText(text, x, y, 0);
}

// A ring at the point in the colour already set, with its label centred under it, or as near
// as the label can stand whole in the battlefield the side panel leaves (its shadow included).
void Ring(const TImagePtr& circle, float x, float y, const Text& label, int labelX, int labelY) {
  SetBlendMode(BlendAlpha);
  SetDrawAlpha(1.0f);
  SetDrawScale(1.5f, 1.5f);
  DrawImageFrame(circle, x, y, 0);
  SetDrawScale(1, 1);
  SetDrawColor(255, 255, 255);
  const int width = MeasureTextWidth(label);
  DrawShadowText(label, KeepInsideField(labelX - width / 2, width + 2, 4), labelY, 0);
}

}  // namespace

// Runs in the one window where the counter is 40 to 499, and holds up Play's loop until a key
// comes. The veil darkens by 0.01 a frame to 0.4, about one second.
int UpdateTutorial(TLevelRun& run) {
  if (gChapter != 1 || gLevel != 1 || gTutorialFrames < 40 || gTutorialFrames >= 500) return 0;
  // The battle goes on under a darkening veil; no enemy is placed meanwhile.
  float a = 0.0f;
  while (a < 0.4f) {
    a += 0.01f;
    gLastSpawnTime = GameMillisecs();
    run.UpdateScene();
    DrawBlackVeil(a);
    FlipBuffers();
    WaitForTicks(gFrameTimer);
  }
  gLastSpawnTime = GameMillisecs();
  // This last scene is not flipped yet: the rings and labels are drawn over its veil and
  // everything appears at once.
  run.UpdateScene();
  DrawBlackVeil(a);

  for (const auto& unit : gUnits) {
    if (unit->side != gSideEnemy) continue;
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
  gTutorialFrames = 501;
  SleepMillis(1000);
  // Keys pressed during the veil or the one-second pause are forgotten, so they cannot close the
  // picture before it has been read.
  ClearKeyState();
  // Polls gently rather than spinning a core while the player reads.
  while (AnyKeyHit() == 0) SleepMillis(10);
  return 0;
}

// Positions are top-left pixels of cells, multiples of 48: (432, 720) is column 9, row 15, counted
// from 0. A level not listed gets an empty list, and Start then spawns nothing.
std::vector<TFixedBonus> FixedBonuses(int chapter, int level) {
  if (chapter == 1 && level == 6) return {{u"strike", 432, 0}, {u"strike", 432, 720}};
  if (chapter == 1 && level == 10) return {{u"defend", 336, 336}, {u"defend", 528, 432}};
  if (chapter == 3 && level == 10) return {{u"nuke", 432, 336}};
  if (chapter == 3 && level == 5) return {{u"strike", 480, 432}};
  if (chapter == 3 && level == 3) return {{u"live", 864, 720}};
  if (chapter == 2 && level == 8) return {{u"nuke", 432, 528}};
  if (chapter == 4 && level == 5) return {{u"defend", 624, 192}};
  if (chapter == 4 && level == 8) return {{u"timestop", 432, 624}};
  return {};
}

// Takes the stocks and caps as the file gives them, three stocks and then four caps. Start scales
// them for two players and sums the stocks afterwards, so this has to run first.
int SetUpLevel(const TLevelFile& file, int level) {
  for (const TLevelCell& gun : file.paralysingGuns) PlaceGun(gun, u"Turret", 0);
  for (const TLevelCell& point : file.respawnPoints) AddRespawnPoint(point.column, point.row);
  gStockTank2 = file.stockAndCaps[0];
  gStockTank3 = file.stockAndCaps[1];
  gStockTank4 = file.stockAndCaps[2];
  gAttackCapP1 = file.stockAndCaps[3];
  gAttackCapP2 = file.stockAndCaps[4];
  gAttackCapGuns = file.stockAndCaps[5];
  gAttackCapRadar = file.stockAndCaps[6];
  for (const TLevelCell& gun : file.rocketGuns) PlaceGun(gun, u"rocketTurret", 1);
  if (gPathFinder) gPathFinder->Build();
  return SetDropCaps(level, gMap && BufferSize(gMap->radarCells) > 0);
}

int TLevelRun::Start() {
  // The level's counters, timers and flags start as the reset before every level left them
  // (ResetLevelState).
  ResetGameClockReading();

  gMap = std::make_shared<TMap>();
  TLevelFile file;
  // Both flags are cleared on failure: loaded makes Play return at once, before it uses a panel or
  // player that was never set up.
  if (gMap->Load(gLevel, file) == 0) {
    // A level that cannot be played ends the game back at the main menu.
    loaded = 0;
    running = 0;
    gGameOver = 1;
    return 0;
  }
  SetUpLevel(file, gLevel);
  loaded = 1;
  if (gChapter == 1 && gLevel == 1) ShowStoryPage(gIntroStoryPage);

  ResetGameClockReading();
  gHintStage = 1;
  gHintAlpha = 1.0f;

  NewPlayerTank(gPlayer1, gP1Spawn);
  gReinforcements = gStockTank2 + gStockTank3 + gStockTank4;
  running = 1;
  SpawnArrivalRings(gPlayer1, gP1Spawn, gColorSparkPlayer1);
  if (gJoy1Present) gPlayer1->UseJoystick();
  gPlayer1->SetKeys(37, 39, 38, 40, 32);
  ListAppend(gUnits, gPlayer1);
  gAlarm->Init(922, 568);

  if (gTwoPlayers == 1) {
    for (int* cap : {&gDropCapStar, &gDropCapStrike, &gDropCapDefend, &gDropCapRepair, &gDropCapTimestop,
                     &gDropCapLive, &gDropCapImmort})
      *cap = Scale(*cap, 1.5f);
    gStockTank2 = Scale(gStockTank2, 1.7f);
    gStockTank3 = Scale(gStockTank3, 1.7f);
    gStockTank4 = Scale(gStockTank4, 1.7f);
    // The sum is taken again because each stock is cut on its own: three stocks of 5 become 8
    // each, 24 in all, while scaling the old sum of 15 would give 25. The win test waits for this
    // count to run down.
    gReinforcements = gStockTank2 + gStockTank3 + gStockTank4;
    NewPlayerTank(gPlayer2, gP2Spawn);
    SpawnArrivalRings(gPlayer2, gP2Spawn, gColorSparkPlayer2);
    if (gJoy2Present) gPlayer2->UseJoystick();
    gPlayer2->SetKeys(65, 68, 87, 83, 9);
    ListAppend(gUnits, gPlayer2);
  }
  CarryStars(gPlayer1, gP1Stars);
  // An empty gPlayer2 is passed over and its stars stay counted.
  CarryStars(gPlayer2, gP2Stars);

  PlayMusic(0);
  panel = gResourceCache->GetImage(u"Panel");
  ScatterInfantry();
  gLevelStartTime = GameMillisecs();
  ResetGameClockReading();
  for (const TFixedBonus& bonus : FixedBonuses(gChapter, gLevel)) SpawnBonus(bonus.kind, bonus.x, bonus.y);
  gSoundResume = 1;
  return 0;
}

// Returns false only for a loss. The loss is tested before the win, so a frame that brings both
// counts as lost. A win returns true with running at 0, and Play still finishes that frame before
// its loop ends.
bool TLevelRun::PlayFrameUntilWinTest() {
  ClearScreen();
  StepBattle();
  if (gMap->lost == 1) gGameOver = 1;
  if (gLives < 1) gGameOver = 1;
  // Typed words come before both tests, so a change they make to gGameOver or running takes effect
  // in this same frame.
  CheckTypedWords(*this);
  if (gGameOver == 1) return false;
  UpdateMusic();
  // Tanks still in stock, waiting in the queue or active all keep the level going: with no stock
  // left but one tank queued the sum is 1 and play continues.
  if (gReinforcements + static_cast<int>(ListCount(gSpawnQueue)) <= 0 && gEnemiesActive <= 0) running = 0;
  if (running == 0) {
    // The message scenes after the loop still step the battle; with the flag off, the time stop's
    // timer ends there without its sound.
    gTimeStopActive = 0;
    gLevelWon = 1;
  }
  return true;
}

int TLevelRun::Play() {
  if (loaded == 0) return 0;
  ClearKeyState();
  RearmJoystick(0);
  while (running == 1) {
    if (!PlayFrameUntilWinTest()) {
      GameEndHook();
      gTimeStopActive = 0;
      AddScores(0);
      ShowMessage(StringTableText(kTextLevelLost), 0.01f, 300);
      ShowResults();
      PlayMusic(1);
      return 0;
    }
    DrawPanel();
    if (gFpsVisible == 1 && gFpsCounter) gFpsCounter->Draw(0, 10);
    if (gJoy1Present) RearmJoystick(0);
    if (gJoy2Present) RearmJoystick(1);
    WaitForTicks(gFrameTimer);
    UpdateDayNight();
    CheckSnapshotKeys();
    if (ShowsControlsHint()) DrawControlsHint();
    FlipBuffers();
    UpdateTutorial(*this);
    // While the hint waits, an Esc is its key: the hint takes it in the next frame.
    const bool hintWaits = ShowsControlsHint() && gHintStage == 1 && gHintAlpha > 0.0f;
    // The order of the test matters: while the hint waits, KeyPressCount is not called and the Esc
    // stays unread for the hint.
    if (!hintWaits && KeyPressCount(KeyEscape) != 0) {
      gHintAlpha = 0.0f;  // a fading controls hint must not come back after the pause
      ShowMessage(Text(), 0.2f, 0);
      // A result of 2 leaves the level at once, with no scores added and no results page; any
      // other result fades back into the battle.
      if (gPauseMenu && gPauseMenu->Run() == 2) {
        PlayMusic(1);
        gGameOver = 1;
        return 0;
      }
      FadeIn();
    }
    HandleFocusLoss();
  }
  ShowMessage(StringTableText(kTextLevelWon), 0.01f, 300);
  // Scores are added before progress is saved, so the save comes after whatever they change. A
  // lost level is not saved here.
  AddScores(1);
  SaveProgress();
  ShowResults();
  return 0;
}

// This advances the battle by a full step as well as drawing it, so every fade or message frame
// built on it is a frame of play.
int TLevelRun::UpdateScene() {
  ClearScreen();
  SetDrawAlpha(1.0f);
  StepBattle();
  DrawPanel();
  return 0;
}

// The veil goes from black to clear in about 20 frames, half a second, with units already moving
// under it.
int TLevelRun::FadeIn() {
  for (float a = 1.0f; a >= 0.0f; a -= 0.05f) {
    UpdateScene();
    DrawBlackVeil(a);
    FlipBuffers();
    WaitForTicks(gFrameTimer);
  }
  return 0;
}

// A step of 0.01 darkens over about 100 frames, 2.5 seconds, and 0.2 over about five. The negated
// test also catches a step that is not a number.
int TLevelRun::ShowMessage(const Text& text, float step, int pauseMs) {
  // A step that cannot reach 1 would never end.
  if (!(step > 0.0f)) step = 1.0f;
  for (float a = 0.0f; a < 1.0f;) {
    a += step;
    UpdateScene();
    DrawBlackVeil(a);
    DrawCentredText(text);
    FlipBuffers();
    WaitForTicks(gFrameTimer);
  }
  ClearScreen();
  SetDrawOrigin(0, 0);
  DrawBlackVeil(1.0f);
  DrawCentredText(text);
  FlipBuffers();

  SetDrawAlpha(1.0f);
  // The black page is already on screen, so this extra step draws unseen. It gives the grab below
  // a battlefield without veil, text or panel, and the screen is cleared again afterwards.
  StepBattle();
  SetDrawColor(255, 255, 255);
  if (gMainMenu) {
    // The image is created at the first message and then reused by later ones.
    if (!gMainMenu->backImage) gMainMenu->backImage = CreateBlankImage(gScreenWidth, gScreenHeight, 1, ImageDynamic);
    GrabScreenToImage(gMainMenu->backImage, 0, 0, 0);
  }
  ClearScreen();
  SleepMillis(pauseMs);
  return 0;
}

// Play returns with the map and lists still standing; this reset gives the next Start the cleared
// counters and flags it relies on.
int TLevelRun::Cleanup() {
  ResetLevelState(TLevelReset::kNextLevel);
  return 0;
}
