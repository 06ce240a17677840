#pragma once
// Messages to the user: one line "caption: text" on standard error.

namespace drovenkel {

void ShowMessage(const char* text, const char* caption);

}  // namespace drovenkel
