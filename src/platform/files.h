#pragma once
// Paths: "\" counts as "/", and each component missing under its exact name is found
// case-insensitively, so "Media/Font.ttf" and "Speech\EMPturret.txt" resolve.
#include <string>
#include <vector>

#include "platform/text.h"

// The path as it exists on disk (or the best match so far for a file to be made).
std::string ResolvePath(const Text& path);
int PathKind(const Text& path);  // 0 missing, 1 file, 2 folder
// Whether anything of that name exists: also a named pipe, a device or a socket, which
// PathKind counts as missing and nothing of the game reads.
bool PathExists(const Text& path);
bool MakeDirectory(const Text& path);
Text CurrentDirectory();
bool ChangeDirectory(const Text& path);
// Names in the folder, without "." and "..", sorted; empty when missing.
std::vector<Text> ListDirectory(const Text& path);
Text StripExtension(const Text& path);
Text BaseName(const Text& path);     // the last component
Text ExtensionOf(const Text& path);  // without the dot, "" when none
