#include "squall/squall.h"

int SQUALL_Init(void*) { return 0; }
