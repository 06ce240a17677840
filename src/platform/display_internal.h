#pragma once
// Between the display and the parts that draw through it (images, fonts, test hooks);
// not for game code.
#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

// Null while no display has been opened.
SDL_Window* DisplayWindow();
SDL_Renderer* DisplayRenderer();
// The texture the game draws into: the back buffer at the logical size.
SDL_Texture* DisplayBackBuffer();

// A texture made from pixels kept on the CPU side, uploaded again when they change.
struct TTextureSlot {
  SDL_Texture* texture = nullptr;
  bool stale = true;  // pixels changed since the upload
};
// The texture for RGBA pixels (bytes R, G, B, A); uploads when missing or stale.
// Null without a display.
SDL_Texture* SlotTexture(TTextureSlot& slot, const uint8_t* rgba, int width, int height, bool linear);
void ReleaseSlot(TTextureSlot& slot);

// Draws a texture of width x height with the current drawing state, the anchor placed at (x, y).
void DrawTextureWithState(SDL_Texture* texture, int width, int height, float x, float y, float anchorX,
                          float anchorY);
