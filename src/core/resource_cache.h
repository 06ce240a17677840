#pragma once
// Every image, strip and sound of the game under a short name, registered by path and group
// and loaded a group at a time behind the loading screen. Names, paths and groups compare
// in lower case; look-ups only see loaded entries.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"
#include "platform/image.h"
#include "platform/text.h"

class TCacheEntry {
 public:
  virtual ~TCacheEntry() = default;
  virtual int Load() { return 0; }
  virtual int Unload();

  bool Loaded() const { return image || sound; }

  // The loaded object, by kind; both none while not loaded.
  TImagePtr image;
  TSoundClipPtr sound;
  Text path;
  Text name;
  Text group;
};

class TImageEntry : public TCacheEntry {
 public:
  int Load() override;
};

class TAnimImageEntry : public TCacheEntry {
 public:
  int Load() override;
  int cellWidth = 0;
  int cellHeight = 0;
  int frames = 0;
};

class TSoundEntry : public TCacheEntry {
 public:
  int Load() override;
  int flags = 0;  // 1: the clip loops
};

class TResourceCache {
 public:
  virtual ~TResourceCache() = default;

  virtual int ResetProgress();
  // Adds the group's entry count to `count` and picks the loading screen's phrase.
  virtual int CountGroup(const Text& group);
  virtual int Register(const Text& path, const Text& name, std::shared_ptr<TCacheEntry> entry, const Text& group);
  // Loads every entry of the group, one loading-screen frame before each.
  virtual int LoadGroup(const Text& group);
  virtual int UnloadGroup(const Text& group);
  // The first loaded entry of that name, or none (and a "Not found" line).
  virtual TCacheEntry* Get(const Text& name);
  virtual int AddImage(const Text& path, const Text& name, const Text& group);
  virtual int AddAnimImage(const Text& path, const Text& name, int cellWidth, int cellHeight, int frames,
                           const Text& group);
  virtual TImagePtr GetImage(const Text& name);
  virtual int AddSound(const Text& path, const Text& name, int flags, const Text& group);
  virtual TSoundClipPtr GetSound(const Text& name);
  // Paths of the group's images and strips that are not loaded.
  std::vector<Text> FailedImages(const Text& group) const;

  std::vector<std::shared_ptr<TCacheEntry>> entries;  // registration order
  float progress = 0.0f;
  int count = 0;

 private:
  // Entries by lower-case name, in registration order: a look-up takes the first loaded one.
  std::unordered_map<Text, std::vector<TCacheEntry*>> byName_;
  TCacheEntry* FindLoaded(const Text& lowerName) const;
};

extern std::shared_ptr<TResourceCache> gResourceCache;
// The loaded image of that name, or none (also before the cache exists).
TImagePtr CachedImage(const Text& name);
extern Text gLoadingPhrase;
