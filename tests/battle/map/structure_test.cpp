/*
 * Checks which cells a structure covers and what it does to the map. StructureFootprint picks a
 * shape by name and tile set; AddStructure lays it over the tiles from a top-left cell counted
 * from 1, turning the covered cells into hidden blocks or hedgehogs. Those tiles then decide on
 * their own whether tanks and shells may pass.
 */
#include <gtest/gtest.h>

#include "battle/fixture.h"
#include "battle/map/structure.h"

using Structures = LevelTest;

namespace {

// The footprint as rows top to bottom: 'B' block, 'H' hedgehog, '.' free.
std::vector<std::string> Rows(const TFootprint& f) {
  std::vector<std::string> rows;
  for (int b = 0; b < f.height; ++b) {
    std::string line;
    // Footprints are indexed column first. The blocked flag is tested before the kind, since a
    // free cell shows as '.' whatever kind it holds.
    for (int a = 0; a < f.width; ++a)
      line += !f.blocked[a][b] ? '.' : f.cellKinds[a][b] == gKindHedgehog ? 'H' : 'B';
    rows.push_back(line);
  }
  return rows;
}

}  // namespace

TEST(StructureFootprints, PerNameAndTileSet) {
  using R = std::vector<std::string>;
  struct Case {
    const char16_t* name;
    int tileSet;
    R rows;
  };
  // Letter case in the name does not matter, and an unknown name or tile set gives an empty
  // footprint. Free rows and columns still count towards the size, as in struct02 of set 3, where
  // only the centre of a 3 x 3 blocks.
  const Case cases[] = {
      {u"struct01", 1, R{"BBB", "BBB"}},
      {u"struct01", 2, R{".HH", ".HH", "..."}},
      {u"struct01", 3, R{"BB", "BB", "BB", "BB"}},
      {u"struct01", 4, R{"BBB", "BBB", "BBB"}},
      {u"struct02", 1, R{"BB.", "BBB", ".B."}},
      {u"struct02", 2, R{".BB.", "BBBB", "BBBB", ".BB."}},
      {u"struct02", 3, R{"...", ".H.", "..."}},
      {u"struct02", 4, R{"HHH", "BBB"}},
      {u"Struct01", 1, R{"BBB", "BBB"}},
      {u"struct01", 0, R{}},
      {u"struct02", 5, R{}},
      {u"struct03", 1, R{}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Rows(StructureFootprint(c.name, c.tileSet)), c.rows) << ToUtf8(c.name) << " in set " << c.tileSet;
}

TEST_F(Structures, PlaceHiddenBlockingCells) {
  OpenField(1);
  AddStructure(u"struct01", 5, 4);
  // Looks one cell beyond the footprint on every side, so a shape placed too far or too large is
  // caught as well.
  for (int i = 3; i <= 7; ++i) {
    for (int j = 2; j <= 5; ++j) {
      // From (5, 4) counted from 1, the 3 x 2 shape covers columns 4 to 6 and rows 3 to 4 counted
      // from 0.
      const bool under = i >= 4 && i <= 6 && j >= 3 && j <= 4;
      EXPECT_EQ(gMap->tiles[i][j]->kind, under ? gKindBlock : gKindGround) << i << "," << j;
      EXPECT_EQ(gMap->tiles[i][j]->hidden, under ? 1 : 0);
    }
  }
  EXPECT_EQ(gMap->IsPassableAt(5, 4), 0);
  EXPECT_EQ(gMap->CanShootOverAt(5, 4), 0);
  EXPECT_EQ(gMap->HitCell(4, 3, 100), 1);  // cannot be destroyed
}

TEST_F(Structures, HedgehogFootprintsStopTanksButNotShells) {
  OpenField(3);
  AddStructure(u"struct02", 2, 2);  // only the centre, 0-based (2, 2)
  EXPECT_EQ(gMap->tiles[2][2]->kind, gKindHedgehog);
  EXPECT_EQ(gMap->tiles[2][2]->hidden, 1);
  // A hedgehog is no wall, which is why shells fly over it while tanks are stopped.
  EXPECT_EQ(gMap->tiles[2][2]->wall, 0);
  EXPECT_EQ(gMap->IsPassableAt(3, 3), 0);
  EXPECT_EQ(gMap->CanShootOverAt(3, 3), 1);
  EXPECT_EQ(gMap->tiles[1][1]->kind, gKindGround);

  // In set 4 the same name has hedgehogs in its upper row and blocks in its lower one, so one
  // structure carries both kinds.
  OpenField(4);
  AddStructure(u"struct02", 1, 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(gMap->tiles[i][0]->kind, gKindHedgehog);
    EXPECT_EQ(gMap->tiles[i][1]->kind, gKindBlock);
    EXPECT_EQ(gMap->tiles[i][1]->wall, 1);
  }
}

TEST_F(Structures, AStructureOverWaterShowsTheShore) {
  OpenField(1);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 4; ++j) gMap->PutTile(i, j, NewTileOfKind(gKindWater));
  AddStructure(u"struct01", 3, 2);  // 0-based (2..4, 1..2)
  // Has to run after the structure is placed, because the blocks replace water tiles and the shore
  // masks depend on the neighbours left.
  gMap->ComputeCorners();
  // Bits 1 and 4 are the top-left and bottom-left corners; the right-hand ones now touch a block
  // in column 2.
  EXPECT_EQ(gMap->tiles[1][1]->corners, 1 | 4);  // only its left corners lie in water now
  EXPECT_EQ(gMap->tiles[2][1]->kind, gKindBlock);
}

TEST_F(Structures, AnUnknownTileSetBlocksNothing) {
  OpenField(1);
  // Set after OpenField, which was given tile set 1.
  gTileSet = 0;
  AddStructure(u"struct01", 2, 2);
  EXPECT_EQ(gMap->tiles[1][1]->kind, gKindGround);
  // The structure still joins the list, just with an empty footprint.
  ASSERT_EQ(ListCount(gStructures), 1u);
  EXPECT_EQ(gStructures.First()->footprint.width, 0);
}
