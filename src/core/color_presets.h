/*
 * Declares the colours as shared, changeable objects rather than constants. Apply clamps the
 * stored channels in place and Blend overwrites the current colour, so a change made through one
 * of these pointers is seen by everyone who draws with that preset. CreateColorPresets has to run
 * before code that uses a preset unchecked, as the help pages do.
 */
#pragma once
// The shared colour presets that shadows, glows, circles, trails, sparks and tints use.
#include "core/color_fade.h"

extern TColorFadePtr gColorCirclePlayer1;
extern TColorFadePtr gColorCirclePlayer2;
extern TColorFadePtr gColorCircleEnemy;
extern TColorFadePtr gColorHighlight;
extern TColorFadePtr gColorGunGlow;
extern TColorFadePtr gColorAlarm;
extern TColorFadePtr gColorBulletTrail;
extern TColorFadePtr gColorSparkPlayer1;
extern TColorFadePtr gColorTankSpray;
extern TColorFadePtr gColorSparkPlayer2;
extern TColorFadePtr gColorSparkEnemy;
extern TColorFadePtr gColorFire;
extern TColorFadePtr gColorFlash;
extern TColorFadePtr gColorNukeGlow;
extern TColorFadePtr gColorPlayerTank;
extern TColorFadePtr gColorParalyze;
extern TColorFadePtr gColorGroundParticle;
extern TColorFadePtr gColorSmoke;
extern TColorFadePtr gColorRocketTrail;
extern TColorFadePtr gColorAirGlow;
extern TColorFadePtr gColorGroundDust;
extern TColorFadePtr gColorButtonGlow;
extern TColorFadePtr gColorMuzzleFlash;
extern TColorFadePtr gColorDebris;
extern TColorFadePtr gColorMine;
extern TColorFadePtr gColorBombDebris;
extern TColorFadePtr gColorNukeDebris;
extern TColorFadePtr gColorTrackBlood;
extern TColorFadePtr gColorTrack;
extern TColorFadePtr gColorGlowShield;
extern TColorFadePtr gColorBlood;
extern TColorFadePtr gColorNormal;
// The help pages call Apply on this one and set their own alpha of 0.35 afterwards. That order
// matters: with useAlpha set, Apply would replace an alpha chosen before it.
extern TColorFadePtr gColorShadow;
extern TColorFadePtr gColorAmbient;
extern TColorFadePtr gColorGlowPlayer1;
extern TColorFadePtr gColorGlowPlayer2;
extern TColorFadePtr gColorWhite;
extern TColorFadePtr gColorGlowEnemy;
extern TColorFadePtr gColorGlowGun;
extern TColorFadePtr gColorGlowRadar;
extern TColorFadePtr gColorBonusGlow;

// Makes all 41 presets in their fixed order.
void CreateColorPresets();
