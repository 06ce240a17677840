#pragma once
// The score entry coder: a text XOR-ed word by word with cycling 16-bit key units, then Base64,
// so the score server can tell that an entry came from the game unaltered.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace drovenkel {

// Fills a text up to whole 4-byte blocks; the score server uses the same byte.
inline constexpr unsigned char kFillerByte = 0x2E;
// Longest text the coder takes: one more byte and the Base64 step would read past the scrambled
// bytes.
inline constexpr int kMaxCodedLength = 254;

// The key units of a key text: character pairs, the first character in the low byte, as the
// game's key text reads when taken as 16-bit units. Reading stops at the text's terminating zero,
// which ends the key: every unit from there on is 0.
std::vector<uint16_t> KeyUnitsFromText(const char* keyText, int keyLength);

class ScoreCoder {
 public:
  // Codes `length` bytes of `text` with `keyLength` units of `key` (read up to the first zero
  // unit). Answers false with a message when the key's first unit is 0 or the text is too long.
  bool MakeCode(const char* text, int length, const uint16_t* key, int keyLength);
  // The Base64 text of the last coded text; null before a text was coded.
  const char* GetCodeText() const;
  // The scrambled bytes of the last coded text (256 bytes, zero beyond the filled-up length);
  // null before a text was coded.
  const uint8_t* GetCoded() const;

 private:
  std::array<uint8_t, 256> coded_{};
  std::string codeText_;
  bool done_ = false;
};

}  // namespace drovenkel
