#pragma once
// Texts of 16-bit code units with 1-based positions. 8-bit files are Latin-1.
#include <cstdint>
#include <string>
#include <string_view>

using Text = std::u16string;

Text FromLatin1(std::string_view bytes);
std::string ToLatin1(const Text& text);  // code units above 255 become '?'
std::string ToUtf8(const Text& text);    // for printing and file system paths
Text FromUtf8(std::string_view bytes);  // bytes that are no UTF-8 count as Latin-1
Text IntToText(int64_t value);

// Characters from 1-based `pos`, `count` of them (-1: to the end). Out-of-range parts are cut.
Text SubstringAt(const Text& text, int pos, int count = -1);
// 1-based position of `sub` at or after `start`, 0 when absent.
int FindSubstring(const Text& text, const Text& sub, int start = 1);
Text LeftChars(const Text& text, int count);
Text RightChars(const Text& text, int count);
// Exactly `width` characters: cut, or padded with spaces on the right.
Text FitToWidth(const Text& text, int width);
Text ReplaceAll(const Text& text, const Text& from, const Text& to);
Text TrimSpace(const Text& text);  // drops code units <= 32 at both ends
Text ToLowerCase(const Text& text);
Text ToUpperCase(const Text& text);
// Leading blanks skipped, optional sign, digits up to the first other character; 0 when none.
int32_t TextToInt(const Text& text);
// Code unit by code unit: negative, 0 or positive.
int CompareText(const Text& a, const Text& b);
