/*
 * Turns the catalogue entries into image files, contact sheets and a manifest. Run works in
 * stages: it draws, checks and writes the entries in parallel, keeps each finished sheet in
 * memory, then groups those sheets for the contact sheets, and last writes the manifest table. The
 * stages share the sheets vector, indexed like entries_, and an atomic failure count that decides
 * the exit status. A failed entry does not stop the others.
 */
#include "catalog.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <thread>

#include "sheet.h"
#include "write.h"

namespace art {

void ParallelFor(int count, const std::function<void(int)>& fn) {
  // hardware_concurrency may answer 0 when the core count is unknown, hence the floor of one. A
  // count of 0 starts no threads.
  int threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min(threads, count);
  std::atomic<int> next{0};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      // The shared counter hands each index to exactly one thread, so slow items do not hold up a
      // fixed share of the work. Calls may run at the same time and finish in any order.
      for (int i = next++; i < count; i = next++) fn(i);
    });
  for (auto& th : pool) th.join();
}

namespace {

bool IsJpeg(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0; }

// JPEG strips are colour-keyed too, and compression wanders a few steps:
// keep every pixel clearly away from black.
void KeepFromBlack(Image& img) {
  for (size_t i = 0; i < img.px.size(); i += 4) {
    uint8_t* p = &img.px[i];
    int m = std::max({p[0], p[1], p[2]});
    // Adds the same amount to all three channels, which keeps their differences and brings the
    // brightest to 20: (5, 10, 0) becomes (15, 20, 10).
    if (m < 20)
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(p[c] + (20 - m));
  }
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

}  // namespace

int Catalog::Run(const std::string& stageDir, const std::string& contactDir, const std::string& manifestPath,
                 const std::string& title) const {
  // Sized up front so that each worker writes only its own slot, without a lock or a reallocation.
  std::vector<Image> sheets(entries_.size());
  std::atomic<int> failures{0};
  ParallelFor(static_cast<int>(entries_.size()), [&](int i) {
    const Entry& e = entries_[i];
    std::vector<Image> frames = e.draw();
    bool ok = static_cast<int>(frames.size()) == e.frames;
    for (const Image& f : frames) ok = ok && f.w == e.cellW && f.h == e.cellH;
    // A rejected entry writes no file and leaves its sheet empty, so it still gets a manifest row,
    // with sheet size 0x0.
    if (!ok || e.path != Lower(e.path)) {
      std::fprintf(stderr, "art: %s/%s: wrong frames or path\n", e.group.c_str(), e.name.c_str());
      ++failures;
      return;
    }
    // Cells 48 wide fit 1024 / 48 = 21 per row, so 30 frames take two rows. The inner floor avoids
    // dividing by zero, the outer one keeps a column for cells wider than 1024.
    int cols = e.columns > 0 ? e.columns : std::max(1, std::min(e.frames, 1024 / std::max(1, e.cellW)));
    Image img = e.frames == 1 ? frames[0] : MakeStrip(frames, cols);
    if (IsJpeg(e.path)) {
      // JPEG stores no alpha, so the picture is flattened onto black first. KeepFromBlack must
      // follow, since flattening itself makes dark pixels.
      Image flat(img.w, img.h);
      for (size_t k = 0; k < img.px.size(); k += 4) {
        for (int c = 0; c < 3; ++c) flat.px[k + c] = static_cast<uint8_t>((img.px[k + c] * img.px[k + 3] + 127) / 255);
        flat.px[k + 3] = 255;
      }
      img = std::move(flat);
      if (e.strip || e.frames > 1) KeepFromBlack(img);
    } else {
      BleedTransparent(img);
      if (e.strip || e.frames > 1) LiftPureBlack(img);
    }
    if (!WriteImage(stageDir + "/" + e.path, img)) ++failures;
    sheets[i] = std::move(img);
  });

  // One contact sheet per group, in catalogue order.
  std::map<std::string, std::vector<SheetItem>> groups;
  std::vector<std::string> order;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    // The map sorts by name, so this vector records the order in which groups first appear.
    if (!groups.count(e.group)) order.push_back(e.group);
    char label[160];
    // Labels longer than the buffer are cut short by snprintf.
    std::snprintf(label, sizeof label, "%s %dx%d%s", e.name.c_str(), e.cellW, e.cellH,
                  e.frames > 1 ? (" x" + std::to_string(e.frames)).c_str() : "");
    groups[e.group].push_back({label, sheets[i]});
  }
  std::vector<std::pair<std::string, int>> jobs;
  for (const std::string& g : order) {
    jobs.push_back({g, 1});
    jobs.push_back({g, 2});
  }
  // Two jobs per group, at zoom 1 and 2. Every g is already a key, so groups[g] adds nothing to
  // the map while the threads run.
  ParallelFor(static_cast<int>(jobs.size()), [&](int i) {
    const auto& [g, zoom] = jobs[i];
    std::string file = contactDir + "/" + Lower(g) + (zoom == 2 ? "_2x.png" : ".png");
    if (!WriteContactSheet(file, title + ": " + g + (zoom == 2 ? " (2x)" : ""), groups[g], zoom)) ++failures;
  });

  // The manifest: one row per picture.
  if (FILE* f = std::fopen(manifestPath.c_str(), "w")) {
    std::fprintf(f, "# %s\n\n", title.c_str());
    std::fprintf(f, "| group | name | file | cell | frames | sheet | anchor | drawn |\n");
    std::fprintf(f, "|---|---|---|---|---|---|---|---|\n");
    for (size_t i = 0; i < entries_.size(); ++i) {
      const Entry& e = entries_[i];
      std::fprintf(f, "| %s | %s | %s | %dx%d | %d | %dx%d | %s | %s |\n", e.group.c_str(), e.name.c_str(),
                   e.path.c_str(), e.cellW, e.cellH, e.frames, sheets[i].w, sheets[i].h, e.anchor.c_str(),
                   e.where.c_str());
    }
    std::fclose(f);
  } else {
    std::fprintf(stderr, "art: cannot write %s\n", manifestPath.c_str());
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace art
