/*
 * Holds the shared menu pointer, empty until GameMain creates the menu.
 */
#include "shell/main_menu.h"

std::shared_ptr<TMainMenu> gMainMenu;
