#pragma once
// The score page being filled: the template with one row and one pair of hidden code fields per
// score entry.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace drovenkel {

// The index-th field (0-based) of `text`, fields separated by `separator`. None when the text
// holds fewer fields; none with the message "Too big blok" when the field would not fit a buffer
// of `size` bytes with its terminating zero.
std::optional<std::string> GetField(const char* text, char separator, int index, size_t size);

// Replaces the first `placeholder` in `page` by `value`, inserted as it is; false when none.
bool ReplaceFirst(std::string& page, std::string_view value, std::string_view placeholder);

// The text with &, <, >, quotes and % written as character references, so a value shows as
// itself and can never form a placeholder or a marker of the page.
std::string HtmlEscape(std::string_view text);

// The path as a URL: "file://" before an absolute one, and every byte but letters, digits, "-",
// ".", "_", "~" and "/" percent-encoded, so it stays whole in a CSS url() and in an attribute.
std::string FileUrl(std::string_view path);

class ScorePage {
 public:
  // Starts from the template; `imageFolder` (ending with the separator) goes before every image.
  explicit ScorePage(std::string imageFolder);

  // Fills one entry (0 or 1): its row, its hidden code fields and whatever placeholders the page
  // still holds. Every value is HTML-escaped; the image folder goes in as a file URL.
  void FillEntry(std::string_view product, std::string_view score, std::string_view mode,
                 std::string_view name, std::string_view code1, std::string_view code2,
                 std::string_view identifier, int entry);

  const std::string& Text() const { return page_; }

 private:
  std::string imageFolder_;
  std::string page_;
};

}  // namespace drovenkel
