// Process start: the game runs from the folder that holds its executable.
#include "shell/game_main.h"

int main() { return GameMain(); }
