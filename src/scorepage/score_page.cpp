/*
 * Builds the HTML score page as one string by swapping placeholders for values. A FillEntry call
 * first adds a table row and a pair of hidden fields, then fills the placeholders these bring
 * along, and it leaves the insertion markers in place for the next call. Values pass through
 * HtmlEscape and the image folder through FileUrl beforehand, because ReplaceFirst and ReplaceAll
 * insert text unchanged. GetField stands apart and cuts single fields out of separated text.
 */
#include "scorepage/score_page.h"

#include <cstring>
#include <utility>

#include "scorepage/message_box.h"
#include "scorepage/page_template.h"

namespace drovenkel {
namespace {

constexpr std::string_view kRowMarker = "<!--- Insert Users and Scores -->";
constexpr std::string_view kCodeMarker = "<!--- Insert Codes -->";

// Replaces every occurrence, scanning on after each inserted value, so a value is never searched.
void ReplaceAll(std::string& page, std::string_view value, std::string_view placeholder) {
  size_t at = 0;
  while ((at = page.find(placeholder, at)) != std::string::npos) {
    page.replace(at, placeholder.size(), value);
    at += value.size();
  }
}

}  // namespace

// Skips `index` separators, then takes the text up to the next one or the end. For "a;b;c", ';'
// and 1 it answers "b"; the empty field in "a;;c" comes back as an empty string, not as none.
std::optional<std::string> GetField(const char* text, char separator, int index, size_t size) {
  if (text == nullptr || index < 0) return std::nullopt;
  const char* start = text;
  for (int i = 0; i < index; ++i) {
    start = std::strchr(start, separator);
    if (start == nullptr) return std::nullopt;
    ++start;
  }
  const char* end = std::strchr(start, separator);
  const size_t length = end != nullptr ? static_cast<size_t>(end - start) : std::strlen(start);
  // The comparison keeps one byte for the terminating zero: with size 4, three characters pass and
  // four do not.
  if (length >= size) {
    ShowMessage("Too big blok", "Error");
    return std::nullopt;
  }
  return std::string(start, length);
}

bool ReplaceFirst(std::string& page, std::string_view value, std::string_view placeholder) {
  const size_t at = page.find(placeholder);
  if (at == std::string::npos) return false;
  page.replace(at, placeholder.size(), value);
  return true;
}

std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      // Turns "%Name%" into "&#37;Name&#37;", which the later searches in FillEntry do not match.
      case '%': out += "&#37;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string FileUrl(std::string_view path) {
  std::string url = !path.empty() && path[0] == '/' ? "file://" : "";
  constexpr std::string_view kKept = "-._~/";
  for (char c : path) {
    // Unsigned, so that a byte above 127 shifts to a digit index of 8 to 15 and not to a negative
    // one.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (plain || kKept.find(c) != std::string_view::npos) {
      url += c;
    } else {
      // A space, byte 32, becomes "%20": 32 >> 4 is 2 and 32 & 15 is 0.
      url += '%';
      url += "0123456789ABCDEF"[byte >> 4];
      url += "0123456789ABCDEF"[byte & 15];
    }
  }
  return url;
}

ScorePage::ScorePage(std::string imageFolder)
    : imageFolder_(std::move(imageFolder)), page_(PageTemplate()) {}

void ScorePage::FillEntry(std::string_view product, std::string_view score, std::string_view mode,
                          std::string_view name, std::string_view code1, std::string_view code2,
                          std::string_view identifier, int entry) {
  const std::string n = std::to_string(entry + 1);
  auto put = [this](std::string_view placeholder, std::string_view value) {
    ReplaceFirst(page_, HtmlEscape(value), placeholder);
  };
  put("%GameMess%", identifier);
  const std::string row =
      "<tr align=\"center\"><td>%Name%</td><td>%Mode%</td><td>%Score%</td>"
      "<td><input id=\"Comments\" type=\"text\" name=\"%Comments%\"></td></tr>";
  // The marker is put back behind the new row, so the next entry's row lands below this one.
  ReplaceFirst(page_, row + std::string(kRowMarker), kRowMarker);
  ReplaceFirst(page_,
               std::string("<INPUT type=hidden value=\"%Code1%\" name=%Message%>"
                           "<INPUT type=hidden value=\"%Code2%\" name=%History%>\r\n") +
                   std::string(kCodeMarker),
               kCodeMarker);
  // These names are built here from the entry number, so they need no escaping: entry 0 gives
  // "History1", "Score1" and "Comments1".
  ReplaceFirst(page_, "History" + n, "%History%");
  ReplaceFirst(page_, "Score" + n, "%Message%");
  put("%Name%", name);
  put("%Mode%", mode);
  put("%Code1%", code1);
  put("%Code2%", code2);
  put("%Score%", score);
  put("%Game%", product);
  // The folder lands in CSS url() values as well as in attributes: a URL holds up in both.
  ReplaceAll(page_, FileUrl(imageFolder_), "%Path%");
  ReplaceFirst(page_, "Comments" + n, "%Comments%");
}

}  // namespace drovenkel
