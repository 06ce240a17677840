/*
 * Lists the battle pictures kept under media/gfx in an art::Catalog. Each entry ties a group, a
 * name and a file path to a cell size, an anchor, a note on how the game uses the picture and a
 * function that draws it. AddGfx calls one helper per theme, and these build their entries through
 * Single or Strip. Only closures are stored while the catalog is filled, so no picture is drawn
 * until an entry's draw is called. Cell sizes and frame counts are typed by hand and must agree
 * with what the drawing functions return, since nothing here checks them.
 */
#include "gfx.h"

#include <string>

#include "aircraft.h"
#include "effects.h"
#include "pickups.h"
#include "terrain.h"
#include "vehicles.h"

namespace battle {

namespace {

// Entry for a file with one picture. Frame count and strip flag keep the defaults of art::Entry.
art::Entry Single(const std::string& group, const std::string& name, const std::string& file, int w, int h,
                  const std::string& anchor, const std::string& where, std::function<art::Image()> draw) {
  art::Entry e;
  e.group = group;
  e.name = name;
  e.path = "media/gfx/" + file;
  e.cellW = w;
  e.cellH = h;
  e.anchor = anchor;
  e.where = where;
  // The single picture is wrapped in a one-element vector, so code that calls draw handles single
  // pictures and strips alike. The function is captured by value because the parameter is gone
  // once Single returns.
  e.draw = [draw] { return std::vector<art::Image>{draw()}; };
  return e;
}

// Entry for an animation. The size given is that of one frame, not of the whole strip, and frames
// must equal the length of the vector that draw returns: the shell is listed as 24, 24, 5 and
// Shell makes five 24x24 pictures.
art::Entry Strip(const std::string& group, const std::string& name, const std::string& file, int w, int h, int frames,
                 const std::string& anchor, const std::string& where,
                 std::function<std::vector<art::Image>()> draw) {
  art::Entry e;
  e.group = group;
  e.name = name;
  e.path = "media/gfx/" + file;
  e.cellW = w;
  e.cellH = h;
  e.frames = frames;
  e.strip = true;
  e.anchor = anchor;
  e.where = where;
  // The parameter is this function's own copy and is not used again, so it can be moved.
  e.draw = std::move(draw);
  return e;
}

// Registers the player tanks from a table, one row per picture, so a new damage stage is one more
// row.
void AddTanks(art::Catalog& c) {
  struct PlayerImage {
    const char* name;
    const char* file;
    TankKind kind;
    // stage counts from 0, undamaged, up to stages itself, the worst damage. The basic tank goes
    // from 0 to 1 of 1, the boss from 0 to 4 of 4. All rows of a kind must give the same stages
    // value for the steps to be even.
    int stage, stages;
    const char* what;
  };
  // Name and file are separate columns because one cannot be derived from the other: Tank1 is
  // stored in tank.png.
  const PlayerImage images[] = {
      {"boss", "boss.png", TankKind::PlayerBoss, 0, 4, "player tank, two stars"},
      {"boss_", "boss_.png", TankKind::PlayerBoss, 1, 4, "player tank, two stars, damage stage 1"},
      {"boss_2", "boss_2.png", TankKind::PlayerBoss, 2, 4, "player tank, two stars, damage stage 2"},
      {"boss_3", "boss_3.png", TankKind::PlayerBoss, 3, 4, "player tank, two stars, damage stage 3"},
      {"boss_4", "boss_4.png", TankKind::PlayerBoss, 4, 4, "player tank, two stars, damage stage 4"},
      {"Tank1", "tank.png", TankKind::PlayerBasic, 0, 1, "player tank, no stars"},
      {"Tank1_", "tank_.png", TankKind::PlayerBasic, 1, 1, "player tank, no stars, damage stage 1"},
      {"medium", "medium.png", TankKind::PlayerMedium, 0, 2, "player tank, one star"},
      {"medium_", "medium_.png", TankKind::PlayerMedium, 1, 2, "player tank, one star, damage stage 1"},
      {"medium_2", "medium_2.png", TankKind::PlayerMedium, 2, 2, "player tank, one star, damage stage 2"},
      {"rockettank", "rockettank.png", TankKind::PlayerRocket, 0, 2, "player tank, three stars"},
      {"rockettank_", "rockettank_.png", TankKind::PlayerRocket, 1, 2, "player tank, three stars, damage stage 1"},
      {"rockettank_2", "rockettank_2.png", TankKind::PlayerRocket, 2, 2, "player tank, three stars, damage stage 2"},
  };
  // Each closure copies its row. The table is a local array, so a reference to a row would dangle
  // as soon as this function returns; the texts in it are literals and last for the whole run.
  for (const PlayerImage& p : images)
    c.Add(Single("Tanks", p.name, p.file, 48, 48, "centre",
                 std::string(p.what) + "; rotated by facing, shadow drawn by the game",
                 [p] { return Tank(p.kind, 0, p.stage, p.stages); }));
}

// Covers two gun types, each with a barrel and a body, each intact and damaged: eight pictures.
// Barrel and body are separate files so that the barrel can turn while the body stands still. The
// first flag of GunBarrel and GunBody picks the rocket type, the second the damaged look.
void AddGuns(art::Catalog& c) {
  const std::string where = "neutral gun, centred on its cell";
  c.Add(Single("Menu", "Turret", "turret.png", 48, 48, "centre", "paralysing gun barrel, rotated; " + where,
               [] { return GunBarrel(false, false); }));
  c.Add(Single("Menu", "TurretBase", "turretbody.png", 48, 48, "centre", "paralysing gun body; " + where,
               [] { return GunBody(false, false); }));
  c.Add(Single("Menu", "rocketTurret", "rocketturret.png", 48, 48, "centre", "rocket gun launcher, rotated; " + where,
               [] { return GunBarrel(true, false); }));
  c.Add(Single("Menu", "rocketTurretBase", "rocketturretbody.png", 48, 48, "centre", "rocket gun body; " + where,
               [] { return GunBody(true, false); }));
  // From here on come the damaged versions, marked by a trailing underscore in name and file. They
  // belong to the group Game, while the intact guns above are in Menu.
  c.Add(Single("Game", "Turret_", "turret_.png", 48, 48, "centre", "damaged paralysing gun barrel; " + where,
               [] { return GunBarrel(false, true); }));
  c.Add(Single("Game", "TurretBase_", "turretbody_.png", 48, 48, "centre", "damaged paralysing gun body; " + where,
               [] { return GunBody(false, true); }));
  c.Add(Single("Game", "rocketTurret_", "rocketturret_.png", 48, 48, "centre", "damaged rocket launcher; " + where,
               [] { return GunBarrel(true, true); }));
  c.Add(Single("Game", "rocketTurretBase_", "rocketturretbody_.png", 48, 48, "centre",
               "damaged rocket gun body; " + where, [] { return GunBody(true, true); }));
}

void AddEffects(art::Catalog& c) {
  // Appended to the notes of pictures that the game adds to the screen. It is text only and does
  // not change how a picture is drawn, so it has to be kept in step with the drawing function.
  const std::string add = "; additive, lit on black";
  // The anchor is not the picture's centre: the flash sits at (24, 10), 24 px ahead of the point
  // (24, 34) that is placed on the unit.
  c.Add(Single("Tanks", "shoot", "shoot.png", 48, 48, "set to (24, 34) by the muzzle flash",
               "muzzle flash on the firing unit's centre, turned with it; flash at the barrel tip" + add,
               [] { return MuzzleFlash(); }));
  c.Add(Single("Tanks", "blood", "blood.png", 32, 32, "centre", "decal where a man is run over, random turn and scale",
               [] { return Blood(); }));
  c.Add(Strip("Tanks", "man", "man.png", 18, 18, 9, "top-left", "infantry man walking (9 frames, 150 ms), turned",
              [] { return Man(); }));
  c.Add(Strip("Game", "Cupol", "cupol.png", 48, 48, 11, "centre",
              "player shield bubble, scale 1.3 to 1.55, drawn twice (turned 70 and 0)" + add, [] { return Shield(); }));
  // All 26 frames are listed because the cell count must match Fireball, although the note says
  // that only the first 11 are shown.
  c.Add(Strip("Game", "Explosion", "explosion.png", 64, 64, 26, "centre",
              "explosion puff, alpha blended (style 2), frames 0-10 used, turned and scaled",
              [] { return Fireball(); }));
  // The size passed to FirePuff must repeat the cell size, 56 here and 64 for the full puff below.
  c.Add(Strip("Game", "Explosion2", "explosion2.png", 56, 56, 11, "centre", "ring of fire" + add,
              [] { return FirePuff(56, true); }));
  c.Add(Strip("Game", "Explosion3", "explosion3.png", 64, 64, 11, "centre",
              "fire puff of explosion styles 0 and 1" + add, [] { return FirePuff(64, false); }));
  c.Add(Single("Game", "rect", "rect.png", 48, 48, "top-left",
               "soft wall shadow, black at alpha 0.6, scale 1.2 (brick, blocks of sets 1-2)",
               [] { return WallShadow(); }));
  // Both craters share one function and one cell size; the argument picks the larger or the
  // smaller shape.
  c.Add(Single("Game", "Voronka", "voronka.png", 64, 64, "centre", "crater decal, turned 0-43, fades over 3 min",
               [] { return Crater(0); }));
  c.Add(Single("Game", "Voronka2", "voronka2.png", 64, 64, "centre", "second crater decal",
               [] { return Crater(1); }));
  c.Add(Strip("Game", "Paralize", "paralize.png", 48, 48, 5, "centre",
              "paralysis arcs over a frozen unit, two neighbouring frames at once, paralyse colour" + add,
              [] { return Paralysis(); }));
  c.Add(Strip("Game", "Particle32", "particle32.png", 32, 32, 11, "centre",
              "tumbling clod of fire bursts, tinted by the ground colour, alpha blended", [] { return Clod(); }));
  c.Add(Strip("Game", "Oskolok", "oskolok.png", 16, 16, 11, "centre",
              "tumbling shard of debris and blood bursts, tinted, alpha blended", [] { return Shard(); }));
  // The one bitmap among these files. TrailDot writes alpha 1 everywhere and puts its brightness
  // in the colour, so nothing depends on an alpha channel.
  c.Add(Single("Game", "Circ", "circ.bmp", 64, 64, "centre", "trail dot of paralysing shells, scale 0.15-0.3" + add,
               [] { return TrailDot(); }));
  c.Add(Single("Game", "Circ2", "circ2.png", 128, 128, "centre", "blast ring, growing or closing, tinted" + add,
               [] { return BlastRing(); }));
  c.Add(Single("Game", "Track", "track.png", 48, 48, "centre", "track mark every 40 px, turned with the tank" + add,
               [] { return TrackMark(false); }));
  // The same mark turned by a quarter, stored as a file of its own.
  c.Add(Single("Game", "Track90", "track90.png", 48, 48, "centre", "track mark across" + add,
               [] { return TrackMark(true); }));
  // Despite its name this is a light: Glow draws a white spot fading to black.
  c.Add(Single("Game", "Shadow", "shadow.png", 128, 128, "centre",
               "glow: muzzle, bonus, shell, unit halo, blast flash, alarm halo; tinted" + add, [] { return Glow(); }));
  c.Add(Single("Game", "HeadLights", "headlights.png", 192, 192, "centre",
               "headlight beams at night, alpha 0.5, turned with the unit", [] { return Headlights(); }));
  c.Add(Single("Game", "Rocket", "rocket.png", 24, 72, "centre",
               "rocket (scale 0.3) and air-raid missile (scale 1), pointing up", [] { return Missile(); }));
  // Cell and anchor must stay equal to those of Rocket above, because the flame is placed by the
  // shared canvas and not by an offset.
  c.Add(Single("Game", "Rocket_Fire", "rocket_fire.png", 24, 72, "centre",
               "flame behind the rocket, same size and turn" + add, [] { return MissileFlame(); }));
  c.Add(Single("Game", "Smoke", "smokespr.png", 64, 64, "centre", "smoke and dust puff, tinted and scaled",
               [] { return SmokePuff(); }));
  c.Add(Single("Game", "nukeexp", "nukeexp.png", 192, 192, "centre", "nuclear crater decal",
               [] { return NukeCrater(); }));
  c.Add(Strip("Game", "bullet", "bullet.png", 24, 24, 5, "centre", "tank shell, turned by heading" + add,
              [] { return Shell(); }));
  c.Add(Strip("Game", "iskra", "iskra.png", 16, 16, 19, "centre",
              "spark, leading end at the left, turned by -angle - 90" + add, [] { return Spark(); }));
  // Name and file differ here: the entry circle is written to selection.png.
  c.Add(Single("Game", "circle", "selection.png", 48, 48, "centre",
               "team circle under units and radar, scale 1.3, turning, tinted", [] { return TeamCircle(); }));
  c.Add(Single("Game", "respawn", "respawn.png", 48, 48, "centre", "respawn and spawn cell mark, alpha 0.7",
               [] { return RespawnPad(); }));
}

// Aircraft and what they drop. The direction of the nose decides the turn given in the note. If
// heading 0 points right and turns run clockwise, a nose-up picture needs heading + 90 and a
// nose-down one heading - 90, so redrawing a plane the other way round would make it fly
// backwards.
void AddAir(art::Catalog& c) {
  c.Add(Single("Game", "Fighter", "fighter.png", 96, 96, "centre", "air-raid fighter, nose up, turned heading + 90",
               [] { return Fighter(); }));
  c.Add(Single("Game", "Bomber", "bomber.png", 160, 160, "centre", "air-raid bomber, nose up, turned heading + 90",
               [] { return RaidBomber(); }));
  c.Add(Single("Game", "BonusBomber", "bonusbomber.png", 176, 176, "centre",
               "bonus bomber, nose down, turned heading - 90, scale 0.8", [] { return BonusBomber(); }));
  // The cell is not square, so width and height must not be swapped. Ten rotor frames at 20 ms
  // make a loop of 200 ms.
  c.Add(Strip("Game", "Heli", "heli.png", 106, 90, 10, "centre",
              "supply helicopter, nose down, turned heading - 90, scale 1.2, rotor frames 20 ms",
              [] { return Helicopter(); }));
  c.Add(Strip("Game", "Bomb", "bomb.png", 40, 40, 11, "centre", "falling bomb seen from above, scale 1.3 to 0.46",
              [] { return Bomb(); }));
  c.Add(Strip("Game", "Para", "para.png", 86, 86, 15, "centre",
              "supply crate under its parachute, swinging, scale 1.2 to 0.6", [] { return Parachute(); }));
  // The file is mine_img.png because mine.png belongs to the mines pick-up in AddMenuPieces.
  c.Add(Strip("Game", "mine", "mine_img.png", 20, 20, 7, "centre", "laid mine, blinking, on the cell centre",
              [] { return Mine(); }));
}

// Animated pieces placed by their top-left corner, unlike the centred pictures of the battlefield.
void AddMenuPieces(art::Catalog& c) {
  // Twenty frames at 100 ms give one pass every 2 seconds.
  c.Add(Strip("Menu", "Radar", "radar.png", 48, 48, 20, "top-left", "radar cell, 20 frames of 100 ms",
              [] { return Radar(); }));
  // Pairs of entry name and file. The name is also the kind handed to Bonus, so it selects the
  // drawing and must be one that Bonus knows. Two names differ from their files: live is in
  // life.png and mines in mine.png.
  const char* bonuses[][2] = {{"strike", "strike.png"}, {"nuke", "nuke.png"},         {"defend", "defend.png"},
                              {"star", "star.png"},     {"repair", "repair.png"},     {"timestop", "timestop.png"},
                              {"live", "life.png"},     {"immort", "immort.png"},     {"mines", "mine.png"}};
  for (auto& b : bonuses) {
    // An own copy for the closure, which runs long after this loop has ended; capturing b by
    // reference would leave it pointing into a dead array.
    std::string kind = b[0];
    c.Add(Strip("Menu", kind, b[1], 48, 48, 30, "top-left",
                "bonus pick-up on its cell (30 frames, 100 ms), dark copy under it", [kind] { return Bonus(kind); }));
  }
  // Twenty frames at 48 ms last 960 ms, so the sign pulses about once a second.
  c.Add(Strip("Menu", "Ahtung", "ahtung.png", 100, 100, 20, "top-left",
              "radar alarm sign on the side panel at (922, 568), 48 ms frames", [] { return AlarmSign(); }));
}

}  // namespace

// The only function here visible to other code. It adds to the catalog it is given and does not
// clear it, so calling it twice on one catalog would submit the same entries again.
void AddGfx(art::Catalog& catalog) {
  AddTanks(catalog);
  AddGuns(catalog);
  AddEffects(catalog);
  AddAir(catalog);
  AddMenuPieces(catalog);
}

}  // namespace battle
