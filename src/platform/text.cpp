/*
 * Converts 16-bit text to and from Latin-1 and UTF-8, and cuts, searches, trims and parses it.
 * Callers count positions from 1 while std::u16string counts from 0, so the position functions
 * shift by one on the way in and out, which leaves 0 free to mean not found. The functions share
 * no state and build a new value instead of changing their arguments. Input that does not fit is
 * not reported: limits are clamped and undecodable units get a substitute.
 */
#include "platform/text.h"

#include <algorithm>
#include <limits>

Text FromLatin1(std::string_view bytes) {
  Text out;
  out.reserve(bytes.size());
  // The unsigned loop variable matters: as a signed char, byte 0xE9 would widen to 0xFFE9 instead
  // of U+00E9.
  for (unsigned char c : bytes) out.push_back(static_cast<char16_t>(c));
  return out;
}

std::string ToLatin1(const Text& text) {
  std::string out;
  out.reserve(text.size());
  // A surrogate pair is two code units, so it gives two question marks.
  for (char16_t c : text) out.push_back(c > 255 ? '?' : static_cast<char>(c));
  return out;
}

std::string ToUtf8(const Text& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // The high half carries the upper ten bits and the low half the lower ten: D83D DE00 gives
      // 0x10000 + 0xF400 + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;  // a lone surrogate
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

Text FromUtf8(std::string_view bytes) {
  Text out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    // The whole sequence must lie inside the input, or the loop below would read past its end.
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < bytes.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char cc = static_cast<unsigned char>(bytes[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      // Not UTF-8: take the byte as Latin-1, as the game's own files are.
      out.push_back(static_cast<char16_t>(c));
      // Only one byte is used up, so decoding resumes at the next: in E9 61 62 the lead byte wants
      // two continuation bytes, 61 is none, so E9 becomes U+00E9 and 61 is then read on its own.
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

Text IntToText(int64_t value) { return FromLatin1(std::to_string(value)); }

Text SubstringAt(const Text& text, int pos, int count) {
  const int64_t len = static_cast<int64_t>(text.size());
  // Worked out in 64 bits so extreme positions cannot overflow. Places before the text use up part
  // of the count: pos 0 with count 3 spans -1 to 2 and yields the first two characters.
  int64_t start = static_cast<int64_t>(pos) - 1;
  int64_t end = count < 0 ? len : start + count;
  start = std::clamp<int64_t>(start, 0, len);
  end = std::clamp<int64_t>(end, start, len);
  return text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

int FindSubstring(const Text& text, const Text& sub, int start) {
  if (start < 1) start = 1;
  // A start one past the end is still searched, since an empty sub is found there.
  if (static_cast<size_t>(start) > text.size() + 1) return 0;
  const size_t at = text.find(sub, static_cast<size_t>(start) - 1);
  return at == Text::npos ? 0 : static_cast<int>(at) + 1;
}

Text LeftChars(const Text& text, int count) {
  if (count <= 0) return Text();
  return text.substr(0, std::min(text.size(), static_cast<size_t>(count)));
}

Text RightChars(const Text& text, int count) {
  if (count <= 0) return Text();
  const size_t n = std::min(text.size(), static_cast<size_t>(count));
  return text.substr(text.size() - n);
}

Text FitToWidth(const Text& text, int width) {
  if (width <= 0) return Text();
  Text out = LeftChars(text, width);
  out.resize(static_cast<size_t>(width), u' ');
  return out;
}

Text ReplaceAll(const Text& text, const Text& from, const Text& to) {
  if (from.empty()) return text;  // nothing to find; replacing "" would never end
  Text out;
  size_t at = 0;
  for (;;) {
    const size_t hit = text.find(from, at);
    if (hit == Text::npos) break;
    out.append(text, at, hit - at);
    out.append(to);
    // Resumes behind the match, so inserted text is not searched again and matches do not overlap:
    // replacing aa by b turns aaa into ba.
    at = hit + from.size();
  }
  out.append(text, at, Text::npos);
  return out;
}

Text TrimSpace(const Text& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && text[first] <= 32) ++first;
  while (last > first && text[last - 1] <= 32) --last;
  return text.substr(first, last - first);
}

// ASCII and the Latin-1 letters (the multiplication and division signs are no letters).
Text ToLowerCase(const Text& text) {
  Text out = text;
  for (char16_t& c : out)
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = static_cast<char16_t>(c + 32);
  return out;
}

// Sharp s (0xDF) and y with diaeresis (0xFF) stay as they are, because Latin-1 has no capital for
// them.
Text ToUpperCase(const Text& text) {
  Text out = text;
  for (char16_t& c : out)
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c = static_cast<char16_t>(c - 32);
  return out;
}

int32_t TextToInt(const Text& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  int64_t value = 0;
  // Saturates instead of overflowing on absurdly long digit runs.
  constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    value = std::min(value * 10 + (text[i] - u'0'), kLimit);
  // The limit is one above the largest int32_t so that -2147483648 comes out exact; without a
  // minus the same value is cut to 2147483647.
  if (negative) return static_cast<int32_t>(-value);
  return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

int CompareText(const Text& a, const Text& b) {
  const int r = a.compare(b);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
