/*
 * Starts the game and then hands over to the main menu for good. GameMain works in a fixed order:
 * sound and shared objects, then the display, then what is drawn on it, then the splash screens
 * and the menu. SetDisplayMode and HandleFocusLoss serve the running game: the first reopens the
 * display with its fonts, and the second uses it after a lost focus in full screen. Both also work
 * before the menu exists, since they test gMainMenu first.
 */
#include "shell/game_main.h"

#include <string>

#include "battle/alarm.h"
#include "battle/any_key.h"
#include "battle/speech.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/system.h"
#include "shell/color_presets.h"
#include "shell/fps_counter.h"
#include "shell/game_clock.h"
#include "shell/help_viewer.h"
#include "shell/joystick_keys.h"
#include "shell/main_menu.h"
#include "shell/menu_widgets.h"
#include "shell/pack_file.h"
#include "shell/pause_menu.h"
#include "shell/resource_cache.h"
#include "shell/resource_catalogue.h"
#include "shell/settings_files.h"
#include "shell/sound.h"
#include "shell/string_table.h"
#include "squall/squall.h"

TDrawFontPtr gFontSmall;
TDrawFontPtr gFontNormal;
TDrawFontPtr gFontLarge;
TTickTimerPtr gFrameTimer;
TImagePtr gHelpBackground;
TImagePtr gLoadingImage;
TImagePtr gLoadingMarkImage;
TImagePtr gLogoImage;

namespace {

// Shared by SelectRenderDriver and OpenGraphics, so the driver and the display get the same flags.
constexpr int kGraphicsFlags = 2;

void OpenDisplay(bool windowed) {
  if (!OpenGraphics(gScreenWidth, gScreenHeight, windowed ? 0 : 16, 75, kGraphicsFlags)) {
    // Nothing can be shown at all: say so plainly and fail.
    PrintLine("Gravelmoor needs a display: none could be opened (is DISPLAY set?)");
    EndProgram(1);
  }
  HideMouseCursor();
}

// A key, a joystick button or a mouse click ends a splash screen.
bool SplashSkipped() {
  return AnyKeyHit() != 0 || JoyAnyButton(1, 0) != 0 || MouseClickCount(1) != 0 || MouseClickCount(2) != 0;
}

// Centres the image on the 1024 x 768 screen, whose middle is (512, 384): an 800 x 600 image goes
// to (112, 84). The caller flips the buffers.
void DrawSplashFrame(const TImagePtr& image, float alpha) {
  ClearScreen();
  SetDrawAlpha(alpha);
  DrawImageFrame(image, static_cast<float>(512 - GetImageWidth(image) / 2),
                 static_cast<float>(384 - GetImageHeight(image) / 2), 0);
}

}  // namespace

void LoadGameFonts() {
  gFontSmall = LoadDrawFont(u"Media/font.ttf", 14, 4);
  gFontNormal = LoadDrawFont(u"Media/font.ttf", 15, 4);
  gFontLarge = LoadDrawFont(u"Media/font.ttf", 18, 4);
  SetDrawFont(gFontNormal);
}

// Fades the image in, holds it and fades it out, in alpha steps of 0.04. The skip test runs in all
// three phases, and the answer is 0 whether the splash was skipped or not.
int ShowSplash(const TImagePtr& image, int r, int g, int b) {
  if (!image) return 0;  // nothing to show
  SetClearColor(r, g, b);
  SetBlendMode(BlendAlpha);
  SetDrawColor(255, 255, 255);
  SetDrawScale(1.0f, 1.0f);
  // A skip puts back only the clear colour; the alpha stays where the fade had it, so GameMain
  // resets it after the last splash.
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
  // Holds for about three seconds, 100 x 30 ms, without redrawing; the short sleeps let a key end
  // it quickly.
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

int HandleFocusLoss() {
  bool waited = false;
  while (!GetFocus()) {
    // Only the first pass pauses the sounds; later passes just go on waiting.
    if (!waited) PauseAllSounds(1);
    waited = true;
    SleepMillis(500);
    IsKeyDown(0);
    ResetGameClockReading();
  }
  // With the focus never lost there is nothing to restore, so a call in every frame costs little.
  if (!waited) return 0;
  if (gMainMenu && gMainMenu->windowedBox->checked == 0) SetDisplayMode();
  if (gSoundResume != 0) {
    // Resuming wakes every voice, the alarm's too, so the alarm can only be paused again after
    // this call.
    ResumeAllSounds(1);
    if (gAlarm && gAlarm->active == 0) PauseVoice(gAlarm->voice);  // a silent alarm stays silent
  }
  // Above 0 means playing or paused; 0 is a stopped channel and -1 an unknown one.
  if (SQUALL_Channel_Status(gMusicChannel) > 0) SQUALL_Channel_Pause(gMusicChannel, 0);
  return 0;
}

int SetDisplayMode() {
  CloseGraphicsMode();
  // Without a menu there is no check box to ask, and the display opens in full screen.
  OpenDisplay(gMainMenu && gMainMenu->windowedBox->checked != 0);
  LoadGameFonts();
  ClearKeyState();
  return 0;
}

int MenuFrameHook() { return 0; }

int GameMain() {
  WindowCaption(u"Gravelmoor");
  LoadStringTable();
  CreateColorPresets();
  if (SQUALL_Init(nullptr) < 0) {
    PrintLine("Error Init Sound");
    EndProgram(1);  // a failure never ends with status 0
  }
  // The index matches the file name, so gMusicSamples[1] holds "1.ogg". A file that does not open
  // leaves -1 there, which SQUALL_Sample_Play answers with -1.
  for (int n = 1; n <= 3; ++n)
    gMusicSamples[n] = SQUALL_Sample_LoadFile(("media/" + std::to_string(n) + ".ogg").c_str(), 1, nullptr);
  gCursor = std::make_shared<TCursor>();
  gResourceCache = std::make_shared<TResourceCache>();
  RegisterResourceCatalogue(*gResourceCache);
  SeedRandom(static_cast<int32_t>(MillisecondClock()));
  TRenderDriverPtr driver = GetRenderDriver2D();
  if (!driver) PrintLine("ERROR - NO DX MODE");
  SelectRenderDriver(driver, kGraphicsFlags);
  // The flag comes from the settings file because the menu, whose check box holds it later, is not
  // built yet.
  OpenDisplay(ReadWindowedFlag() != 0);
  gJoy1Present = JoystickCount() >= 1 ? 1 : 0;
  gJoy2Present = JoystickCount() >= 2 ? 1 : 0;
  gJoyArmed[0] = gJoyArmed[1] = 1;
  gSpeech = std::make_shared<TSpeech>();
  gSpeech->LoadAll();
  LoadGameFonts();
  // Must exist before ShowSplash, which waits on it between the frames of a fade.
  gFrameTimer = CreateTickTimer(40.0);
  TImagePtr pellory = LoadImageFile(OpenResource(u"Media/GFX/Pellory.jpg"), ImageFiltered);
  TImagePtr splash = LoadImageFile(OpenResource(u"Media/GFX/Splash.jpg"), ImageFiltered);
  gHelpBackground = LoadImageFile(OpenResource(u"Media/GFX/help_background.jpg"), ImageFiltered);
  gLoadingImage = LoadImageFile(OpenResource(u"Media/GFX/loading.png"));
  gLoadingMarkImage = LoadImageFile(OpenResource(u"Media/GFX/loading2.png"));
  gLogoImage = LoadImageFile(OpenResource(u"Media/GFX/tabl.png"));
  ClearKeyState();
  RearmJoystick(0);
  ShowSplash(splash, 255, 255, 255);
  ShowSplash(pellory, 255, 255, 255);
  SetDrawAlpha(1.0f);
  SetDrawScale(1.0f, 1.0f);
  splash.reset();
  pellory.reset();
  gResourceCache->ResetProgress();
  gResourceCache->CountGroup(u"Menu");
  gResourceCache->CountGroup(u"Tanks");
  gResourceCache->LoadGroup(u"MENU");
  // Automatic centring is on only while this one group loads; images loaded before and after keep
  // their own anchors.
  SetAutoCenterAnchor(true);
  gResourceCache->LoadGroup(u"TANKS");
  SetAutoCenterAnchor(false);
  gFpsCounter = std::make_shared<TFpsCounter>();
  gMainMenu = std::make_shared<TMainMenu>();
  gHelp = std::make_shared<THelp>();
  gHelp->Load();
  gPauseMenu = std::make_shared<TPauseMenu>();
  gPauseMenu->Init();
  HideMouseCursor();
  // Run is declared [[noreturn]], so this int function ends without a return statement.
  gMainMenu->Run();
}
