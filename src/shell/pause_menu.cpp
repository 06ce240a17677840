#include "shell/pause_menu.h"

std::shared_ptr<TPauseMenu> gPauseMenu;

// The menu itself comes with the menu work: for now the game simply resumes.
int TPauseMenu::Run() { return 0; }
