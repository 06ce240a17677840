#include "battle/units/speech_bubble.h"

#include <algorithm>
#include <cstdint>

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

namespace {

// Between a line moved clear of another and that other.
constexpr int kLineGap = 2;

bool Covers(const TBubbleBox& a, const TBubbleBox& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool CoversAny(const TBubbleBox& box, const std::vector<TBubbleBox>& drawn) {
  for (const TBubbleBox& other : drawn)
    if (Covers(box, other)) return true;
  return false;
}

// Covers none of the lines drawn, nor comes within `gap` pixels of one.
bool ClearOf(const TBubbleBox& box, const std::vector<TBubbleBox>& drawn, int gap) {
  return !CoversAny({box.x - gap, box.y - gap, box.w + 2 * gap, box.h + 2 * gap}, drawn);
}

// Whole inside the field: ending 5 pixels left of the side panel, as every line does, and
// between the screen's top and bottom.
TBubbleBox InsideField(TBubbleBox box) {
  box.x = std::max(0, std::min(box.x, gSidePanelX - 5 - box.w));
  box.y = std::max(0, std::min(box.y, gScreenHeight - box.h));
  return box;
}

// The nearest place clear of every line drawn, by the gap: just above, below, left or right of
// one of them, inside the field; where it stands when the field holds no such place.
TBubbleBox MoveClear(const TBubbleBox& own, const std::vector<TBubbleBox>& drawn) {
  if (!CoversAny(own, drawn)) return own;
  TBubbleBox best = own;
  int64_t bestDistance = -1;
  for (const TBubbleBox& other : drawn) {
    const TBubbleBox tries[] = {{own.x, other.y - own.h - kLineGap, own.w, own.h},
                                {own.x, other.y + other.h + kLineGap, own.w, own.h},
                                {other.x - own.w - kLineGap, own.y, own.w, own.h},
                                {other.x + other.w + kLineGap, own.y, own.w, own.h}};
    for (const TBubbleBox& at : tries) {
      const TBubbleBox box = InsideField(at);
      if (!ClearOf(box, drawn, kLineGap)) continue;
      const int64_t dx = box.x - own.x, dy = box.y - own.y;
      const int64_t distance = dx * dx + dy * dy;
      if (bestDistance < 0 || distance < bestDistance) {
        best = box;
        bestDistance = distance;
      }
    }
  }
  return best;
}

}  // namespace

int TSpeechBubble::Init(const Text& phrase, const std::shared_ptr<TUnit>& speaker, int lifeMs, int fadeMs) {
  startTime = GameMillisecs();
  life = lifeMs;
  fade = fadeMs;
  unit = speaker;
  text = phrase;
  gLastPhrase = phrase;
  return 0;
}

int TSpeechBubble::Draw(std::vector<TBubbleBox>& drawn) {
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
  // (5 pixels around the text) to stay left of the side panel; moved clear of a line it would
  // cover, such as one pulled left onto its neighbour's. Once moved, it keeps its place beside
  // its tank, pushed in at an edge, while that place stays clear of every line by the gap: it
  // neither drops back when the other line goes nor flips sides as the tanks move.
  const int width = MeasureTextWidth(text);
  const int tankX = TruncInt(unit->x), tankY = TruncInt(unit->y);
  const int bx = KeepInsideField(tankX, width + 5, 5);
  const int by = unit->y <= 100.0f ? tankY : TruncInt(unit->y - 60.0f);
  const TBubbleBox alone = InsideField({bx - 5, by - 5, width + 10, FontLineHeight() + 10});
  TBubbleBox box = moved ? InsideField({tankX + movedX, tankY + movedY, alone.w, alone.h}) : alone;
  if (!ClearOf(box, drawn, moved ? kLineGap : 0)) box = MoveClear(alone, drawn);
  moved = box.x != alone.x || box.y != alone.y;
  movedX = box.x - tankX;
  movedY = box.y - tankY;
  drawn.push_back(box);

  SetBlendMode(BlendAlpha);
  SetDrawAlpha(alpha * 0.5f);
  SetDrawColor(30, 30, 30);
  FillRect(static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w),
           static_cast<float>(box.h));
  SetDrawAlpha(alpha);
  SetDrawColor(200, 200, 200);
  DrawTextAt(text, static_cast<float>(box.x + 5), static_cast<float>(box.y + 5));
  SetDrawAlpha(1.0f);
  return 0;
}

int UpdateSpeechBubbles() {
  std::vector<TBubbleBox> drawn;
  for (const TSpeechBubblePtr& bubble : gSpeechBubbles) {
    bubble->Draw(drawn);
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
