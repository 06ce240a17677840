/*
 * Decides whether a parsed level can be played in a given campaign slot, gathering problems as it
 * goes rather than stopping at the first. CheckLevel parses the text and passes on only a level
 * that read without problems; a Validator then lays the structure footprints over the grid and
 * runs its checks against the result. The checks share codes_, blocked_ and covered_, which is why
 * placement comes first, and the reachability rules flood-fill over those grids. Source cells
 * count from 1, while grid indices and the two fixed tables count from 0, so conversions happen
 * wherever the two meet.
 */
#include "level_validator.h"

#include <deque>

#include "structure_footprint.h"

namespace {

struct Cell0 {
  int i;
  int j;
};

// Bonuses the level run lays on fixed cells of particular levels (0-based cells).
struct FixedBonus {
  // Chapter and level count from 1, unlike the cell beside them.
  int chapter, level;
  Cell0 cell;
};
// A level may have several rows, as 1-6 has here, and each row is checked on its own. The cells
// index the grids without a bounds test, so a new row must lie inside the map.
constexpr FixedBonus kFixedBonuses[] = {
    {1, 6, {9, 0}},  {1, 6, {9, 15}}, {1, 10, {7, 7}}, {1, 10, {11, 9}}, {2, 8, {9, 11}},
    {3, 3, {18, 15}}, {3, 5, {10, 9}}, {3, 10, {9, 7}}, {4, 5, {13, 4}}, {4, 8, {9, 13}},
};

// Levels whose water runs off the map: every border water cell is drawn as inner water, except
// the cells listed with their own corner mask (0-based cells).
struct BorderMask {
  Cell0 cell;
  // Sum of the corner bits used by MaskWithOuterWater: 1 top left, 2 top right, 4 bottom left, 8
  // bottom right. So 5 means water at both left corners and 12 water at both bottom ones.
  int mask;
};
struct BorderLevel {
  int chapter, level;
  std::vector<BorderMask> masks;
};
// An empty list demands that all border water of that level comes out as full inner water.
const BorderLevel kBorderLevels[] = {
    {4, 2, {}},
    {4, 9, {{{3, 0}, 5}, {{3, 15}, 5}}},
    {4, 10, {}},
    {2, 4, {{{0, 5}, 12}, {{0, 8}, 3}, {{18, 5}, 12}, {{18, 8}, 3}}},
    {3, 10, {{{5, 0}, 5}, {{5, 15}, 5}, {{13, 0}, 10}, {{13, 15}, 10}, {{17, 0}, 5}, {{17, 15}, 5}}},
};

// Counted from 1, like the player spawn it is compared with.
constexpr int kTutorialColumn = 10;  // where the first level's tutorial marker points
constexpr int kTutorialRow = 16;
constexpr int kMinOpenCells = 20;

// Expects numbers counted from 1, so callers holding grid indices add 1 first.
std::string CellText(int column, int row) {
  return "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

bool InsideMap0(int i, int j) { return i >= 0 && i < kMapColumns && j >= 0 && j < kMapRows; }

// Good for one Run: the problems and grids are not cleared, so a second call would report
// everything twice.
class Validator {
 public:
  Validator(const LevelSource& level, int chapter, int levelNumber)
      : level_(level), chapter_(chapter), levelNumber_(levelNumber) {}

  std::vector<LevelProblem> Run() {
    // The radar and place checks read covered_, and the open-cell, way, bonus and water checks
    // read codes_ and blocked_, so this must run before them. The order of the rest only sets the
    // order of the problems.
    PlaceStructures();
    CheckCampaign();
    CheckRadar();
    CheckPlaces();
    CheckStock();
    CheckOpenCells();
    CheckWays();
    CheckFixedBonuses();
    CheckBorderWater();
    CheckDecorations();
    return problems_;
  }

 private:
  void Fault(const std::string& rule, int line, const std::string& message) {
    problems_.push_back({rule, line, message});
  }

  // The game's view of the grid once structures stand: blocked footprint cells and, for every
  // cell, whether it lies under a structure's picture.
  void PlaceStructures() {
    // A working copy that structures overwrite; level_.cells keeps what the source says, which the
    // radar and placement rules still need.
    for (int i = 0; i < kMapColumns; ++i)
      for (int j = 0; j < kMapRows; ++j) codes_[i][j] = level_.cells[i][j];
    for (const SourceStructure& s : level_.structures) {
      StructureFootprint f = FootprintOf(s.name, level_.tileSet);
      int i0 = s.topLeft.column - 1, j0 = s.topLeft.row - 1;
      // Testing two opposite corners is enough for a rectangle. On the map's 19 columns and 16
      // rows, a 2 by 4 footprint at (18, 13) covers 0-based columns 17 to 18 and rows 12 to 15 and
      // just fits.
      if (!InsideMap0(i0, j0) || !InsideMap0(i0 + f.width - 1, j0 + f.height - 1)) {
        Fault("structures", s.line,
              s.name + " at " + CellText(s.topLeft.column, s.topLeft.row) +
                  " reaches past the map's edge");
        // A refused structure marks nothing, so no write leaves the grids and the later checks see
        // the level as if it were not there.
        continue;
      }
      for (int dx = 0; dx < f.width; ++dx) {
        for (int dy = 0; dy < f.height; ++dy) {
          // The whole rectangle is covered, but only its 'X' cells are blocked. A '.' cell can
          // therefore be driven through, yet may not hold a radar cell, spawn or gun.
          covered_[i0 + dx][j0 + dy] = true;
          if (f.Blocks(dx, dy)) {
            blocked_[i0 + dx][j0 + dy] = true;
            codes_[i0 + dx][j0 + dy] = kCellBlock;
          }
        }
      }
    }
  }

  // Only level 1-1 and the tenth level of a chapter are tested here. The comparison of two
  // conditions fails when exactly one holds: chapter 4 ending on another tile set, or another
  // chapter ending on tile set 4.
  void CheckCampaign() {
    if (chapter_ == 1 && levelNumber_ == 1) {
      // The controls hint, which holds back the first enemies, shows only on tile set 2.
      if (level_.tileSet != 2)
        Fault("first level", 0, "chapter 1 level 1 must use tile set 2 (jungle)");
      if (level_.player1 != CellPos{kTutorialColumn, kTutorialRow})
        Fault("first level", 0,
              "player 1 must start at " + CellText(kTutorialColumn, kTutorialRow) +
                  ", where the tutorial points");
    }
    // A tenth level on tile set 4 ends the game, so only the last chapter may do that.
    if (levelNumber_ == 10 && (level_.tileSet == 4) != (chapter_ == 4))
      Fault("chapter end", 0,
            chapter_ == 4 ? "the last level of the game must use tile set 4"
                          : "only the game's last level may end a chapter on tile set 4");
  }

  void CheckRadar() {
    int count = 0;
    for (int i = 0; i < kMapColumns; ++i) {
      for (int j = 0; j < kMapRows; ++j) {
        // Reads the source code, not codes_, so a radar cell under a structure is still counted
        // and reported instead of vanishing beneath the block code.
        if (level_.cells[i][j] != kCellRadar) continue;
        ++count;
        std::string where = "radar cell " + CellText(i + 1, j + 1);
        if (i == 0 || j == 0 || i == kMapColumns - 1 || j == kMapRows - 1)
          Fault("radar", 0, where + " lies on the map's edge");
        if (covered_[i][j]) Fault("radar", 0, where + " lies under a structure");
        // The base fortification rings each radar cell; a neighbouring radar would be walled over.
        for (int di = 0; di <= 1; ++di) {
          for (int dj = -1; dj <= 1; ++dj) {
            // Looks only at neighbours the scan reaches later: the one below and three in the next
            // column. Each touching pair is thus reported once; 0-based radars (4, 4) and (5, 3)
            // are reported from (4, 4) only.
            if ((di == 0 && dj <= 0)) continue;
            int a = i + di, b = j + dj;
            if (InsideMap0(a, b) && level_.cells[a][b] == kCellRadar)
              Fault("radar", 0, where + " touches radar cell " + CellText(a + 1, b + 1));
          }
        }
      }
    }
    if (count == 0) Fault("radar", 0, "the level has no radar cell");
  }

  struct Placed {
    // CheckPlaces recognises the two spawns by the prefix "player", so no other kind may start
    // with that word.
    std::string what;
    CellPos cell;
    int line;
  };

  // A player column of 0 means no spawn was given; such a player is left out here and reported by
  // CheckPlaces instead.
  std::vector<Placed> AllPlaces() const {
    std::vector<Placed> all;
    if (level_.player1.column != 0) all.push_back({"player 1's spawn", level_.player1, 0});
    if (level_.player2.column != 0) all.push_back({"player 2's spawn", level_.player2, 0});
    for (const SourcePlace& p : level_.respawns) all.push_back({"respawn point", p.cell, p.line});
    for (const SourcePlace& p : level_.paralysers)
      all.push_back({"paralysing gun", p.cell, p.line});
    for (const SourcePlace& p : level_.rockets) all.push_back({"rocket gun", p.cell, p.line});
    return all;
  }

  // The centre cell is part of the search, so a radar cell counts as next to itself.
  bool NextToRadar(int i, int j) const {
    for (int a = i - 1; a <= i + 1; ++a)
      for (int b = j - 1; b <= j + 1; ++b)
        if (InsideMap0(a, b) && level_.cells[a][b] == kCellRadar) return true;
    return false;
  }

  void CheckPlaces() {
    if (level_.player1.column == 0) Fault("player spawns", 0, "player 1 has no spawn cell");
    if (level_.player2.column == 0) Fault("player spawns", 0, "player 2 has no spawn cell");
    // Two missing spawns would also compare equal, so the column test keeps them from being
    // reported as shared.
    if (level_.player1.column != 0 && level_.player1 == level_.player2)
      Fault("player spawns", 0, "both players spawn on the same cell");

    std::vector<Placed> all = AllPlaces();
    for (size_t k = 0; k < all.size(); ++k) {
      const Placed& p = all[k];
      int i = p.cell.column - 1, j = p.cell.row - 1;
      std::string where = p.what + " at " + CellText(p.cell.column, p.cell.row);
      if (!InsideMap0(i, j)) {
        Fault("inside the map", p.line, where + " lies outside the map");
        // The tests below index the grids directly, so a place outside the map must stop here.
        continue;
      }
      // Takes the source code, so a place on ground under a structure gets the structure fault
      // alone and not a misleading one about its cell code. Web is refused here although
      // IsOpenCode accepts it.
      int code = level_.cells[i][j];
      if (code != kCellGround && code != kCellIce && code != kCellSwamp)
        Fault("on ground", p.line,
              where + " stands on '" + CellCodeChar(code) + "', not on ground, ice or swamp");
      if (covered_[i][j]) Fault("clear of structures", p.line, where + " lies under a structure");
      // The base fortification walls in every neighbour of a radar cell.
      if (NextToRadar(i, j)) Fault("radar ring", p.line, where + " lies next to a radar cell");
      // Comparing with earlier places only reports each sharing pair once; three guns on one cell
      // give three faults.
      for (size_t m = 0; m < k; ++m) {
        bool bothPlayers = p.what.starts_with("player") && all[m].what.starts_with("player");
        if (all[m].cell == p.cell && !bothPlayers)  // two players on one cell: reported above
          Fault("one per cell", p.line, where + " shares its cell with " + all[m].what);
      }
    }
  }

  // A level without any stock may do without respawn points.
  void CheckStock() {
    int stock = level_.stock[0] + level_.stock[1] + level_.stock[2];
    if (stock > 0 && level_.respawns.empty())
      Fault("stock", 0, "the level has enemy stock but no respawn point");
  }

  // Brick is left out because it has to be shot away first; Crossable adds it for finding ways.
  static bool IsOpenCode(int code) {
    return code == kCellGround || code == kCellIce || code == kCellSwamp || code == kCellWeb;
  }

  void CheckOpenCells() {
    int open = 0;
    for (int i = 0; i < kMapColumns; ++i)
      for (int j = 0; j < kMapRows; ++j)
        if (!blocked_[i][j] && IsOpenCode(codes_[i][j])) ++open;
    // Exactly kMinOpenCells is enough: 20 passes and 19 is refused.
    if (open < kMinOpenCells)
      Fault("open cells", 0,
            "the level has " + std::to_string(open) + " open cells, fewer than " +
                std::to_string(kMinOpenCells));
  }

  // Cells a tank can enter or shoot its way through. Water counts as a wall: the enemies' path
  // finder never plans across it.
  bool Crossable(int i, int j) const {
    // The bounds test must come first, since callers pass neighbours that may lie past the edge.
    return InsideMap0(i, j) && !blocked_[i][j] &&
           (IsOpenCode(codes_[i][j]) || codes_[i][j] == kCellBrick);
  }

  using Reach = std::array<std::array<bool, kMapRows>, kMapColumns>;

  // Breadth-first flood fill through side neighbours only, so a diagonal gap is no way through. A
  // start that cannot be crossed gives a grid with nothing reached.
  Reach ReachFrom(int i0, int j0) const {
    Reach seen{};
    std::deque<Cell0> queue;
    if (!Crossable(i0, j0)) return seen;
    seen[i0][j0] = true;
    queue.push_back({i0, j0});
    static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!queue.empty()) {
      Cell0 c = queue.front();
      queue.pop_front();
      for (const auto& s : kSteps) {
        int a = c.i + s[0], b = c.j + s[1];
        if (Crossable(a, b) && !seen[a][b]) {
          // Marked when queued, not when taken out, so a cell seen from two sides enters the queue
          // once.
          seen[a][b] = true;
          queue.push_back({a, b});
        }
      }
    }
    return seen;
  }

  static bool Reaches(const Reach& reach, int i, int j) {
    return InsideMap0(i, j) && reach[i][j];
  }

  // A radar cell is reached from any reached cell beside it.
  static bool ReachesRadar(const Reach& reach, int i, int j) {
    // The radar code is not among the crossable ones, so the fill stops beside it. One of its four
    // sides must be reached; a diagonal cell is not enough.
    return Reaches(reach, i - 1, j) || Reaches(reach, i + 1, j) || Reaches(reach, i, j - 1) ||
           Reaches(reach, i, j + 1);
  }

  void CheckWays() {
    for (const SourcePlace& r : level_.respawns) {
      int i0 = r.cell.column - 1, j0 = r.cell.row - 1;
      if (!Crossable(i0, j0)) continue;  // already refused by the placement rules
      // One fill per respawn point answers all its targets. Every respawn point needs its own way
      // to every radar cell and both spawns, so one that is cut off from two radar cells gives two
      // faults.
      Reach reach = ReachFrom(i0, j0);
      std::string from = "respawn point " + CellText(r.cell.column, r.cell.row);
      for (int i = 0; i < kMapColumns; ++i)
        for (int j = 0; j < kMapRows; ++j)
          if (level_.cells[i][j] == kCellRadar && !ReachesRadar(reach, i, j))
            Fault("ways", r.line, from + " has no way to radar cell " + CellText(i + 1, j + 1));
      const CellPos spawns[2] = {level_.player1, level_.player2};
      for (int p = 0; p < 2; ++p) {
        // Unlike a radar cell, the spawn cell itself must be reached. A missing player is skipped,
        // having been reported already.
        if (spawns[p].column != 0 && !Reaches(reach, spawns[p].column - 1, spawns[p].row - 1))
          Fault("ways", r.line,
                from + " has no way to player " + std::to_string(p + 1) + "'s spawn");
      }
    }
  }

  void CheckFixedBonuses() {
    for (const FixedBonus& b : kFixedBonuses) {
      if (b.chapter != chapter_ || b.level != levelNumber_) continue;
      int i = b.cell.i, j = b.cell.j;
      std::string where = "the fixed bonus cell " + CellText(i + 1, j + 1);
      // Brick fails here even though a tank could shoot through it: the bonus cell has to be open
      // from the start.
      if (blocked_[i][j] || !IsOpenCode(codes_[i][j])) {
        Fault("fixed bonuses", 0, where + " is not open");
        continue;
      }
      const CellPos spawns[2] = {level_.player1, level_.player2};
      for (int p = 0; p < 2; ++p) {
        int si = spawns[p].column - 1, sj = spawns[p].row - 1;
        // A missing player becomes cell (-1, -1), which the bounds test inside Crossable turns
        // down.
        if (!Crossable(si, sj)) continue;  // refused by the placement rules
        if (!ReachFrom(si, sj)[i][j])
          Fault("fixed bonuses", 0, "player " + std::to_string(p + 1) + " cannot reach " + where);
      }
    }
  }

  // Water mask as the border levels draw it: the water goes on past the map's edge.
  int MaskWithOuterWater(int i, int j) const {
    auto water = [&](int a, int b) { return !InsideMap0(a, b) || codes_[a][b] == kCellWater; };
    int mask = 0;
    // A corner is set only when the diagonal cell and both side cells around it are water. For
    // 0-based cell (3, 0) with water at (2, 0), (2, 1) and (3, 1) but ground at (4, 0), the result
    // is 1 + 4 = 5, as listed for level 4-9.
    if (water(i - 1, j - 1) && water(i, j - 1) && water(i - 1, j)) mask |= 1;
    if (water(i, j - 1) && water(i + 1, j - 1) && water(i + 1, j)) mask |= 2;
    if (water(i - 1, j) && water(i - 1, j + 1) && water(i, j + 1)) mask |= 4;
    if (water(i, j + 1) && water(i + 1, j + 1) && water(i + 1, j)) mask |= 8;
    return mask;
  }

  void CheckBorderWater() {
    const BorderLevel* border = nullptr;
    for (const BorderLevel& b : kBorderLevels)
      if (b.chapter == chapter_ && b.level == levelNumber_) border = &b;
    // Levels outside the table have no rule for water at the edge.
    if (border == nullptr) return;
    int borderWater = 0;
    for (int i = 0; i < kMapColumns; ++i) {
      for (int j = 0; j < kMapRows; ++j) {
        bool onBorder = i == 0 || j == 0 || i == kMapColumns - 1 || j == kMapRows - 1;
        if (!onBorder) continue;
        // All four corner bits, meaning inner water, unless the table names this cell.
        int drawn = 15;
        bool named = false;
        for (const BorderMask& m : border->masks) {
          if (m.cell.i == i && m.cell.j == j) {
            drawn = m.mask;
            named = true;
          }
        }
        if (codes_[i][j] != kCellWater) {
          // A listed cell without water is a fault of its own, as there is no mask to compare.
          if (named)
            Fault("border water", 0, "cell " + CellText(i + 1, j + 1) + " must hold water");
          continue;
        }
        ++borderWater;
        if (MaskWithOuterWater(i, j) != drawn)
          Fault("border water", 0,
                "water at " + CellText(i + 1, j + 1) +
                    " does not match the shore the game draws there");
      }
    }
    if (borderWater == 0) Fault("border water", 0, "no water reaches the map's edge");
  }

  void CheckDecorations() {
    for (const SourceDecoration& d : level_.decorations) {
      // Positions are in pixels, so the limits are cell counts times kCellPixels; a position
      // exactly on the right or bottom limit is already outside.
      if (d.x < 0 || d.y < 0 || d.x >= kMapColumns * kCellPixels || d.y >= kMapRows * kCellPixels)
        Fault("decorations", d.line, "a decoration lies outside the battlefield");
    }
  }

  // Held by reference, so the level must outlive the validator. ValidateLevel keeps to this by
  // using a temporary within one expression.
  const LevelSource& level_;
  int chapter_;
  int levelNumber_;
  std::vector<LevelProblem> problems_;
  // Source codes with kCellBlock written over the blocked footprint cells.
  std::array<std::array<int, kMapRows>, kMapColumns> codes_{};
  Reach blocked_{};
  // Every blocked cell is also covered, but not the other way round.
  Reach covered_{};
};

}  // namespace

std::vector<LevelProblem> ValidateLevel(const LevelSource& level, int chapter, int levelNumber) {
  return Validator(level, chapter, levelNumber).Run();
}

std::vector<LevelProblem> CheckLevel(const std::string& text, int chapter, int levelNumber,
                                     LevelSource* parsed) {
  std::vector<LevelProblem> problems;
  LevelSource level = ParseLevelSource(text, problems);
  // A level read only in part could break rules merely because its text failed, so parse problems
  // are returned alone.
  if (problems.empty()) problems = ValidateLevel(level, chapter, levelNumber);
  // Handed over even when the level is refused, so the caller must look at the problems before
  // using it.
  if (parsed != nullptr) *parsed = level;
  return problems;
}
