#pragma once
// The score page's HTML template, built into the library.
#include <string>

namespace drovenkel {

// The template text with CR LF line ends. Placeholders: %Game% (twice), %GameMess%, %Path% (before
// every image name), and the row and code markers that the filling keeps re-inserting.
const std::string& PageTemplate();

}  // namespace drovenkel
