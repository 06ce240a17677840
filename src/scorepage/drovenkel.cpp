#include "scorepage/drovenkel.h"

int SetParamAndCode(const char*, const char*, const char*, const char*, int) { return 0; }
