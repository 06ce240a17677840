/*
 * Defines the shared menu pointer, null until one is assigned, and the state's destructor.
 */
#include "core/main_menu_state.h"

std::shared_ptr<TMainMenuState> gMainMenu;

TMainMenuState::~TMainMenuState() = default;
