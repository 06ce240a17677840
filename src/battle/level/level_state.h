#pragma once
// The battle's state put back in one place, so that nothing of one level reaches the next and
// nothing of one game reaches the next. Each reach also puts back what the reaches before it do
// (a new game finds the battle ended by the last level's cleanup and leaves the menu's sounds).

enum class TLevelReset {
  // After every level: the level's sounds end, every battle list is emptied, the map and the
  // player tanks go, and every per-level counter, timer and flag is as at the program's start.
  kNextLevel,
  // Before a new game: also what the game keeps from one level to the next (the alarm sign,
  // the last supply-drop cell, the last phrase said, the day tint of the last frame), so every
  // game starts as the first of the run did.
  kNewGame,
  // As the program starts: also what the program keeps for its whole run (the air raids' times
  // and kinds, the game clock, the frame counter switched on by a typed word, the tile set whose
  // images are loaded) and what every map load sets anew. Tests use it.
  kNewRun,
};

void ResetLevelState(TLevelReset reach);
