// The list of pictures an art program makes. Each entry says where the file
// goes, how the game cuts and anchors it and where it is drawn, and holds the
// function that draws its frames. Run() draws every entry (in parallel),
// checks the frame sizes, writes the files, one contact sheet per group and
// the manifest.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "image.h"

namespace art {

struct Entry {
  std::string group;   // resource group, e.g. "TileSet3", "Game"
  std::string name;    // look-up name, e.g. "Water"
  std::string path;    // file below the pack stage, lower case, e.g. "media/tileset3/water.jpg"
  int cellW = 0;       // frame size; the whole image for single pictures
  int cellH = 0;
  int frames = 1;      // more than 1 (or strip = true) makes a strip
  bool strip = false;  // strips are loaded colour-keyed: no visible pure black is written
  int columns = 0;     // frames per sheet row; 0 picks up to 1024 pixels per row
  std::string anchor;  // "centre", "top-left", ...
  std::string where;   // where and how the game draws it
  std::function<std::vector<Image>()> draw;  // the frames, each cellW x cellH
};

class Catalog {
 public:
  void Add(Entry e) { entries_.push_back(std::move(e)); }
  const std::vector<Entry>& entries() const { return entries_; }

  // Answers the process exit status: 0 when every file was written.
  int Run(const std::string& stageDir, const std::string& contactDir, const std::string& manifestPath,
          const std::string& title) const;

 private:
  std::vector<Entry> entries_;
};

// Runs fn(0..count-1) on all cores.
void ParallelFor(int count, const std::function<void(int)>& fn);

}  // namespace art
