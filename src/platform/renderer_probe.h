#pragma once
// Whether SDL's accelerated renderer is a real GPU, asked in a child process forked before SDL
// starts: a software OpenGL asked in the game itself would leave its library and rasteriser
// threads loaded for good. Not for game code.
#include <string>

struct TRendererProbe {
  bool gpu = false;          // the accelerated renderer draws on a real GPU
  std::string description;   // what was found, for the line the game prints
};

// Forks the asking child; only while the process has a single thread, else the answer is "no GPU".
void StartRendererProbe();
// The child's answer, waited for a few seconds at most; no answer counts as no GPU.
const TRendererProbe& RendererProbeAnswer();
