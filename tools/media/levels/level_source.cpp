/*
 * Parses the text form of a level into a LevelSource and gathers the faults in a list instead of
 * stopping at the first. Lines are taken one by one: named lines are dispatched on their first
 * word until the grid is announced, the next 16 lines fill the cell table, and named lines may
 * follow again. Checks for a missing grid, missing rows and a missing tile set come at the end.
 * Guns, respawn points, structures and decorations keep their source line number, so that later
 * checks can point at it.
 */
#include "level_source.h"

#include <charconv>
#include <sstream>

namespace {

// A character's index is its cell code, so the order must match CellCode: '#' is 1, '^' is 8.
constexpr char kCellChars[] = ".#XR~-%*^";

// Decoration images by name and the object kind the map file gives each.
struct DecorationName {
  const char* name;
  int kind;
};
constexpr DecorationName kDecorations[] = {
    {"env04", 9}, {"env05", 10}, {"env01", 11}, {"env02", 12}, {"env03", 13}};

int CodeOfChar(char c) {
  for (int code = 0; kCellChars[code] != 0; ++code) {
    if (kCellChars[code] == c) return code;
  }
  return -1;
}

// Accepts a word only when it is used up entirely, so 12x fails, as do a leading plus and a value
// too big for int.
bool ToInt(const std::string& word, int& value) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end;
}

std::vector<std::string> SplitWords(const std::string& line) {
  // Cuts off a comment; without a '#' find gives npos and the whole line stays. Grid rows don't
  // come through here, as '#' is brick there.
  std::string text = line.substr(0, line.find('#'));
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

class Parser {
 public:
  Parser(LevelSource& level, std::vector<LevelProblem>& problems)
      : level_(level), problems_(problems) {}

  void Run(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      ++lineNo_;
      // A carriage return left from a CRLF file would count as a 20th cell in a grid row.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (gridRow_ >= 0 && gridRow_ < kMapRows) {
        GridLine(line);
        continue;
      }
      NamedLine(line);
    }
    if (gridRow_ < 0) Fault("syntax", 0, "the level has no grid");
    else if (gridRow_ < kMapRows)
      Fault("syntax", lineNo_, "the grid has " + std::to_string(gridRow_) + " rows, not 16");
    if (!seenTileSet_) Fault("syntax", 0, "the level names no tile set");
  }

 private:
  void Fault(const std::string& rule, int line, const std::string& message) {
    problems_.push_back({rule, line, message});
  }

  void GridLine(const std::string& line) {
    // A row is exactly 19 cell characters; anything after a blank (row numbers) is ignored.
    std::string row = line.substr(0, line.find_first_of(" \t"));
    if (row.size() != kMapColumns) {
      Fault("syntax", lineNo_,
            "grid row " + std::to_string(gridRow_ + 1) + " has " + std::to_string(row.size()) +
                " cells, not 19");
    }
    // A short row leaves its remaining cells at ground, and a long one is cut at 19, so reading
    // goes on after the fault.
    for (int i = 0; i < kMapColumns && i < static_cast<int>(row.size()); ++i) {
      int code = CodeOfChar(row[i]);
      if (code < 0) {
        Fault("cell codes", lineNo_,
              std::string("'") + row[i] + "' at cell (" + std::to_string(i + 1) + ", " +
                  std::to_string(gridRow_ + 1) + ") is no cell code 0..8");
        code = kCellGround;
      }
      level_.cells[i][gridRow_] = code;
    }
    ++gridRow_;
  }

  // Reads count integers after the keyword, each within lo..hi.
  bool Numbers(const std::vector<std::string>& words, size_t first, size_t count, int lo, int hi,
               std::vector<int>& out) {
    // The count is exact: with first 2 and count 2, "structure struct01 3 4" passes with its 4
    // words. After a false return out may be partly filled.
    if (words.size() != first + count) {
      Fault("syntax", lineNo_,
            "'" + words[0] + "' takes " + std::to_string(count) + " numbers");
      return false;
    }
    out.clear();
    for (size_t k = first; k < words.size(); ++k) {
      int v = 0;
      if (!ToInt(words[k], v)) {
        Fault("syntax", lineNo_, "'" + words[k] + "' is not a whole number");
        return false;
      }
      if (v < lo || v > hi) {
        Fault("syntax", lineNo_,
              "'" + words[k] + "' lies outside " + std::to_string(lo) + ".." + std::to_string(hi));
        return false;
      }
      out.push_back(v);
    }
    return true;
  }

  // Marks the keyword as seen before its numbers are read, so a second line is a repeat even if
  // the first one was malformed.
  bool Once(bool& seen, const std::string& keyword) {
    if (seen) {
      Fault("syntax", lineNo_, "'" + keyword + "' is given twice");
      return false;
    }
    seen = true;
    return true;
  }

  void NamedLine(const std::string& line) {
    std::vector<std::string> words = SplitWords(line);
    if (words.empty()) return;
    const std::string& key = words[0];
    std::vector<int> n;
    // Coordinates are only checked for being numbers here; the validator judges the range.
    constexpr int kAny = 1 << 20;
    if (key == "title") {
      // Taken from the raw line, so that a '#' and inner spaces stay in the title.
      size_t at = line.find("title") + 5;
      size_t start = line.find_first_not_of(" \t", at);
      level_.title = start == std::string::npos ? "" : line.substr(start);
    } else if (key == "tileset") {
      if (Once(seenTileSet_, key) && Numbers(words, 1, 1, 1, 4, n)) level_.tileSet = n[0];
    } else if (key == "stock") {
      if (Once(seenStock_, key) && Numbers(words, 1, 3, 0, 255, n))
        level_.stock = {n[0], n[1], n[2]};
    } else if (key == "caps") {
      if (Once(seenCaps_, key) && Numbers(words, 1, 4, 0, 255, n))
        level_.caps = {n[0], n[1], n[2], n[3]};
    } else if (key == "player1" || key == "player2") {
      bool& seen = key == "player1" ? seenP1_ : seenP2_;
      if (Once(seen, key) && Numbers(words, 1, 2, -kAny, kAny, n))
        (key == "player1" ? level_.player1 : level_.player2) = {n[0], n[1]};
    } else if (key == "respawn" || key == "paralyser" || key == "rocket") {
      if (Numbers(words, 1, 2, -kAny, kAny, n)) {
        auto& list = key == "respawn"     ? level_.respawns
                     : key == "paralyser" ? level_.paralysers
                                          : level_.rockets;
        list.push_back({{n[0], n[1]}, lineNo_});
      }
    } else if (key == "structure") {
      if (words.size() < 2 || (words[1] != "struct01" && words[1] != "struct02")) {
        Fault("syntax", lineNo_, "a structure is named struct01 or struct02");
      } else if (Numbers(words, 2, 2, -kAny, kAny, n)) {
        level_.structures.push_back({words[1], {n[0], n[1]}, lineNo_});
      }
    } else if (key == "decor") {
      Decoration(words);
    } else if (key == "bias") {
      if (Numbers(words, 1, 3, -kAny, kAny, n)) {
        // Checked here, because the value goes straight into the array, and a column or row of 0
        // would index outside it.
        if (n[0] < 1 || n[0] > kMapColumns || n[1] < 1 || n[1] > kMapRows)
          Fault("syntax", lineNo_, "the cost bias names a cell outside the map");
        else if (n[2] < 0 || n[2] > 255)
          Fault("syntax", lineNo_, "a cost bias lies within 0..255");
        else
          level_.bias[n[0] - 1][n[1] - 1] = n[2];
      }
    } else if (key == "grid") {
      // Moving from -1 to 0 sends the following lines to GridLine. After the grid the counter
      // stays at 16, so a second one is still noticed.
      if (gridRow_ >= 0) Fault("syntax", lineNo_, "'grid' is given twice");
      else gridRow_ = 0;
    } else {
      Fault("syntax", lineNo_, "unknown line '" + key + "'");
    }
  }

  // decor <name> <column> <row> [dx dy]: centred on the cell, moved by (dx, dy) pixels.
  void Decoration(const std::vector<std::string>& words) {
    int kind = 0;
    for (const DecorationName& d : kDecorations) {
      if (words.size() > 1 && words[1] == d.name) kind = d.kind;
    }
    if (kind == 0) {
      Fault("syntax", lineNo_, "a decoration is named env01..env05");
      return;
    }
    std::vector<int> n;
    // Six words mean that an offset is given; five words ask for 2 numbers and fail the count.
    size_t count = words.size() == 6 ? 4 : 2;
    if (!Numbers(words, 2, count, -100000, 100000, n)) return;
    // Centre of a 1-based cell: column 3 gives 48 * 3 - 24 = 120, and a dx of -10 makes it 110.
    // The 100000 limit keeps the product within int.
    int x = kCellPixels * n[0] - kCellPixels / 2 + (count == 4 ? n[2] : 0);
    int y = kCellPixels * n[1] - kCellPixels / 2 + (count == 4 ? n[3] : 0);
    level_.decorations.push_back({kind, x, y, lineNo_});
  }

  LevelSource& level_;
  std::vector<LevelProblem>& problems_;
  int lineNo_ = 0;
  // -1 before the grid, 0 to 15 while its rows are read, 16 once it is complete.
  int gridRow_ = -1;
  bool seenTileSet_ = false, seenStock_ = false, seenCaps_ = false;
  bool seenP1_ = false, seenP2_ = false;
};

}  // namespace

char CellCodeChar(int code) {
  return code >= 0 && code <= kCellHedgehog ? kCellChars[code] : '?';
}

// Appends to problems without clearing it, so several levels can share one list.
LevelSource ParseLevelSource(const std::string& text, std::vector<LevelProblem>& problems) {
  LevelSource level;
  Parser(level, problems).Run(text);
  return level;
}
