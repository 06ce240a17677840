/*
 * Builds the full resource catalogue in an empty cache and checks it by group sizes and by sample
 * paths. Only the registered entries are examined; no media file is opened.
 */
#include <gtest/gtest.h>

#include "shell/resource_cache.h"
#include "shell/resource_catalogue.h"

namespace {

TEST(ResourceCatalogue, RegistersEveryResourceInItsGroup) {
  TResourceCache cache;
  RegisterResourceCatalogue(cache);
  EXPECT_EQ(cache.entries.size(), 272u);
  // The progress is reset before each count so that a group's number stands alone. The seven
  // groups add up to 91 + 20 + 56 + 25 + 27 + 26 + 27 = 272, the total above.
  auto count = [&](const Text& group) {
    cache.ResetProgress();
    cache.CountGroup(group);
    return cache.count;
  };
  EXPECT_EQ(count(u"Menu"), 91);
  EXPECT_EQ(count(u"TANKS"), 20);
  EXPECT_EQ(count(u"Game"), 56);
  EXPECT_EQ(count(u"TileSet1"), 25);
  EXPECT_EQ(count(u"TileSet2"), 27);
  EXPECT_EQ(count(u"TileSet3"), 26);
  EXPECT_EQ(count(u"tileset4"), 27);
}

TEST(ResourceCatalogue, PathsAreLowerCaseWithTheirExceptions) {
  TResourceCache cache;
  RegisterResourceCatalogue(cache);
  // Name and group are both needed, since "water" exists in more than one tile set with different
  // file types. An unknown pair gives "?", which fails the comparison readably.
  auto pathOf = [&](const Text& name, const Text& group) {
    for (const auto& e : cache.entries)
      if (e->name == name && e->group == group) return e->path;
    return Text(u"?");
  };
  EXPECT_EQ(pathOf(u"water", u"tileset3"), u"media/tileset3/water.jpg");
  EXPECT_EQ(pathOf(u"water", u"tileset1"), u"media/tileset1/water.png");
  EXPECT_EQ(pathOf(u"sand1", u"tileset2"), u"media/tileset2/back.jpg");
  EXPECT_EQ(pathOf(u"tank4", u"tileset4"), u"media/tileset4/tank4.png");
  EXPECT_EQ(pathOf(u"live", u"menu"), u"media/gfx/life.png");
  EXPECT_EQ(pathOf(u"helpgnat02", u"menu"), u"media/tileset2/tank3.png");
  EXPECT_EQ(pathOf(u"engine", u"game"), u"media/sound/tankengine.ogg");
  EXPECT_EQ(pathOf(u"circ", u"game"), u"media/gfx/circ.bmp");
}

}  // namespace
