#pragma once
// Small sound files for the shell tests.
#include <cstdint>
#include <fstream>
#include <vector>

// A short mono WAV of silence.
inline void WriteWav(const char* path, int samples) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + samples * 2);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(44100);
  u32(88200);
  u16(2);
  u16(16);
  out << "data";
  u32(samples * 2);
  std::vector<char> zeros(samples * 2, 0);
  out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}
