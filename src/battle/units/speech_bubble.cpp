#include "battle/units/speech_bubble.h"

#include "battle/map/map.h"
#include "battle/units/unit.h"
#include "core/campaign.h"
#include "core/display.h"
#include "core/game_clock.h"
#include "core/speech.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/mathdeg.h"

TList<TSpeechBubble> gSpeechBubbles;

int TSpeechBubble::Init(const Text& phrase, const std::shared_ptr<TUnit>& speaker, int lifeMs, int fadeMs) {
  startTime = GameMillisecs();
  life = lifeMs;
  fade = fadeMs;
  unit = speaker;
  text = phrase;
  gLastPhrase = phrase;
  return 0;
}

int TSpeechBubble::Draw() {
  const int now = GameMillisecs();
  if (now > startTime + life) expired = 1;
  // Real quotients, or the bubble would pop in and out instead of fading.
  float alpha = 1.0f;
  if (fade <= 0) {
    alpha = now <= startTime + life ? 1.0f : 0.0f;
  } else if (now <= startTime + fade) {
    alpha = static_cast<float>(now - startTime) / static_cast<float>(fade);
  } else if (now >= startTime + life - fade) {
    alpha = static_cast<float>(startTime + life - now) / static_cast<float>(fade);
  }
  if (!unit) return 0;

  // Above the tank, down near the top, and pulled left as far as it takes for the whole box
  // (5 pixels around the text) to stay left of the side panel.
  const int width = MeasureTextWidth(text);
  const int bx = KeepInsideField(TruncInt(unit->x), width + 5, 5);
  const int by = unit->y <= 100.0f ? TruncInt(unit->y) : TruncInt(unit->y - 60.0f);

  SetBlendMode(BlendAlpha);
  SetDrawAlpha(alpha * 0.5f);
  SetDrawColor(30, 30, 30);
  FillRect(static_cast<float>(bx - 5), static_cast<float>(by - 5), static_cast<float>(width + 10),
           static_cast<float>(FontLineHeight() + 10));
  SetDrawAlpha(alpha);
  SetDrawColor(200, 200, 200);
  DrawTextAt(text, static_cast<float>(bx), static_cast<float>(by));
  SetDrawAlpha(1.0f);
  return 0;
}

int UpdateSpeechBubbles() {
  for (const TSpeechBubblePtr& bubble : gSpeechBubbles) {
    bubble->Draw();
    if (bubble->expired == 1) ListRemoveValue(gSpeechBubbles, bubble.get());
  }
  return 0;
}

int SpawnSpeechBubble(const Text& phrase, const std::shared_ptr<TUnit>& speaker) {
  if (gChapter == 1 && gLevel == 1) return 0;
  auto bubble = std::make_shared<TSpeechBubble>();
  bubble->Init(phrase, speaker, 5000, 1000);
  ListAppend(gSpeechBubbles, bubble);
  return 0;
}
