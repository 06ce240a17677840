/*
 * Checks the names, paths and groups of the resource catalogue, then the rules by which
 * TResourceCache registers, loads and finds entries. The catalogue tests fill a local cache and
 * inspect its entries without loading them. The lookup tests use entries that make their image in
 * memory: Add registers one, Load brings in its group, and GetImage shows what can be found.
 * Refused registrations are seen through the size of entries.
 */
#include <gtest/gtest.h>

#include "core/color_presets.h"
#include "core/pack_file.h"
#include "core/resource_cache.h"
#include "core/resource_catalogue.h"
#include "harness/harness.h"
#include "platform/graphics.h"
#include "platform/image.h"

namespace {

// Whatever the catalogue names is there to load, as the game opens it (a loose file, else the
// pack), and every group the game loads holds something.
TEST_F(GameHarness, EveryResourceOfTheCatalogueIsInTheBuiltGame) {
  TResourceCache cache;
  RegisterResourceCatalogue(cache);
  ASSERT_FALSE(cache.entries.empty());
  // Resources are opened but not decoded. A failure doesn't stop the loop, so one run names all
  // that are missing.
  for (const auto& entry : cache.entries)
    EXPECT_TRUE(OpenResource(entry->path)) << ToUtf8(entry->path) << " (" << ToUtf8(entry->name) << ")";
  for (const char16_t* group : {u"Menu", u"Tanks", u"Game", u"TileSet1", u"TileSet2", u"TileSet3", u"TileSet4"}) {
    // Reset before each count, so that the number checked belongs to this group alone.
    cache.ResetProgress();
    cache.CountGroup(group);
    EXPECT_GT(cache.count, 0) << ToUtf8(Text(group));
  }
}

TEST(ResourceCatalogue, PathsAreLowerCaseWithTheirExceptions) {
  TResourceCache cache;
  RegisterResourceCatalogue(cache);
  // Compares exactly, so names and groups are given in the lower case in which the cache keeps
  // them. No match gives "?", which equals none of the expected paths.
  auto pathOf = [&](const Text& name, const Text& group) {
    for (const auto& e : cache.entries)
      if (e->name == name && e->group == group) return e->path;
    return Text(u"?");
  };
  EXPECT_EQ(pathOf(u"water", u"tileset3"), u"media/tileset3/water.jpg");
  EXPECT_EQ(pathOf(u"water", u"tileset1"), u"media/tileset1/water.png");
  EXPECT_EQ(pathOf(u"sand1", u"tileset2"), u"media/tileset2/back.jpg");
  EXPECT_EQ(pathOf(u"ice", u"tileset3"), u"media/tileset3/ice.png");
  EXPECT_EQ(pathOf(u"tank4", u"tileset4"), u"media/tileset4/tank4.png");
  EXPECT_EQ(pathOf(u"live", u"menu"), u"media/gfx/life.png");
  EXPECT_EQ(pathOf(u"helpgnat02", u"menu"), u"media/tileset2/tank3.png");
  EXPECT_EQ(pathOf(u"engine", u"game"), u"media/sound/tankengine.ogg");
  EXPECT_EQ(pathOf(u"circ", u"game"), u"media/gfx/circ.bmp");
}

// The help pages show tile-set artwork: each picture must come from the tile set its caption names.
TEST(ResourceCatalogue, HelpPicturesComeFromTheirTileSets) {
  TResourceCache cache;
  RegisterResourceCatalogue(cache);
  const std::pair<const char16_t*, const char16_t*> table[] = {
      {u"helpWeb01", u"media/tileset1/web.png"},     {u"helpWeb03", u"media/tileset3/web.png"},
      {u"helpEgik01", u"media/tileset1/egik.png"},   {u"helpEgik02", u"media/tileset2/egik.png"},
      {u"helpBlock01", u"media/tileset1/block.png"}, {u"helpBlock02", u"media/tileset2/block.png"},
      {u"helpBlock03", u"media/tileset3/block.png"}, {u"helpBlock04", u"media/tileset4/block.png"},
      {u"helpBrick01", u"media/tileset1/brick.png"}, {u"helpBrick02", u"media/tileset2/brick.png"},
      {u"helpBrick03", u"media/tileset3/brick.png"}, {u"helpBrick04", u"media/tileset4/brick.png"},
      {u"helpGnat01", u"media/tileset1/tank3.png"},  {u"helpGnat02", u"media/tileset2/tank3.png"},
      {u"helpGnat03", u"media/tileset3/tank3.png"},  {u"helpRat01", u"media/tileset1/tank2.png"},
      {u"helpRat02", u"media/tileset2/tank2.png"},   {u"helpRat03", u"media/tileset3/tank2.png"},
      {u"helpFat01", u"media/tileset1/tank4.png"},   {u"helpFat02", u"media/tileset2/tank4.png"},
      {u"helpBlast02", u"media/tileset3/tank4.png"}, {u"helpBlast03", u"media/tileset4/tank4.png"},
  };
  // Counted from the catalogue's side, so a new menu picture taken from a tile set fails the test
  // until the table lists it.
  int fromTileSets = 0;
  for (const auto& e : cache.entries)
    if (e->group == u"menu" && e->path.find(u"tileset") != Text::npos) ++fromTileSets;
  EXPECT_EQ(fromTileSets, static_cast<int>(std::size(table))) << "every menu picture from a tile set is in the table";
  for (const auto& [name, path] : table) {
    SCOPED_TRACE(ToLatin1(Text(name)));
    // Exactly one entry may carry the name, in whatever group; 0 means it is gone and 2 that it
    // was registered twice.
    int found = 0;
    for (const auto& e : cache.entries)
      if (e->name == ToLowerCase(name)) {
        ++found;
        EXPECT_EQ(e->path, Text(path));
        EXPECT_EQ(e->group, u"menu");
      }
    EXPECT_EQ(found, 1);
  }
}

}  // namespace

namespace {

// An image entry that needs no file: loading makes a one-pixel image.
class BlankImageEntry : public TCacheEntry {
 public:
  // Sets the image and no sound, which is why GetSound answers null for such an entry.
  int Load() override {
    image = CreateBlankImage(1, 1, 1, 0);
    return 0;
  }
};

class ResourceLookupTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    ASSERT_TRUE(OpenGraphics(1024, 768, 0, 75, 2));
    CreateColorPresets();
  }
  void Add(const Text& name, const Text& group) {
    cache.Register(u"Media/" + name + u".png", name, std::make_shared<BlankImageEntry>(), group);
  }
  // The order matters: the progress is cleared, the group's entries are counted, and loading then
  // moves the progress by that count.
  void Load(const Text& group) {
    cache.ResetProgress();
    cache.CountGroup(group);
    cache.LoadGroup(group);
  }
  TResourceCache cache;
};

TEST_F(ResourceLookupTest, NamesAndGroupsIgnoreCase) {
  Add(u"HeadLights", u"Game");
  Load(u"GAME");
  EXPECT_NE(cache.GetImage(u"headlights"), nullptr);
  EXPECT_NE(cache.GetImage(u"HEADLIGHTS"), nullptr);
  EXPECT_EQ(cache.GetSound(u"headlights"), nullptr);  // an image is no sound
  EXPECT_EQ(cache.GetImage(u"nothing"), nullptr);
}

TEST_F(ResourceLookupTest, TileSetsShareNamesAndOnlyTheLoadedOneAnswers) {
  Add(u"Brick", u"TileSet1");
  Add(u"Brick", u"TileSet2");
  Load(u"TileSet2");
  const TImagePtr second = cache.GetImage(u"brick");
  ASSERT_NE(second, nullptr);
  // Entries stay in the order they were registered, so index 1 is the brick of TileSet2.
  EXPECT_EQ(second, cache.entries[1]->image);
  cache.UnloadGroup(u"tileset2");
  EXPECT_EQ(cache.GetImage(u"brick"), nullptr);
  // Unloading takes away the image but leaves both entries registered.
  EXPECT_EQ(cache.entries.size(), 2u);
}

// A name is refused while a loaded entry holds it, even for another group and in other letter
// case, so the size stays 1. Once Menu is unloaded the same call is accepted and the size is 2.
// Names that aren't loaded may repeat, as the bricks above do.
TEST_F(ResourceLookupTest, ALoadedNameRefusesAnotherRegistration) {
  Add(u"Logo", u"Menu");
  Load(u"Menu");
  Add(u"logo", u"Game");
  EXPECT_EQ(cache.entries.size(), 1u);
  cache.UnloadGroup(u"Menu");
  Add(u"logo", u"Game");
  EXPECT_EQ(cache.entries.size(), 2u);
}

TEST_F(ResourceLookupTest, LoadingAGroupWithoutACountNeitherDividesNorMovesTheMarker) {
  Add(u"Logo", u"Menu");
  cache.ResetProgress();
  cache.LoadGroup(u"Menu");
  // Exactly 0 also rules out the infinity or NaN that dividing by a count of 0 would leave. The
  // image must load all the same.
  EXPECT_EQ(cache.progress, 0.0f);
  EXPECT_NE(cache.GetImage(u"logo"), nullptr);
}

}  // namespace
