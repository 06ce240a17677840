/*
 * Keeps the registry of pictures and sounds and loads or unloads it by group. Register files an
 * entry under its lower-case name without loading it; LoadGroup later calls each entry's Load, and
 * from then on Get can find it. For a loading screen that moves evenly, call ResetProgress, then
 * CountGroup for each group to come, then LoadGroup for each, since they share `count`, `progress`
 * and the phrase.
 */
#include "core/resource_cache.h"

#include "core/color_presets.h"
#include "core/display.h"
#include "core/media_file.h"
#include "core/pack_file.h"
#include "core/speech.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/system.h"

std::shared_ptr<TResourceCache> gResourceCache;
Text gLoadingPhrase;

// The entry stays registered, so a later LoadGroup can fill it again.
int TCacheEntry::Unload() {
  image.reset();
  sound.reset();
  return 0;
}

// Reads the picture anew at each call, even when one is already held. A failed load shows up in
// FailedImages.
int TImageEntry::Load() {
  image = LoadImageFile(OpenResource(path), ImageFiltered);
  return 0;
}

int TAnimImageEntry::Load() {
  image = LoadImageStrip(OpenResource(path), cellWidth, cellHeight, 0, frames, ImageDefaultFlags);
  return 0;
}

// Sounds come from disk only and are loaded once.
int TSoundEntry::Load() {
  if (!sound && MediaFileUsable(path, gSoundFileCap)) sound = LoadSoundClip(path, flags);
  return 0;
}

int TResourceCache::ResetProgress() {
  progress = 0.0f;
  count = 0;
  return 0;
}

// Counts add up over several groups until ResetProgress, while the phrase is replaced at each
// call.
int TResourceCache::CountGroup(const Text& group) {
  gLoadingPhrase = RandomPhrase(9);
  const Text lower = ToLowerCase(group);
  for (const auto& entry : entries)
    if (entry->group == lower) ++count;
  return 0;
}

int TResourceCache::Register(const Text& path, const Text& name, std::shared_ptr<TCacheEntry> entry,
                             const Text& group) {
  entry->path = ToLowerCase(path);
  entry->name = ToLowerCase(name);
  entry->group = ToLowerCase(group);
  // A loaded entry of the same name refuses the registration; an unloaded one does not,
  // which is what lets the four tile sets register the same names.
  if (FindLoaded(entry->name)) return 0;
  // The index holds bare pointers, which stay good because `entries` owns the objects and nothing
  // here removes one. The pointer has to be taken before the move below empties `entry`.
  byName_[entry->name].push_back(entry.get());
  entries.push_back(std::move(entry));
  return 0;
}

int TResourceCache::LoadGroup(const Text& group) {
  // Without a count the marker simply stays where it is.
  const float step = count > 0 ? 18.0f / static_cast<float>(count) : 0.0f;
  SetDrawColor(255, 255, 255);
  const Text lower = ToLowerCase(group);
  SetDrawFont(gFontLarge);
  const int w = gScreenWidth;
  const int h = gScreenHeight;
  for (const auto& entry : entries) {
    if (entry->group != lower) continue;
    ClearScreen();
    SetDrawColor(255, 255, 255);
    SetBlendMode(BlendAlpha);
    SetDrawAlpha(1.0f);
    const int x = 512 - MeasureTextWidth(gLoadingPhrase) / 2;
    gColorShadow->Apply();
    SetDrawAlpha(0.35f);
    DrawImageFrame(gLoadingImage, static_cast<float>(w / 2 - 150 + 5), static_cast<float>(h / 2 + 120 + 5));
    DrawImageFrame(gLogoImage, static_cast<float>(w / 2 - 210 + 5), static_cast<float>(h / 2 - 150 + 5));
    DrawTextAt(gLoadingPhrase, static_cast<float>(x + 2), 602.0f);
    SetDrawColor(255, 255, 255);
    SetDrawAlpha(1.0f);
    DrawImageFrame(gLogoImage, static_cast<float>(w / 2 - 210), static_cast<float>(h / 2 - 150));
    DrawImageFrame(gLoadingImage, static_cast<float>(w / 2 - 150), static_cast<float>(h / 2 + 120));
    // Only whole steps move the marker: progress 4.5 puts it 4 * 12.2 = 48.8 pixels from its
    // start. With 36 entries counted a step is 0.5, so it advances at every second entry.
    const float markX = static_cast<float>(w / 2 - 150 + 36) + static_cast<float>(static_cast<int>(progress)) * 12.2f;
    DrawImageFrame(gLoadingMarkImage, markX, static_cast<float>(h / 2 + 160));
    progress += step;
    SetDrawColor(255, 255, 255);
    DrawTextAt(gLoadingPhrase, static_cast<float>(x), 600.0f);
    // Loading more entries than were counted sends the marker back to the start once progress
    // reaches 19.
    if (static_cast<int>(progress) > 18) progress = 0.0f;
    // The frame must be shown before Load, which holds up the loop until the entry is read.
    FlipBuffers();
    entry->Load();
  }
  SetDrawFont(gFontNormal);
  return 0;
}

int TResourceCache::UnloadGroup(const Text& group) {
  const Text lower = ToLowerCase(group);
  for (const auto& entry : entries)
    if (entry->group == lower) entry->Unload();
  return 0;
}

// Expects a name already in lower case; Get and Register convert it first. Several entries may
// share the name, and the first loaded one wins.
TCacheEntry* TResourceCache::FindLoaded(const Text& lowerName) const {
  const auto found = byName_.find(lowerName);
  if (found == byName_.end()) return nullptr;
  for (TCacheEntry* entry : found->second)
    if (entry->Loaded()) return entry;
  return nullptr;
}

TCacheEntry* TResourceCache::Get(const Text& name) {
  const Text lower = ToLowerCase(name);
  if (TCacheEntry* entry = FindLoaded(lower)) return entry;
  PrintLine(u"Not found " + lower);
  return nullptr;
}

int TResourceCache::AddImage(const Text& path, const Text& name, const Text& group) {
  return Register(path, name, std::make_shared<TImageEntry>(), group);
}

int TResourceCache::AddAnimImage(const Text& path, const Text& name, int cellWidth, int cellHeight, int frames,
                                 const Text& group) {
  auto entry = std::make_shared<TAnimImageEntry>();
  entry->cellWidth = cellWidth;
  entry->cellHeight = cellHeight;
  entry->frames = frames;
  return Register(path, name, entry, group);
}

// Names are shared by all kinds: the name of a loaded sound gives an empty image here, without a
// "Not found" line.
TImagePtr TResourceCache::GetImage(const Text& name) {
  TCacheEntry* entry = Get(name);
  return entry ? entry->image : nullptr;
}

int TResourceCache::AddSound(const Text& path, const Text& name, int flags, const Text& group) {
  auto entry = std::make_shared<TSoundEntry>();
  entry->flags = flags;
  return Register(path, name, entry, group);
}

TSoundClipPtr TResourceCache::GetSound(const Text& name) {
  TCacheEntry* entry = Get(name);
  return entry ? entry->sound : nullptr;
}

// Meaningful after LoadGroup, as before it every picture of the group counts as failed. Sounds are
// left out, so a missing one is not listed.
std::vector<Text> TResourceCache::FailedImages(const Text& group) const {
  std::vector<Text> failed;
  const Text lower = ToLowerCase(group);
  for (const auto& entry : entries)
    if (entry->group == lower && !entry->Loaded() && !dynamic_cast<const TSoundEntry*>(entry.get()))
      failed.push_back(entry->path);
  return failed;
}

TImagePtr CachedImage(const Text& name) { return gResourceCache ? gResourceCache->GetImage(name) : nullptr; }
