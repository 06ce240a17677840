#pragma once
// The game's main program: builds every shared list and singleton, starts music,
// registers resources, opens the display and hands control to the main menu.
int GameMain();
