// The front end's pictures, added to the catalogue section by section. Each
// section lives in its own source file.
#pragma once

#include <functional>
#include <string>

#include "catalog.h"
#include "image.h"

namespace front {

// One single picture (not a strip) of `w` x `h`, drawn by `draw`.
void AddPicture(art::Catalog& cat, const std::string& group, const std::string& name, const std::string& path,
                int w, int h, const std::string& anchor, const std::string& where,
                std::function<art::Image()> draw);

void AddStartup(art::Catalog& cat);   // splash screens, loading screen, logo
void AddMenu(art::Catalog& cat);      // menu frame, backdrop, sliding panel, question box, credits
void AddButtons(art::Catalog& cat);   // button backing, faces and plates
void AddWidgets(art::Catalog& cat);   // check boxes, slider, lock, cursor and its shades
void AddBattleUi(art::Catalog& cat);  // side panel, results, name entry, key pictures
void AddHelp(art::Catalog& cat);      // help background, navigation bar, help pictures
void AddMedals(art::Catalog& cat);    // the four medals
void AddChapters(art::Catalog& cat);  // chapter pictures

}  // namespace front
