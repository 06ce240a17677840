#pragma once
// The game as a level's first frame finds it, booted once for a benchmark: dummy video and
// audio, our software drawing, the virtual clock, and every resource group a level uses.
#include <cstdlib>
#include <memory>

#include "battle/level/level_run.h"
#include "core/color_presets.h"
#include "core/display.h"
#include "core/main_menu_state.h"
#include "core/resource_cache.h"
#include "core/resource_catalogue.h"
#include "core/speech.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/test_hooks.h"

inline void BootForLevels() {
  static const bool booted = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    TTestHooks::UseVirtualClock(true);
    if (!ChangeDirectory(u"" GM_GAME_DIR)) std::abort();
    if (!OpenGraphics(1024, 768, 0, 75, 2)) std::abort();
    CreateColorPresets();
    gResourceCache = std::make_shared<TResourceCache>();
    RegisterResourceCatalogue(*gResourceCache);
    // The groups the game has loaded by a level's first frame.
    gResourceCache->LoadGroup(u"MENU");
    SetAutoCenterAnchor(true);
    gResourceCache->LoadGroup(u"TANKS");
    SetAutoCenterAnchor(false);
    gResourceCache->LoadGroup(u"Game");
    LoadGameFonts();
    gSpeech = std::make_shared<TSpeech>();
    gSpeech->LoadAll();
    gMainMenu = std::make_shared<TMainMenuState>();
    gMainMenu->talkBox->checked = 1;
    return true;
  }();
  (void)booted;
}

// A level run whose story pages (which wait for a key) are skipped.
class TBenchRun : public TLevelRun {
  int ShowStoryPage(int) override { return 0; }
};
