#include "battle/effects/effect.h"

TList<TEffect> gEffects;

int AddEffect(TEffectPtr effect) {
  TEffect* raw = effect.get();
  raw->listNode = ListAppend(gEffects, std::move(effect));
  return 0;
}

int RemoveEffect(TEffect& effect) {
  ListRemoveNode(effect.listNode);
  effect.listNode = nullptr;
  return 0;
}

namespace {

void SmokePass() {
  for (const TEffectPtr& effect : gEffects) {
    if (effect->kind != TEffectKind::Smoke) continue;
    effect->Update();
    if (effect->removed == 1) RemoveEffect(*effect);
    effect->updated = 1;
  }
}

// Every effect but the screen flashes and the aircraft, which have passes of their own;
// a puff the smoke pass stepped is skipped once.
void GeneralPass() {
  for (const TEffectPtr& effect : gEffects) {
    if (effect->kind == TEffectKind::ScreenFlash || effect->kind == TEffectKind::Aircraft) continue;
    if (effect->updated == 1) {
      effect->updated = 0;
      continue;
    }
    effect->Update();
    if (effect->removed == 1) {
      effect->Release();
      RemoveEffect(*effect);
    }
  }
}

// The pass of one kind that the general pass leaves alone.
void KindPass(TEffectKind kind) {
  for (const TEffectPtr& effect : gEffects) {
    if (effect->kind != kind) continue;
    effect->Update();
    if (effect->removed == 1) RemoveEffect(*effect);
  }
}

void Run(int (*pass)()) {
  if (pass) pass();
}

}  // namespace

int UpdateEffects(const TNestedEffectPasses& nested) {
  SmokePass();
  Run(nested.projectiles);
  GeneralPass();
  KindPass(TEffectKind::Aircraft);
  Run(nested.underScreenFlash);
  KindPass(TEffectKind::ScreenFlash);
  Run(nested.overScreenFlash);
  return 0;
}
