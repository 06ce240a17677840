// The data files the media build writes into the game folder (the tests' working folder):
// text table, phrases, story pages, help pages and the font, checked the way the game
// reads and shows them.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/pack_file.h"
#include "platform/stream.h"
#include "platform/text.h"

namespace fs = std::filesystem;

namespace {

// The layout checks below measure against this screen, the size StartupTest opens its graphics at.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// A file that cannot be opened reads as an empty string, so a missing file shows up in the
// callers' checks on its contents, not here.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines as the game's line reader gives them: a final line feed adds no empty line.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    // A last line without a line feed still counts. Empty lines in between are kept: "a\n\nb"
    // gives "a", "" and "b".
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

Text T(const std::string& latin1) { return FromLatin1(latin1); }

// The shipped font at the pixel sizes the game loads, measured as FreeType lays text out:
// advances plus kerning, rounded up to whole pixels.
class Fonts {
 public:
  static int Width(int size, const std::string& latin1) {
    FT_Face face = Face(size);
    // Without a face the width is about a million pixels, so a check against an upper limit fails
    // instead of passing on a width of 0.
    if (!face) return 1 << 20;
    FT_Pos width = 0;
    FT_UInt previous = 0;
    for (unsigned char c : latin1) {
      const FT_UInt glyph = FT_Get_Char_Index(face, c);
      // Glyph 0 stands for "no such character", and previous is also 0 before the first letter, so
      // kerning applies only between two glyphs the font really has.
      if (previous && glyph && FT_HAS_KERNING(face)) {
        FT_Vector kern{};
        FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kern);
        width += kern.x;
      }
      if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0) width += face->glyph->advance.x;
      previous = glyph;
    }
    // FreeType counts in 64ths of a pixel. Adding 63 before the shift rounds up: 640 units give 10
    // pixels, 641 give 11.
    return static_cast<int>((width + 63) >> 6);
  }
  static int LineHeight(int size) {
    FT_Face face = Face(size);
    return face ? static_cast<int>((face->size->metrics.height + 63) >> 6) : 1 << 20;
  }

 private:
  // Opens the font once per pixel size and keeps the library and faces until the process ends.
  // Each size needs a face of its own because the pixel size is set on the face itself.
  static FT_Face Face(int size) {
    static FT_Library library = nullptr;
    static std::map<int, FT_Face> faces;
    if (!library && FT_Init_FreeType(&library) != 0) return nullptr;
    // A reference into the map, so opening the face fills its slot. After a failure the slot is
    // null again, and the next call retries and reports once more.
    FT_Face& face = faces[size];
    if (!face) {
      if (FT_New_Face(library, "media/font.ttf", 0, &face) != 0) {
        ADD_FAILURE() << "media/font.ttf does not load";
        face = nullptr;
        return nullptr;
      }
      FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    }
    return face;
  }
};

// Base names of files in the speech folder, which Phrases completes with ".txt".
const std::vector<std::string> kChatter = {"stupid", "birth", "player", "radar",
                                           "empturret", "rocketturret", "camping"};
const std::vector<std::string> kStoryPages = {"intro", "chapter1", "chapter2", "chapter3", "outro"};

std::vector<std::string> Phrases(const std::string& category) {
  return Lines(ReadFile(fs::path("speech") / (category + ".txt")));
}

// The text table as the game reads it: line 1 a header, then index in characters 1-3 and
// the trimmed text from character 5.
std::map<int, std::string> TextTable(std::vector<int>* order = nullptr) {
  std::map<int, std::string> table;
  const std::vector<std::string> lines = Lines(ReadFile("media/stringe.dat"));
  // Starts at 1 to pass over the header. An empty or missing file has no lines and gives an empty
  // table.
  for (size_t i = 1; i < lines.size(); ++i) {
    const int index = TextToInt(T(lines[i].substr(0, 3)));
    // For "007 ab" the index is 7 and the text "ab"; a line shorter than five characters, such as
    // "019", gives an empty text. A repeated index overwrites the earlier text.
    table[index] = lines[i].size() < 5 ? "" : ToLatin1(TrimSpace(T(lines[i].substr(4))));
    // Keeps repeats that the map hides, so a caller can tell that an index was given twice.
    if (order) order->push_back(index);
  }
  return table;
}

TEST(GameData, TextFilesAreLatin1WithLineFeedsAndLowerCaseNames) {
  std::vector<fs::path> files = {"media/stringe.dat"};
  for (const auto& e : fs::directory_iterator("speech")) files.push_back(e.path());
  // Help pages are numbered from 1 without gaps: the first missing number ends the search, and a
  // page after it would not be checked.
  for (int n = 1; fs::exists("media/help" + std::to_string(n) + ".dat"); ++n)
    files.push_back("media/help" + std::to_string(n) + ".dat");
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    const std::string name = file.generic_string();
    // The name compared is the whole relative path, so the folder has to be in lower case too.
    EXPECT_EQ(name, ToLatin1(ToLowerCase(T(name))));
    const std::string bytes = ReadFile(file);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\n');
    for (unsigned char c : bytes) {
      // Printable Latin-1 and LF only: no CR, no control characters, no UTF-8 leftovers.
      const bool ok = c == '\n' || (c >= 0x20 && c < 0x7F) || c >= 0xA0;
      ASSERT_TRUE(ok) << "byte " << int(c);
    }
  }
}

TEST(GameData, FontCoversLatin1AndShipsWithItsLicence) {
  // Opens a library and face of its own, apart from the cached ones in Fonts, and can therefore
  // release both. No pixel size is set, since looking up characters does not need one.
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(library, "media/font.ttf", 0, &face), 0);
  EXPECT_TRUE(FT_IS_SCALABLE(face));
  for (unsigned code = 0x20; code <= 0xFF; ++code) {
    if (code >= 0x7F && code < 0xA0) continue;  // control characters
    // FreeType answers 0 for a character the font lacks, which would be drawn as the missing-glyph
    // shape.
    EXPECT_NE(FT_Get_Char_Index(face, code), 0u) << "U+" << std::hex << code;
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  const std::string licence = ReadFile("media/font-licence.txt");
  EXPECT_NE(licence.find("Permission is hereby granted"), std::string::npos);
  EXPECT_GT(Fonts::LineHeight(15), 0);
}

TEST(GameData, TextTableHasEveryIndexTheGameReadsOnceAndFittingItsPlace) {
  std::vector<int> order;
  const std::map<int, std::string> table = TextTable(&order);
  // The 39 texts from 1 to 42 without 29, 30 and 37, the same set the start-up test expects to be
  // named when the table is empty.
  std::vector<int> read;
  for (int i = 1; i <= 42; ++i)
    if (i != 29 && i != 30 && i != 37) read.push_back(i);
  for (int i : read) EXPECT_FALSE(table.count(i) == 0 || table.at(i).empty()) << "text " << i;
  std::set<int> seen;
  // insert reports false for an index already in the set, which is how a second line for the same
  // text is caught.
  for (int i : order) EXPECT_TRUE(seen.insert(i).second) << "text " << i << " given twice";

  // A missing index reads as an empty text, so the width checks can go on after the loop above has
  // reported it.
  auto text = [&](int i) { return table.count(i) ? table.at(i) : std::string(); };
  // Widths in the normal font (15 px) that keep each text inside its place on screen.
  struct Place {
    std::string shown;
    int maxWidth;
    const char* where;
  };
  // Texts shown with a number are measured with a sample number attached, such as text 34 with a
  // seven-digit score. Text 35 is not listed because the story page test measures it in the large
  // font.
  const Place places[] = {
      {text(1), 600, "results prompt at x 320"},
      {text(2), 600, "controls hint at x 410"},
      {text(3), 200, "label over a tank"},
      {text(4), 150, "label under an enemy tank"},
      {text(5), 900, "tutorial line centred at x 455"},
      {text(6), 125, "options label left of the slider"},
      {text(7), 125, "options label left of the slider"},
      {text(8), 125, "options label left of the slider"},
      {text(9), 125, "options label left of the slider"},
      {text(10), 165, "options label left of the box"},
      {text(11), 165, "options label left of the box"},
      {text(42), 165, "options label left of the box"},
      {text(12), 200, "player choice label"},
      {text(13), 200, "player choice label"},
      {text(14), 300, "play page heading"},
      {text(15), 300, "chapter name"},
      {text(16), 300, "chapter name"},
      {text(17), 300, "chapter name"},
      {text(18), 300, "chapter name"},
      {text(19), 290, "question box"},
      {text(27), 290, "question box"},
      {text(28), 290, "question box"},
      {text(20), 200, "difficulty heading"},
      {text(21), 125, "difficulty label, left column"},
      {text(22), 125, "difficulty label, left column"},
      {text(23), 125, "difficulty label, right column"},
      {text(24), 125, "difficulty label, right column"},
      {text(25) + " 10 " + text(26) + " 10", 380, "help page line between x 340 and the buttons"},
      {text(31) + "10", 118, "side panel, right-aligned"},
      {text(36) + "99", 118, "side panel, right-aligned"},
      {text(32), 150, "results column"},
      {text(33), 150, "results column"},
      {text(34) + " 9999999", 150, "results score, 150 apart"},
      {text(38), 900, "level message"},
      {text(39), 900, "level message"},
      {text(40), 125, "score table name"},
      {text(41), 125, "score table name"},
  };
  for (const Place& p : places) EXPECT_LE(Fonts::Width(15, p.shown), p.maxWidth) << p.shown << ": " << p.where;
  // The side-panel labels run straight into their number, so they must keep a space
  // that trimming does not take (a no-break space).
  for (int i : {31, 36}) EXPECT_EQ(static_cast<unsigned char>(text(i).back()), 0xA0) << "text " << i;
}

TEST(GameData, EveryPhraseCategoryIsFilledAndChatterFitsABubble) {
  for (const std::string& category : kChatter) {
    SCOPED_TRACE(category);
    const std::vector<std::string> lines = Phrases(category);
    EXPECT_GE(lines.size(), 12u);
    // A set drops repeats, so it is smaller than the list as soon as two lines are the same.
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size()) << "repeated line";
    for (const std::string& line : lines) {
      EXPECT_FALSE(line.empty());
      EXPECT_LE(Fonts::Width(15, line), 300) << line;
    }
  }
  const std::vector<std::string> loading = Phrases("loading");
  EXPECT_GE(loading.size(), 20u);
  for (const std::string& line : loading) {
    EXPECT_FALSE(line.empty());
    // Leaves 20 pixels free on each side, so a line may be at most 984 pixels wide.
    EXPECT_LE(Fonts::Width(18, line), kScreenWidth - 40) << line;  // centred on the loading screen
  }
  // Only presence is checked here; the story page test below measures the layout of these pages.
  for (const std::string& page : kStoryPages) EXPECT_FALSE(Phrases(page).empty()) << page;
}

// A story page: lines from x 180, 20 pixels apart, centred by the sum of their line
// heights; after a chapter the award line 100 below and the medal 60 below the last line,
// all above the prompt 40 pixels from the bottom.
TEST(GameData, StoryPagesFitTheScreenInTheLargeFont) {
  const int lineHeight = Fonts::LineHeight(18);
  const std::string award = TextTable()[35];
  // The medal is placed from the width of this fixed English text, not from text 35, so a longer
  // award line does not push the medal away. With both widths at 200 the medal stands at 512 - 100
  // + 190 = 602, and the award line runs from 382 to 582, which with its 10-pixel gap ends at 592
  // and fits.
  const int medalX = kScreenWidth / 2 - Fonts::Width(18, "Rewarded with medal:") / 2 + 190;
  const int awardX = kScreenWidth / 2 - Fonts::Width(18, award) / 2 - 30;
  EXPECT_LT(awardX + Fonts::Width(18, award) + 10, medalX) << "award line runs into the medal";
  constexpr int kMedalHeight = 100;
  for (const std::string& page : kStoryPages) {
    SCOPED_TRACE(page);
    const std::vector<std::string> lines = Phrases(page);
    // The right margin equals the left one, which leaves 664 pixels for a line.
    for (const std::string& line : lines) EXPECT_LE(180 + Fonts::Width(18, line), kScreenWidth - 180) << line;
    const int n = static_cast<int>(lines.size());
    // Centring uses the font's line height while the lines advance by 20, so the block need not
    // sit exactly in the middle. Ten lines at a line height of 22 start at 384 - 110 = 274 and end
    // at 474.
    const int top = kScreenHeight / 2 - n * lineHeight / 2;
    const int end = top + 20 * n;
    EXPECT_GE(top, 20);
    const int prompt = kScreenHeight - 40;
    // The intro has no award line or medal under it, so its text alone has to clear the prompt.
    if (page == "intro") {
      EXPECT_LE(end, prompt - 20);
    } else {
      EXPECT_LE(end + 100 + lineHeight, prompt - 10);
      // The medal needs end to be at most 564. That is the tighter of the two limits as long as
      // the line height is below 54.
      EXPECT_LE(end + 60 + kMedalHeight, prompt - 4);
    }
  }
}

// Boxes of the help images as the artwork is made (the catalogue's help pictures, the
// controls-hint key pictures, tile cells, tanks and bonus cells).
std::optional<std::pair<int, int>> NominalSize(const std::string& name) {
  static const std::set<std::string> bonuses = {"star", "strike", "defend", "repair", "timestop",
                                                "live", "nuke", "immort", "mines"};
  const std::string lower = ToLatin1(ToLowerCase(T(name)));
  // The length check keeps out longer names such as "help010"; rfind with position 0 is a test for
  // a prefix.
  if (lower.size() == 6 && lower.rfind("help0", 0) == 0 && lower[5] >= '1' && lower[5] <= '7')
    return std::pair(256, 192);
  if (lower == "p1buttons" || lower == "p2buttons") return std::pair(320, 128);
  // Tiles and tanks match by prefix, so whatever suffix picks the tile set does not change the
  // size.
  for (const char* tile : {"helpbrick", "helpblock", "helpweb", "helpegik"})
    if (lower.rfind(tile, 0) == 0) return std::pair(48, 48);
  for (const char* tank : {"helprat", "helpgnat", "helpfat", "helpblast"})
    if (lower.rfind(tank, 0) == 0) return std::pair(64, 64);
  if (bonuses.count(lower)) return std::pair(48, 48);
  // An unknown name gives no size, and the help page test reports it as no such image.
  return std::nullopt;
}

// Where a single (not strip) help image lives in the pack.
std::optional<std::string> PackPath(const std::string& name) {
  const std::string lower = ToLatin1(ToLowerCase(T(name)));
  if (lower.size() == 6 && lower.rfind("help0", 0) == 0) return "media/gfx/" + lower + ".jpg";
  if (lower == "p1buttons" || lower == "p2buttons") return "media/gfx/" + lower + ".png";
  // Maps the name without its suffix to the picture's file name inside a tile set folder.
  const std::map<std::string, std::string> files = {{"helpbrick", "brick"}, {"helpblock", "block"},
                                                    {"helpweb", "web"},     {"helpegik", "egik"},
                                                    {"helprat", "tank2"},   {"helpgnat", "tank3"},
                                                    {"helpfat", "tank4"}};
  // The last two characters are the suffix and the last digit is the set: "helpbrick01" gives
  // "media/tileset1/brick.png". Names must have passed NominalSize first; the shortest it accepts
  // has four characters, so cutting two is in range.
  const std::string stem = lower.substr(0, lower.size() - 2);
  int set = lower.back() - '0';
  // This tank is taken from the set after the one named: "helpblast01" gives
  // "media/tileset2/tank4.png".
  if (stem == "helpblast") return "media/tileset" + std::to_string(set + 1) + "/tank4.png";
  if (files.count(stem)) return "media/tileset" + std::to_string(set) + "/" + files.at(stem) + ".png";
  // Bonus names end here, and the help page test then skips their size check.
  return std::nullopt;
}

// Width and height from a PNG or JPEG header, none when neither.
std::optional<std::pair<int, int>> ImageSize(const std::vector<uint8_t>& b) {
  // Both formats store numbers with the high byte first. PNG keeps width and height as four bytes
  // each at 16 and 20, hence two halves per value and the need for 24 bytes.
  auto be16 = [&](size_t i) { return b[i] << 8 | b[i + 1]; };
  if (b.size() >= 24 && b[0] == 0x89 && b[1] == 'P')
    return std::pair(be16(18) | be16(16) << 16, be16(22) | be16(20) << 16);
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
  // Walks the JPEG segments that follow the two-byte start marker. The bound keeps the furthest
  // read, at i + 8, inside the data.
  for (size_t i = 2; i + 9 < b.size();) {
    if (b[i] != 0xFF) return std::nullopt;
    const int marker = b[i + 1];
    // Frame headers use markers C0 to CF, except C4, C8 and CC, which mean other things. The
    // header stores height before width, so the two are read in swapped order.
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
      return std::pair(be16(i + 7), be16(i + 5));
    // A segment's length counts its own two bytes but not the marker. A first segment at 2 with
    // length 16 puts the next one at 20.
    i += 2 + be16(i + 2);
  }
  return std::nullopt;
}

// Screen area of one help item in pixels; what holds its text or image name for the failure
// messages.
struct Box {
  int left, top, right, bottom;  // right and bottom exclusive
  std::string what;
};

TEST(GameData, HelpPagesParseIntoItemsThatStayOnScreenApart) {
  const int lineHeight = Fonts::LineHeight(15);
  std::set<std::string> imagesUsed;
  int pages = 0;
  for (int n = 1; fs::exists("media/help" + std::to_string(n) + ".dat"); ++n) {
    ++pages;
    SCOPED_TRACE("help page " + std::to_string(n));
    std::vector<Box> boxes;
    for (const std::string& line : Lines(ReadFile("media/help" + std::to_string(n) + ".dat"))) {
      SCOPED_TRACE(line);
      // Exactly three separators means the text itself cannot hold a semicolon, and the three find
      // calls below are sure to succeed.
      ASSERT_EQ(std::count(line.begin(), line.end(), ';'), 3) << "kind;text;x;y";
      const size_t a = line.find(';'), b = line.find(';', a + 1), c = line.find(';', b + 1);
      const std::string kind = ToLatin1(ToLowerCase(T(line.substr(0, a))));
      const std::string text = line.substr(a + 1, b - a - 1);
      const std::string xs = line.substr(b + 1, c - b - 1), ys = line.substr(c + 1);
      auto number = [](const std::string& s) {
        // all_of is true for an empty string, so emptiness is tested separately. Signs and blanks
        // are refused too, which keeps TextToInt to plain digits.
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
      };
      ASSERT_TRUE(number(xs) && number(ys));
      const int x = TextToInt(T(xs)), y = TextToInt(T(ys));
      ASSERT_TRUE(kind == "t" || kind == "i");
      ASSERT_FALSE(text.empty());
      if (kind == "t") {
        // Text and its shadow two pixels down and right.
        boxes.push_back({x, y, x + Fonts::Width(15, text) + 2, y + lineHeight + 2, text});
        continue;
      }
      const auto size = NominalSize(text);
      ASSERT_TRUE(size.has_value()) << "no such help image: " << text;
      // Stored in lower case so that different spellings count as one image and match the list of
      // needed names below.
      imagesUsed.insert(ToLatin1(ToLowerCase(T(text))));
      // Images get three extra pixels to the right and below: a 320 by 128 key picture at 0, 0
      // takes up the area to 323, 131.
      boxes.push_back({x, y, x + size->first + 3, y + size->second + 3, text});
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& p = boxes[i];
      // On screen and clear of the navigation bar at y 724.
      EXPECT_TRUE(p.left >= 0 && p.top >= 0 && p.right <= kScreenWidth && p.bottom <= 724) << p.what;
      // Starting at i + 1 compares each pair once and never a box with itself.
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& q = boxes[j];
        // Two boxes are apart when one ends before the other begins on either axis. Since right
        // and bottom are exclusive, boxes that touch pass: one from 0 to 50 and one from 50 to 90.
        const bool apart = p.right <= q.left || q.right <= p.left || p.bottom <= q.top || q.bottom <= p.top;
        EXPECT_TRUE(apart) << "\"" << p.what << "\" overlaps \"" << q.what << "\"";
      }
    }
  }
  // The loop above passes without checking anything when no page exists, so the number of pages is
  // checked as well.
  EXPECT_GE(pages, 5);
  for (const char* needed : {"help01", "help02", "help03", "help04", "help05", "help06", "help07",
                             "p1buttons", "p2buttons"})
    EXPECT_TRUE(imagesUsed.count(needed)) << needed;

  // Once the artwork is in the pack, it must fit the boxes the pages leave for it.
  for (const std::string& name : imagesUsed) {
    const auto path = PackPath(name);
    if (!path) continue;
    const TStreamPtr stream = OpenResource(T(*path));
    // An image that cannot be opened is passed over, but one that opens and is neither PNG nor
    // JPEG fails the test.
    if (!stream) continue;
    const auto real = ImageSize(ReadAllBytes(stream, INT64_MAX));
    ASSERT_TRUE(real.has_value()) << *path;
    const auto box = NominalSize(name);
    // Compared with the bare nominal size, without the three extra pixels. Smaller artwork is
    // accepted.
    EXPECT_LE(real->first, box->first) << *path;
    EXPECT_LE(real->second, box->second) << *path;
  }
}

}  // namespace
