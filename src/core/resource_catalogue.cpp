/*
 * Fills the cache with the path, short name and group of each picture, strip and sound, without
 * opening any of them. The files are read when LoadGroup is called for their group, and the rest
 * of the program then asks for them by short name alone. Run it while nothing is loaded, because
 * Register silently drops an entry whose name is already loaded. A new resource needs a name no
 * other entry loaded alongside it uses, whatever its kind.
 */
#include "core/resource_catalogue.h"

#include "core/resource_cache.h"

namespace {

// Tile set k: "Media/TileSet" + k + "/" + the name in lower case + ".png", with a few exceptions.
void RegisterTileSet(TResourceCache& cache, int k) {
  // For set 2 this gives "Media/TileSet2/" and the group "TileSet2"; Register lower-cases both.
  const Text folder = u"Media/TileSet" + IntToText(k) + u"/";
  const Text group = u"TileSet" + IntToText(k);
  // The water and boloto strips are PNG in set 1 and JPEG in the other three.
  const Text stripExt = k == 1 ? u".png" : u".jpg";
  // Covers the common case where the file is called like the entry: "Brick" in set 2 becomes
  // "Media/TileSet2/brick.png". Pictures with another extension or another name call AddImage
  // themselves.
  auto image = [&](const Text& name) { cache.AddImage(folder + ToLowerCase(name) + u".png", name, group); };
  cache.AddImage(folder + u"struct01.jpg", u"struct01", group);
  cache.AddImage(folder + u"struct02.jpg", u"struct02", group);
  image(u"Brick");
  // Sets 1 and 3 have no such picture. With only one of them loaded, asking for "Brick_" gives
  // none and prints a "Not found" line.
  if (k == 2 || k == 4) image(u"Brick_");
  image(u"Brick2");
  // Missing from set 1 only, unlike "Brick_" above.
  if (k != 1) image(u"Brick2_");
  image(u"Brick3");
  image(u"Block");
  image(u"Web");
  // Every set has this picture once: set 1 registers it here, the others at the end. The place
  // changes only the order of loading.
  if (k == 1) image(u"egik");
  // The numbers are cell width, cell height and number of cells: 64 cells of 48 x 48 here, 16 for
  // the next strip. They must fit the picture, as the strip is cut by them.
  cache.AddAnimImage(folder + u"water" + stripExt, u"Water", 48, 48, 64, group);
  cache.AddAnimImage(folder + u"boloto" + stripExt, u"Boloto", 48, 48, 16, group);
  // Ice has a picture in every tile set, so it never looks like the ground around it.
  cache.AddAnimImage(folder + u"ice.png", u"Ice", 48, 48, 16, group);
  // The name differs from the file here, so look-ups must ask for "Sand1", not "back".
  cache.AddImage(folder + u"back.jpg", u"Sand1", group);
  // These names carry capitals while their paths do not: "Tank2_2" is read from tank2_2.png.
  for (const char16_t* name : {u"env01", u"env02", u"env03", u"env04", u"env05", u"Tank2", u"Tank2_", u"Tank2_2",
                               u"Tank3", u"Tank3_"})
    image(name);
  // Tile set 4 names its group "Tileset4" here: the same group once lower-cased.
  cache.AddImage(folder + u"tank4.png", u"Tank4", k == 4 ? Text(u"Tileset4") : group);
  // "Tank4" itself is registered above by hand, which is why this list starts with its variants.
  for (const char16_t* name : {u"Tank4_", u"Tank4_2", u"Tank4_3"}) image(name);
  if (k != 1) image(u"egik");
}

}  // namespace

void RegisterResourceCatalogue(TResourceCache& cache) {
  // The four tile sets register the same names; only one is loaded at a time.
  for (int k = 1; k <= 4; ++k) RegisterTileSet(cache, k);

  // Sounds are read from disk only.
  cache.AddSound(u"Media/Sound/object_explode.ogg", u"Explode1", 0, u"Game");
  // The number after the name is the clip's flags: 0 plays it once, 1 loops it.
  cache.AddSound(u"Media/Sound/tank_explode.ogg", u"Explode2", 0, u"Game");
  cache.AddSound(u"Media/Sound/tank_fire_bullet.ogg", u"Shoot1", 0, u"Game");
  cache.AddSound(u"Media/Sound/scream01.ogg", u"scream1", 0, u"Game");
  cache.AddSound(u"Media/Sound/scream02.ogg", u"scream2", 0, u"Game");
  cache.AddSound(u"Media/Sound/scream03.ogg", u"scream3", 0, u"Game");
  cache.AddSound(u"Media/Sound/bomb_fall.ogg", u"bomb_fall", 0, u"Game");
  // The ending "_snd" keeps the sound apart from the picture "Fighter". Names are compared in
  // lower case across all kinds, so a shared name would let one hide the other while both are
  // loaded.
  cache.AddSound(u"Media/Sound/fighter.ogg", u"fighter_snd", 0, u"Game");
  cache.AddSound(u"Media/Sound/rocket.ogg", u"rocket_snd", 0, u"Game");
  // Look-ups need the name spelled as it stands here, "missle_snd".
  cache.AddSound(u"Media/Sound/missle.ogg", u"missle_snd", 0, u"Game");
  cache.AddSound(u"Media/Sound/bomber.ogg", u"bomber_snd", 0, u"Game");
  cache.AddSound(u"Media/Sound/chvak.ogg", u"chvak", 0, u"Game");
  // The one sound in the "Menu" group, so it is there without the "Game" group being loaded.
  cache.AddSound(u"Media/Sound/button.ogg", u"button_snd", 0, u"Menu");
  // This clip and the two after it carry flag 1 and loop, so they sound until something stops
  // them.
  cache.AddSound(u"Media/Sound/tankengine.ogg", u"engine", 1, u"Game");
  cache.AddSound(u"Media/Sound/alarm2.ogg", u"alarm", 1, u"Game");
  cache.AddSound(u"Media/Sound/heli.ogg", u"heli_snd", 1, u"Game");
  // From here on the clips play once again.
  cache.AddSound(u"Media/Sound/d-fence.ogg", u"d-fence", 0, u"Game");
  cache.AddSound(u"Media/Sound/EMP_turret.ogg", u"EMP_turret", 0, u"Game");
  cache.AddSound(u"Media/Sound/bonus_pick.ogg", u"bonus_pick", 0, u"Game");
  cache.AddSound(u"Media/Sound/bonus_drop.ogg", u"bonus_drop", 0, u"Game");
  cache.AddSound(u"Media/Sound/timestop_in.ogg", u"timestop_in", 0, u"Game");
  cache.AddSound(u"Media/Sound/timestop_out.ogg", u"timestop_out", 0, u"Game");

  // The "Menu" group starts here. Widgets look their pictures up in Init, so it has to be loaded
  // before they are set up.
  cache.AddImage(u"Media/GFX/ContinueGame.jpg", u"ContinueGame", u"Menu");
  cache.AddImage(u"Media/GFX/sendscores.jpg", u"sendscores", u"Menu");
  // TChapterIcon::Init fetches this for each icon, and Update draws it over a locked one.
  cache.AddImage(u"Media/GFX/Zamok.png", u"Zamok", u"Menu");
  cache.AddAnimImage(u"Media/GFX/Radar.png", u"Radar", 48, 48, 20, u"Menu");
  cache.AddImage(u"Media/GFX/Panel.png", u"Panel", u"Menu");
  cache.AddImage(u"Media/GFX/menu.png", u"MenuBack", u"Menu");
  // File and name have nothing in common here: the picture is found as "Logo" only.
  cache.AddImage(u"Media/GFX/tabl.png", u"Logo", u"Menu");
  cache.AddImage(u"Media/GFX/form.png", u"PanelBut", u"Menu");
  cache.AddImage(u"Media/GFX/Scores.png", u"Scores", u"Menu");
  cache.AddImage(u"Media/GFX/Name.png", u"Name", u"Menu");
  // The turret pictures whose names end in an underscore belong to the "Game" group further down,
  // so using both kinds needs both groups loaded.
  cache.AddImage(u"Media/GFX/Turret.png", u"Turret", u"Menu");
  cache.AddImage(u"Media/GFX/TurretBody.png", u"TurretBase", u"Menu");
  cache.AddImage(u"Media/GFX/rocketTurret.png", u"rocketTurret", u"Menu");
  cache.AddImage(u"Media/GFX/rocketTurretBody.png", u"rocketTurretBase", u"Menu");
  cache.AddImage(u"Media/GFX/Cursor.png", u"Cursor", u"Menu");
  cache.AddImage(u"Media/GFX/backimage.jpg", u"BackImage", u"Menu");
  // TCheckBox asks for "marker01" when ticked and "marker02" when clear; the capitals here make no
  // difference.
  cache.AddImage(u"Media/GFX/Marker01.png", u"Marker01", u"Menu");
  cache.AddImage(u"Media/GFX/Marker02.png", u"Marker02", u"Menu");
  // The slider's line and, next, its knob. TSlider moves the knob over a fixed 85 pixels whatever
  // the width of this picture, so a line of another length needs that number changed as well.
  cache.AddImage(u"Media/GFX/Line.png", u"Line", u"Menu");
  cache.AddImage(u"Media/GFX/Mark.png", u"Mark", u"Menu");
  cache.AddImage(u"Media/GFX/playgame.png", u"Play", u"Menu");
  cache.AddImage(u"Media/GFX/Exit.png", u"Exit", u"Menu");
  cache.AddImage(u"Media/GFX/help.png", u"HelpB", u"Menu");
  cache.AddImage(u"Media/GFX/Moregames.png", u"Moregames", u"Menu");
  cache.AddImage(u"Media/GFX/subscribe.png", u"Subs", u"Menu");
  cache.AddImage(u"Media/GFX/Tellfriend.png", u"Tellfriend", u"Menu");
  cache.AddImage(u"Media/GFX/Statistics.png", u"Statistics", u"Menu");
  cache.AddImage(u"Media/GFX/Credits.png", u"Credits", u"Menu");
  cache.AddImage(u"Media/GFX/Options.png", u"Options", u"Menu");
  cache.AddImage(u"Media/GFX/Default.png", u"Default", u"Menu");
  cache.AddImage(u"Media/GFX/Button.png", u"Button", u"Menu");
  cache.AddImage(u"Media/GFX/MainMenu.png", u"MainMenu", u"Menu");
  // The file's name lacks the "k" that the entry's name has. The path is matched as written, so
  // the two are not interchangeable.
  cache.AddImage(u"Media/GFX/bactogame.png", u"backtogame", u"Menu");
  cache.AddImage(u"Media/GFX/YesNo.png", u"YesNo", u"Menu");
  cache.AddImage(u"Media/GFX/Yes.png", u"Yes", u"Menu");
  cache.AddImage(u"Media/GFX/No.png", u"No", u"Menu");
  cache.AddImage(u"Media/GFX/Help_background.jpg", u"Help_back", u"Menu");
  cache.AddImage(u"Media/GFX/nextback.jpg", u"Help_nextback", u"Menu");
  cache.AddImage(u"Media/GFX/CreditsImg.png", u"CreditsImg", u"Menu");
  // Nine strips of one shape follow, each of 30 cells of 48 x 48.
  cache.AddAnimImage(u"Media/GFX/strike.png", u"strike", 48, 48, 30, u"Menu");
  cache.AddAnimImage(u"Media/GFX/nuke.png", u"nuke", 48, 48, 30, u"Menu");
  cache.AddAnimImage(u"Media/GFX/defend.png", u"defend", 48, 48, 30, u"Menu");
  cache.AddAnimImage(u"Media/GFX/star.png", u"star", 48, 48, 30, u"Menu");
  cache.AddAnimImage(u"Media/GFX/repair.png", u"repair", 48, 48, 30, u"Menu");
  cache.AddAnimImage(u"Media/GFX/timestop.png", u"timestop", 48, 48, 30, u"Menu");
  // Registered as "live", although the file is life.png.
  cache.AddAnimImage(u"Media/GFX/life.png", u"live", 48, 48, 30, u"Menu");
  cache.AddAnimImage(u"Media/GFX/immort.png", u"immort", 48, 48, 30, u"Menu");
  // Named "mines" because "mine" is another strip, in the "Game" group, with 7 cells of 20 x 20.
  // Under one name the first loaded would answer for both.
  cache.AddAnimImage(u"Media/GFX/mine.png", u"mines", 48, 48, 30, u"Menu");
  cache.AddImage(u"Media/GFX/CursorShade1.png", u"shad1", u"Menu");
  cache.AddImage(u"Media/GFX/CursorShade2.png", u"shad2", u"Menu");
  cache.AddImage(u"Media/GFX/startgame_text.jpg", u"StartText", u"Menu");
  // A different file from the back.jpg in each tile set folder, which is registered as "Sand1".
  cache.AddImage(u"Media/GFX/back.jpg", u"BackB", u"Menu");
  cache.AddImage(u"Media/GFX/next.jpg", u"NextB", u"Menu");
  cache.AddImage(u"Media/GFX/close.jpg", u"CloseB", u"Menu");
  cache.AddAnimImage(u"Media/GFX/Ahtung.png", u"Ahtung", 100, 100, 20, u"Menu");
  cache.AddImage(u"Media/GFX/help01.jpg", u"help01", u"Menu");
  cache.AddImage(u"Media/GFX/help02.jpg", u"help02", u"Menu");
  cache.AddImage(u"Media/GFX/help03.jpg", u"help03", u"Menu");
  cache.AddImage(u"Media/GFX/help04.jpg", u"help04", u"Menu");
  cache.AddImage(u"Media/GFX/help05.jpg", u"help05", u"Menu");
  cache.AddImage(u"Media/GFX/help06.jpg", u"help06", u"Menu");
  cache.AddImage(u"Media/GFX/help07.jpg", u"help07", u"Menu");
  cache.AddImage(u"Media/GFX/p1buttons.png", u"p1buttons", u"Menu");
  cache.AddImage(u"Media/GFX/p2buttons.png", u"p2buttons", u"Menu");
  // Tile set pictures are registered a second time here under names of their own, so pictures of
  // several sets can be shown together without loading any tile set group. While such a group is
  // loaded too, the picture is held twice.
  cache.AddImage(u"Media/TileSet1/web.png", u"helpWeb01", u"Menu");
  cache.AddImage(u"Media/TileSet3/web.png", u"helpWeb03", u"Menu");
  cache.AddImage(u"Media/TileSet1/egik.png", u"helpEgik01", u"Menu");
  cache.AddImage(u"Media/TileSet2/egik.png", u"helpEgik02", u"Menu");
  // Blocks and bricks come from all four sets, and the number in the name is that of the set.
  cache.AddImage(u"Media/TileSet1/block.png", u"helpBlock01", u"Menu");
  cache.AddImage(u"Media/TileSet2/block.png", u"helpBlock02", u"Menu");
  cache.AddImage(u"Media/TileSet3/block.png", u"helpBlock03", u"Menu");
  cache.AddImage(u"Media/TileSet4/block.png", u"helpBlock04", u"Menu");
  cache.AddImage(u"Media/TileSet1/brick.png", u"helpBrick01", u"Menu");
  cache.AddImage(u"Media/TileSet2/brick.png", u"helpBrick02", u"Menu");
  cache.AddImage(u"Media/TileSet3/brick.png", u"helpBrick03", u"Menu");
  cache.AddImage(u"Media/TileSet4/brick.png", u"helpBrick04", u"Menu");
  // Sets 1 to 3 only: tank3.png gives the "helpGnat" names and tank2.png the "helpRat" names.
  cache.AddImage(u"Media/TileSet1/tank3.png", u"helpGnat01", u"Menu");
  cache.AddImage(u"Media/TileSet2/tank3.png", u"helpGnat02", u"Menu");
  cache.AddImage(u"Media/TileSet3/tank3.png", u"helpGnat03", u"Menu");
  cache.AddImage(u"Media/TileSet1/tank2.png", u"helpRat01", u"Menu");
  cache.AddImage(u"Media/TileSet2/tank2.png", u"helpRat02", u"Menu");
  cache.AddImage(u"Media/TileSet3/tank2.png", u"helpRat03", u"Menu");
  cache.AddImage(u"Media/TileSet1/tank4.png", u"helpFat01", u"Menu");
  cache.AddImage(u"Media/TileSet2/tank4.png", u"helpFat02", u"Menu");
  // The number is not the set's here: tank4.png of set 3 becomes "helpBlast02" and that of set 4
  // "helpBlast03", while sets 1 and 2 gave the "helpFat" names.
  cache.AddImage(u"Media/TileSet3/tank4.png", u"helpBlast02", u"Menu");
  cache.AddImage(u"Media/TileSet4/tank4.png", u"helpBlast03", u"Menu");
  cache.AddImage(u"Media/GFX/MedalChapter1.png", u"MedalChapter1", u"Menu");
  cache.AddImage(u"Media/GFX/MedalChapter2.png", u"MedalChapter2", u"Menu");
  cache.AddImage(u"Media/GFX/MedalChapter3.png", u"MedalChapter3", u"Menu");
  cache.AddImage(u"Media/GFX/MedalComplete.png", u"MedalComplete", u"Menu");
  // The pictures of the "Game" group start here, in the same group as most of the sounds above.
  cache.AddAnimImage(u"Media/GFX/Cupol.png", u"Cupol", 48, 48, 11, u"Game");
  cache.AddAnimImage(u"Media/GFX/Explosion.png", u"Explosion", 64, 64, 26, u"Game");
  // Its cells are 56 pixels square, not 64 as in the explosion strips before and after it.
  cache.AddAnimImage(u"Media/GFX/Explosion2.png", u"Explosion2", 56, 56, 11, u"Game");
  cache.AddAnimImage(u"Media/GFX/Explosion3.png", u"Explosion3", 64, 64, 11, u"Game");
  cache.AddImage(u"Media/GFX/rect.png", u"rect", u"Game");
  cache.AddImage(u"Media/GFX/Voronka.png", u"Voronka", u"Game");
  cache.AddImage(u"Media/GFX/Voronka2.png", u"Voronka2", u"Game");
  // The partner of "Turret" in the "Menu" group; the underscore is part of the name and must be
  // given in look-ups.
  cache.AddImage(u"Media/GFX/Turret_.png", u"Turret_", u"Game");
  cache.AddImage(u"Media/GFX/TurretBody_.png", u"TurretBase_", u"Game");
  cache.AddImage(u"Media/GFX/rocketTurret_.png", u"rocketTurret_", u"Game");
  cache.AddImage(u"Media/GFX/rocketTurretBody_.png", u"rocketTurretBase_", u"Game");
  cache.AddAnimImage(u"Media/GFX/Paralize.png", u"Paralize", 48, 48, 5, u"Game");
  cache.AddAnimImage(u"Media/GFX/Particle32.png", u"Particle32", 32, 32, 11, u"Game");
  cache.AddAnimImage(u"Media/GFX/Oskolok.png", u"Oskolok", 16, 16, 11, u"Game");
  cache.AddImage(u"Media/GFX/BonusBomber.png", u"BonusBomber", u"Game");
  cache.AddAnimImage(u"Media/GFX/Bomb.png", u"Bomb", 40, 40, 11, u"Game");
  // The file is mine_img.png, since mine.png in the same folder is the 30-cell strip registered as
  // "mines".
  cache.AddAnimImage(u"Media/GFX/mine_img.png", u"mine", 20, 20, 7, u"Game");
  // The only BMP in the list.
  cache.AddImage(u"Media/GFX/circ.bmp", u"Circ", u"Game");
  cache.AddImage(u"Media/GFX/Circ2.png", u"Circ2", u"Game");
  cache.AddImage(u"Media/GFX/Track.png", u"Track", u"Game");
  cache.AddImage(u"Media/GFX/Track90.png", u"Track90", u"Game");
  cache.AddImage(u"Media/GFX/Shadow.png", u"Shadow", u"Game");
  cache.AddImage(u"Media/GFX/HeadLights.png", u"HeadLights", u"Game");
  cache.AddImage(u"Media/GFX/Fighter.png", u"Fighter", u"Game");
  cache.AddImage(u"Media/GFX/Bomber.png", u"Bomber", u"Game");
  cache.AddImage(u"Media/GFX/Rocket.png", u"Rocket", u"Game");
  cache.AddImage(u"Media/GFX/Rocket_Fire.png", u"Rocket_Fire", u"Game");
  // Found as "Smoke", not by its file name.
  cache.AddImage(u"Media/GFX/smokespr.png", u"Smoke", u"Game");
  cache.AddImage(u"Media/GFX/nukeexp.png", u"nukeexp", u"Game");
  // Cells need not be square: these are 106 wide and 90 high, width given first.
  cache.AddAnimImage(u"Media/GFX/Heli.png", u"Heli", 106, 90, 10, u"Game");
  cache.AddAnimImage(u"Media/GFX/bullet.png", u"bullet", 24, 24, 5, u"Game");
  cache.AddAnimImage(u"Media/GFX/iskra.png", u"iskra", 16, 16, 19, u"Game");
  // Registered as "circle", a different entry from "Circ" and "Circ2" above.
  cache.AddImage(u"Media/GFX/selection.png", u"circle", u"Game");
  cache.AddAnimImage(u"Media/GFX/Para.png", u"Para", 86, 86, 15, u"Game");
  cache.AddImage(u"Media/GFX/respawn.png", u"respawn", u"Game");
  // The "Tanks" group starts here and is loaded and unloaded apart from "Game".
  cache.AddAnimImage(u"Media/GFX/man.png", u"man", 18, 18, 9, u"Tanks");
  cache.AddImage(u"Media/GFX/blood.png", u"blood", u"Tanks");
  cache.AddImage(u"Media/GFX/shoot.png", u"shoot", u"Tanks");
  cache.AddImage(u"Media/GFX/boss.png", u"boss", u"Tanks");
  cache.AddImage(u"Media/GFX/boss_.png", u"boss_", u"Tanks");
  cache.AddImage(u"Media/GFX/boss_2.png", u"boss_2", u"Tanks");
  cache.AddImage(u"Media/GFX/boss_3.png", u"boss_3", u"Tanks");
  cache.AddImage(u"Media/GFX/boss_4.png", u"boss_4", u"Tanks");
  // "Tank1" comes from here and not from the tile sets, which supply "Tank2" to "Tank4". It
  // therefore looks the same whichever set is loaded, but needs the "Tanks" group.
  cache.AddImage(u"Media/GFX/tank.png", u"Tank1", u"Tanks");
  cache.AddImage(u"Media/GFX/tank_.png", u"Tank1_", u"Tanks");
  cache.AddImage(u"Media/GFX/medium.png", u"medium", u"Tanks");
  cache.AddImage(u"Media/GFX/medium_.png", u"medium_", u"Tanks");
  cache.AddImage(u"Media/GFX/medium_2.png", u"medium_2", u"Tanks");
  cache.AddImage(u"Media/GFX/rockettank.png", u"rockettank", u"Tanks");
  cache.AddImage(u"Media/GFX/rockettank_.png", u"rockettank_", u"Tanks");
  cache.AddImage(u"Media/GFX/rockettank_2.png", u"rockettank_2", u"Tanks");
  // These four JPEG pictures share the "Tanks" group, so unloading it takes them away as well.
  cache.AddImage(u"Media/GFX/city.jpg", u"city", u"Tanks");
  cache.AddImage(u"Media/GFX/jungle.jpg", u"jungle", u"Tanks");
  cache.AddImage(u"Media/GFX/winter.jpg", u"winter", u"Tanks");
  cache.AddImage(u"Media/GFX/desert.jpg", u"desert", u"Tanks");
}
