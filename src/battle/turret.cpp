/*
 * Fills in a neutral gun's values and pictures from its name and kind.
 */
#include "battle/turret.h"

#include "platform/random.h"
#include "shell/color_presets.h"
#include "shell/resource_cache.h"

namespace {

TImagePtr CentredImage(const Text& name) {
  TImagePtr image = gResourceCache->GetImage(name);
  if (image) CenterImageAnchor(image);
  return image;
}

}  // namespace

int TTurret::Setup(const Text& name, int gunKind) {
  kind = gunKind;
  // Kind 0 freezes its target for 3000 ms and does no shell damage; TBullet::Paralyse reads
  // paralyser and freezeMs from the shell's owner. Other kinds do 10 damage.
  const bool paralysing = gunKind == 0;
  paralyser = paralysing ? 1 : 0;
  freezeMs = paralysing ? 3000 : 0;
  shellDamage = paralysing ? 0 : 10;
  shellColor = gColorParalyze;
  maxHp = 180;
  hp = maxHp;
  turnRate = paralysing ? 3.0f : 1.0f;
  reloadMs = paralysing ? 700 : 1000;
  facing = static_cast<float>(RandomInt(0, 359));
  side = gSideGun;
  circleImage = CentredImage(u"Circle");
  // For "Turret" the four pictures are TurretBase, Turret, TurretBase_ and Turret_.
  image = CentredImage(name + u"Base");
  baseImage = CentredImage(name);
  damageImages[0] = CentredImage(name + u"Base_");
  damageImages[1] = CentredImage(name + u"_");
  muzzleGlowImage = CentredImage(u"shadow");
  return 0;
}
