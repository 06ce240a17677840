#pragma once
// One level from its first frame to its result: Start builds the map and the player tanks,
// Play runs the 40 Hz level frame until the level is won, lost or left, Cleanup empties
// every battle list for the next level.
#include <vector>

#include "battle/map/level_file.h"
#include "platform/image.h"
#include "platform/text.h"

class TLevelRun {
 public:
  virtual ~TLevelRun() = default;

  virtual int Start();
  virtual int Play();
  virtual int AddScores(int withTimeBonus);
  virtual int DrawPanel();
  static int ReadNameKey();
  virtual int SaveScoreEntry(int row);
  virtual int ShowResults();
  virtual int FadeIn();
  // One battle frame without input handling, pacing or flip.
  virtual int UpdateScene();
  virtual int ShowMessage(const Text& text, float step, int pauseMs);
  virtual int ShowStoryPage(int id);
  virtual int DrawStoryPage(int id);
  static int Cleanup();

  // The level frame up to and including the win test; answers false once the level is lost.
  bool PlayFrameUntilWinTest();

  int running = 0;
  // 0 when the level file was refused: Play then returns at once and the game is over.
  int loaded = 0;
  TImagePtr panel;
};

// What a level holds besides its map, from its file: the neutral guns in gUnits (paralysing
// ones first, in file order), the respawn points, the enemy stock and attack caps; then the path
// finder sized to the map and the level's drop caps. The level's start runs it right after the
// map is loaded.
int SetUpLevel(const TLevelFile& file, int level);

// The game time when the level's first frame is about to run.
extern int gLevelStartTime;

struct TFixedBonus {
  const char16_t* kind;
  int x, y;
};
// The bonuses that lie ready on particular levels.
std::vector<TFixedBonus> FixedBonuses(int chapter, int level);

// In chapter 1 level 1, once gTutorialFrames reaches 40: dims the battle, marks the enemies and
// the player and waits for a key.
int UpdateTutorial(TLevelRun& run);
