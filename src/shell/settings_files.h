#pragma once
// "config.cfg": 13 little-endian fields of 4 bytes: the chapter reached, the options, the medals.

// The windowed field (8) of "config.cfg"; 0 when the file is missing or short.
int ReadWindowedFlag();
