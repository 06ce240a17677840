// Draws every front-end picture: splash screens, loading screen, logo, menus,
// buttons, widgets, cursor, side panel, results, help pictures, medals and
// chapter pictures.
//   art_front <pack stage> <contact sheet folder> <manifest file>
#include <cstdio>

#include "front.h"
#include "sprites.h"

namespace front {

void AddPicture(art::Catalog& cat, const std::string& group, const std::string& name, const std::string& path,
                int w, int h, const std::string& anchor, const std::string& where,
                std::function<art::Image()> draw) {
  art::Entry e;
  e.group = group;
  e.name = name;
  e.path = path;
  e.cellW = w;
  e.cellH = h;
  e.anchor = anchor;
  e.where = where;
  e.draw = [draw = std::move(draw)] { return std::vector<art::Image>{draw()}; };
  cat.Add(std::move(e));
}

}  // namespace front

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <pack stage> <contact sheet folder> <manifest file>\n", argv[0]);
    return 2;
  }
  front::SetSpriteStage(argv[1]);  // the help cards show the battle art drawn there before
  art::Catalog cat;
  front::AddStartup(cat);
  front::AddMenu(cat);
  front::AddButtons(cat);
  front::AddWidgets(cat);
  front::AddBattleUi(cat);
  front::AddHelp(cat);
  front::AddMedals(cat);
  front::AddChapters(cat);
  return cat.Run(argv[1], argv[2], argv[3], "Gravelmoor front end");
}
