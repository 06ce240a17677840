#include "scorepage/score_coder.h"

#include <cstring>

#include "scorepage/message_box.h"

namespace drovenkel {

std::vector<uint16_t> KeyUnitsFromText(const char* keyText, int keyLength) {
  std::vector<uint16_t> units;
  if (keyText == nullptr) return units;
  // Never read past the text's terminating zero: the key ends there.
  for (int i = 0; i < keyLength; ++i) {
    const auto lo = static_cast<unsigned char>(keyText[2 * i]);
    if (lo == 0) break;
    const auto hi = static_cast<unsigned char>(keyText[2 * i + 1]);
    units.push_back(static_cast<uint16_t>(lo | hi << 8));
    if (hi == 0) break;
  }
  if (static_cast<int>(units.size()) < keyLength) units.push_back(0);
  return units;
}

bool ScoreCoder::MakeCode(const char* text, int length, const uint16_t* key, int keyLength) {
  if (length < 0 || length > kMaxCodedLength || (text == nullptr && length > 0)) {
    ShowMessage("Too big blok", "Error");
    return false;
  }
  if (key == nullptr || keyLength <= 0 || key[0] == 0) {
    ShowMessage("Key==0", "Load");
    return false;
  }
  // The key up to its first zero unit; every unit after it counts as 0.
  std::vector<uint16_t> units;
  for (int i = 0; i < keyLength && key[i] != 0; ++i) units.push_back(key[i]);
  auto unitAt = [&units](int i) -> uint16_t {
    return i < static_cast<int>(units.size()) ? units[static_cast<size_t>(i)] : 0;
  };

  std::array<uint8_t, 256> input{};
  if (length > 0) std::memcpy(input.data(), text, static_cast<size_t>(length));
  int filled = length;
  while (filled % 4 != 0) input[static_cast<size_t>(filled++)] = kFillerByte;

  coded_.fill(0);
  int keyIndex = 0;
  for (int o = 0; o < filled; o += 2) {
    // Each pair of text bytes, taken little-endian, XOR the key unit, stored high byte first.
    const auto word = static_cast<uint16_t>(input[static_cast<size_t>(o)] |
                                            input[static_cast<size_t>(o + 1)] << 8);
    const auto result = static_cast<uint16_t>(word ^ unitAt(keyIndex));
    keyIndex = keyIndex == keyLength - 1 ? 0 : keyIndex + 1;
    coded_[static_cast<size_t>(o)] = static_cast<uint8_t>(result >> 8);
    coded_[static_cast<size_t>(o + 1)] = static_cast<uint8_t>(result & 0xFF);
  }
  done_ = true;

  // Base64 over the text's length before filling, one group more than whole groups and no "=":
  // the server expects exactly this form.
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  codeText_.clear();
  for (int k = 0; k <= length / 3; ++k) {
    const size_t at = static_cast<size_t>(3 * k);
    const uint32_t g = static_cast<uint32_t>(coded_[at]) << 16 |
                       static_cast<uint32_t>(coded_[at + 1]) << 8 | coded_[at + 2];
    codeText_ += kAlphabet[g >> 18];
    codeText_ += kAlphabet[(g >> 12) & 63];
    codeText_ += kAlphabet[(g >> 6) & 63];
    codeText_ += kAlphabet[g & 63];
  }
  return true;
}

const char* ScoreCoder::GetCodeText() const { return done_ ? codeText_.c_str() : nullptr; }

const uint8_t* ScoreCoder::GetCoded() const { return done_ ? coded_.data() : nullptr; }

}  // namespace drovenkel
