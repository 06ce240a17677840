#pragma once
// The headless game with the display, the frame timer, the colour presets and a main menu
// whose widgets are placed by hand, so the tests do not depend on the art.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/color_presets.h"
#include "core/display.h"
#include "front/main_menu.h"
#include "core/menu_widgets.h"
#include "front/game_main.h"
#include "harness/harness.h"
#include "platform/graphics.h"
#include "platform/test_hooks.h"
#include "platform/timing.h"

inline void Place(const std::shared_ptr<TButton>& button, int x, int y, int w, int h) {
  button->x = x;
  button->y = y;
  button->w = w;
  button->h = h;
}

inline std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A click in the middle of a button, wherever its panel stands.
inline void ClickOn(const std::shared_ptr<TButton>& b) {
  TTestHooks::Click(1, b->x + PanelShift(b->panelRelative) + b->w / 2, b->y + b->h / 2);
}

// An image of one colour.
inline TImagePtr Solid(int w, int h, int r, int g, int b, int a = 255) {
  TImagePtr image = CreateBlankImage(w, h, 1, 0);
  TPixmapPtr pixmap = LockImagePixels(image, 0, true, true);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = pixmap->PixelAddress(x, y);
      p[0] = static_cast<uint8_t>(r), p[1] = static_cast<uint8_t>(g), p[2] = static_cast<uint8_t>(b);
      p[3] = static_cast<uint8_t>(a);
    }
  UnlockImagePixels(image, 0);
  return image;
}

// A slider drawn and shown: on screen, as the player sees it before pressing it.
inline void ShowSlider(TSlider& slider) {
  slider.Update();
  FlipBuffers();
}

// Little-endian bytes of 32-bit values, for building files by hand.
struct TBytes {
  std::vector<uint8_t> bytes;
  TBytes& I32(int32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  TBytes& F32(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    return I32(static_cast<int32_t>(v));
  }
  TBytes& U8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
};

class MenuTest : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    ASSERT_TRUE(OpenGraphics(gScreenWidth, gScreenHeight, 0, 75, 2));
    CreateColorPresets();
    gFrameTimer = CreateTickTimer(40.0);
    gCursor = std::make_shared<TCursor>();
    auto created = std::make_shared<TMainMenu>();
    gMainMenu = created;
    menu = created.get();
    // The five panel buttons as the menu places them, 100 x 40 each.
    const std::shared_ptr<TButton> buttons[] = {menu->playButton, menu->optionsButton, menu->statisticsButton,
                                                menu->helpButton, menu->exitButton};
    for (int i = 0; i < 5; ++i) Place(buttons[i], 200, 400 + 50 * i, 100, 40);
    Place(menu->yesButton, 373, 408, 80, 30);
    Place(menu->noButton, 513, 408, 80, 30);
  }
  void TearDown() override {
    gMainMenu.reset();
    gCursor.reset();
    GameHarness::TearDown();
  }
  TMainMenu* menu = nullptr;
};
