/*
 * Brings the game up in a fixed order and then enters the menu loop, which does not return. The
 * text table is checked first, then come sound, the image cache, the display, the phrases and
 * fonts, the splash screens and the menu's images. Steps fill globals that later ones use, such as
 * the frame timer that paces the splash fades. Unusable texts, fonts or start-up images end the
 * program with status 1, while an unusable music track is skipped.
 */
#include "front/game_main.h"

#include <string>
#include <vector>

#include "battle/level/pause_menu.h"
#include "core/alarm.h"
#include "core/any_key.h"
#include "core/color_presets.h"
#include "core/display.h"
#include "core/fps_counter.h"
#include "core/game_clock.h"
#include "core/help_viewer.h"
#include "core/joystick_keys.h"
#include "core/media_file.h"
#include "front/main_menu.h"
#include "core/menu_widgets.h"
#include "core/pack_file.h"
#include "core/progress_file.h"
#include "core/resource_cache.h"
#include "core/resource_catalogue.h"
#include "core/score_tables.h"
#include "core/screenshots.h"
#include "core/settings_files.h"
#include "core/sound.h"
#include "core/speech.h"
#include "core/string_table.h"
#include "core/text_file.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/stream.h"
#include "platform/system.h"
#include "squall/squall.h"

namespace {

// Without the images start-up loads, the menu has no buttons: a black screen with no way out.
// The game stops instead, saying what is wrong with the pack that holds them.
void StopWithoutImages(const std::vector<Text>& failed) {
  if (failed.empty()) return;
  PrintLine(u"Gravelmoor cannot start: " + DescribePakFault(failed));
  EndProgram(1);
}

// Without its texts or its font every line of the game is blank, the exit question too: the
// game stops instead, naming the file and what is wrong with it.
void StopWithoutFile(const Text& path, const Text& fault) {
  PrintLine(u"Gravelmoor cannot start: " + ToLowerCase(path) + u" " + fault);
  EndProgram(1);
}

void StopUnlessReadable(const Text& path, int64_t cap) {
  if (const Text fault = MediaFileFault(path, cap); !fault.empty()) StopWithoutFile(path, fault);
}

// A key, a joystick button or a mouse click ends a splash screen.
bool SplashSkipped() {
  return AnyKeyHit() != 0 || JoyAnyButton(1, 0) != 0 || MouseClickCount(1) != 0 || MouseClickCount(2) != 0;
}

void DrawSplashFrame(const TImagePtr& image, float alpha) {
  ClearScreen();
  SetDrawAlpha(alpha);
  // Centres the image on the point 512, 384: one of 800 by 600 is drawn at 112, 84.
  DrawImageFrame(image, static_cast<float>(512 - GetImageWidth(image) / 2),
                 static_cast<float>(384 - GetImageHeight(image) / 2), 0);
}

}  // namespace

// Fades the image in, holds it and fades it out, with a skip possible at each step. It needs the
// display open and gFrameTimer created, because both fades wait on that timer.
int ShowSplash(const TImagePtr& image, int r, int g, int b) {
  if (!image) return 0;  // nothing to show
  SetClearColor(r, g, b);
  SetBlendMode(BlendAlpha);
  SetDrawColor(255, 255, 255);
  SetDrawScale(1.0f, 1.0f);
  // A skip restores the clear colour but leaves the draw alpha where the fade had got to, so
  // GameMain sets the alpha back to 1 after the splashes.
  auto skip = [] {
    SetClearColor(0, 0, 0);
    return 0;
  };
  for (float alpha = 0.0f; !(alpha > 1.0f); alpha += 0.04f) {
    DrawSplashFrame(image, alpha);
    FlipBuffers();
    if (SplashSkipped()) return skip();
    RearmJoystick(0);
    WaitForTicks(gFrameTimer);
  }
  // Nothing is redrawn during the hold, as the last flipped frame stays up. 100 sleeps of 30 ms
  // make about three seconds, cut into short steps so that a skip is noticed quickly.
  for (int i = 0; i < 100; ++i) {
    SleepMillis(30);
    if (SplashSkipped()) return skip();
    RearmJoystick(0);
  }
  for (float alpha = 1.0f; !(alpha < 0.0f); alpha -= 0.04f) {
    DrawSplashFrame(image, alpha);
    if (SplashSkipped()) return skip();
    RearmJoystick(0);
    FlipBuffers();
    WaitForTicks(gFrameTimer);
  }
  SetDrawAlpha(1.0f);
  SetDrawScale(1.0f, 1.0f);
  SetClearColor(0, 0, 0);
  return 0;
}

int GameMain() {
  WindowCaption(u"Gravelmoor");
  // Saves and shots cut short by a crash or a kill leave their temporary files; nothing else
  // reads them.
  for (const Text& path : {gConfigPath, gScoresPath, gSavePath}) RemoveStaleTempFiles(path);
  RemoveInterruptedShots();
  ForgetNamedMediaFiles();
  // LoadStringTable returns 0 whether or not it could read the file, so the file is checked before
  // the call and the loaded texts after it.
  StopUnlessReadable(gStringTablePath, gTextFileCap);
  LoadStringTable();
  if (const Text missing = MissingTexts(); !missing.empty())
    StopWithoutFile(gStringTablePath, u"has no text numbered " + missing);
  CreateColorPresets();
  if (SQUALL_Init(nullptr) < 0) {
    PrintLine("Error Init Sound");
    EndProgram(1);  // a failure never ends with status 0
  }
  // The loop number is both the file name and the index in gMusicSamples, so "media/2.ogg" becomes
  // track 2. An unusable file leaves its slot as it was.
  for (int n = 1; n <= 3; ++n) {
    const std::string path = "media/" + std::to_string(n) + ".ogg";
    if (!MediaFileUsable(FromUtf8(path), gNoSizeCap)) continue;
    gMusicSamples[n] = SQUALL_Sample_LoadFile(path.c_str(), 1, nullptr);
    if (gMusicSamples[n] <= 0) NameMediaFile(FromUtf8(path), u"cannot be played: it holds no Ogg Vorbis music");
  }
  gCursor = std::make_shared<TCursor>();
  gResourceCache = std::make_shared<TResourceCache>();
  RegisterResourceCatalogue(*gResourceCache);
  SeedRandom(static_cast<int32_t>(MillisecondClock()));
  TRenderDriverPtr driver = GetRenderDriver2D();
  if (!driver) PrintLine("ERROR - NO DX MODE");
  SelectRenderDriver(driver, gGraphicsFlags);
  OpenDisplay(ReadWindowedFlag() != 0);
  gJoy1Present = JoystickCount() >= 1 ? 1 : 0;
  gJoy2Present = JoystickCount() >= 2 ? 1 : 0;
  gJoyArmed[0] = gJoyArmed[1] = 1;
  gSpeech = std::make_shared<TSpeech>();
  gSpeech->LoadAll();
  StopUnlessReadable(gFontPath, gFontFileCap);
  LoadGameFonts();
  if (!gFontSmall || !gFontNormal || !gFontLarge) StopWithoutFile(gFontPath, u"cannot be loaded: it holds no font");
  // Must exist before the first ShowSplash; the menu's fades wait on the same timer.
  gFrameTimer = CreateTickTimer(40.0);
  std::vector<Text> failed;
  // Notes a failed path and carries on, so StopWithoutImages receives the whole list of failures
  // at once.
  auto load = [&failed](const Text& path, int flags) {
    TImagePtr image = LoadImageFile(OpenResource(path), flags);
    if (!image) failed.push_back(path);
    return image;
  };
  TImagePtr pellory = load(u"Media/GFX/Pellory.jpg", ImageFiltered);
  TImagePtr splash = load(u"Media/GFX/Splash.jpg", ImageFiltered);
  gHelpBackground = load(u"Media/GFX/help_background.jpg", ImageFiltered);
  gLoadingImage = load(u"Media/GFX/loading.png", ImageDefaultFlags);
  gLoadingMarkImage = load(u"Media/GFX/loading2.png", ImageDefaultFlags);
  gLogoImage = load(u"Media/GFX/tabl.png", ImageDefaultFlags);
  StopWithoutImages(failed);
  ClearKeyState();
  RearmJoystick(0);
  ShowSplash(splash, 255, 255, 255);
  ShowSplash(pellory, 255, 255, 255);
  SetDrawAlpha(1.0f);
  SetDrawScale(1.0f, 1.0f);
  splash.reset();
  pellory.reset();
  // Both groups are counted before either is loaded, so the progress covers the two together.
  gResourceCache->ResetProgress();
  gResourceCache->CountGroup(u"Menu");
  gResourceCache->CountGroup(u"Tanks");
  gResourceCache->LoadGroup(u"MENU");
  // Automatic centring is on for the tank images alone; switching it off again keeps it from
  // images loaded later.
  SetAutoCenterAnchor(true);
  gResourceCache->LoadGroup(u"TANKS");
  SetAutoCenterAnchor(false);
  failed = gResourceCache->FailedImages(u"Menu");
  for (const Text& path : gResourceCache->FailedImages(u"Tanks")) failed.push_back(path);
  StopWithoutImages(failed);
  gFpsCounter = std::make_shared<TFpsCounter>();
  auto menu = std::make_shared<TMainMenu>();
  gMainMenu = menu;
  gHelp = std::make_shared<THelp>();
  gHelp->Load();
  gPauseMenu = std::make_shared<TPauseMenu>();
  gPauseMenu->Init();
  HideMouseCursor();
  // Run is declared noreturn, which is why no return statement follows in a function that answers
  // int.
  menu->Run();
}
