#pragma once
// Writes the score page into the temporary folder and hands it to the desktop's opener.
#include <string>

namespace drovenkel {

// Absolute path of "sendscore.htm": in the folder named by "TEMP", or in the current folder when
// "TEMP" is unset or empty. Empty when the current folder cannot be read.
std::string PagePath();

// Writes `text` to a new file in the folder of `path` and renames it to `path`, so nothing at
// the path is ever written through. False with a message on any failure.
bool WritePage(const std::string& path, const std::string& text);

// Runs "xdg-open" with `path` as its one argument, without a shell, in its own session, and does
// not wait for it. A missing opener is not an error.
void OpenPage(const std::string& path);

// The three above in turn; false when the page was not written.
bool WriteAndOpen(const std::string& text);

}  // namespace drovenkel
