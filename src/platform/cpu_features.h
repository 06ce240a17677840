#pragma once
// What the processor offers beyond the x86-64 baseline, for the drawing loops that choose their
// width by it. Safe to ask during static initialisation, before the compiler's own start-up ran.

inline bool CpuHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

inline bool CpuHasSsse3() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3");
}
