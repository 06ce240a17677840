/*
 * Builds the score page for two entries and has it opened. Each pass of the loop picks one
 * player's fields, codes that player's entry with the shared key and adds the result to the page.
 * The page is written only after both passes succeed, so a missing field or a refused code leaves
 * no new page behind.
 */
#include "scorepage/drovenkel.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "scorepage/message_box.h"
#include "scorepage/page_writer.h"
#include "scorepage/score_coder.h"
#include "scorepage/score_page.h"

namespace {

// Longest code that the page's hidden field takes.
constexpr size_t kCodeSize = 128;

// The folder that holds this library plus "images/", where the page's pictures live.
std::string ImageFolder() {
  Dl_info info{};
  std::string folder;
  if (dladdr(reinterpret_cast<void*>(&SetParamAndCode), &info) != 0 && info.dli_fname != nullptr) {
    if (char* real = realpath(info.dli_fname, nullptr)) {
      // The resolved path is used, so a symbolic link to the library still leads to the pictures
      // beside the real file. realpath allocates the string, hence the free.
      folder = real;
      free(real);
    }
  }
  const size_t slash = folder.rfind('/');
  folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
  return folder + "images/";
}

}  // namespace

int SetParamAndCode(const char* message, const char* names, const char* scores, const char* key,
                    int keyLength) {
  using namespace drovenkel;
  ScorePage page(ImageFolder());
  ScoreCoder coder;
  const std::vector<uint16_t> keyUnits = KeyUnitsFromText(key, keyLength);

  const std::string identifier = GetField(message, '|', 0, 30).value_or("");
  std::optional<std::string> entry = GetField(message, ',', 0, 256);
  if (!entry) return 0;
  for (int e = 0; e < 2; ++e) {
    const std::optional<std::string> name = GetField(names, ',', e, 30);
    if (!name) return 0;
    const std::optional<std::string> score = GetField(scores, ',', e, 40);
    if (!score) return 0;
    const std::optional<std::string> mode = GetField("One Player,Two Players", ',', e, 256);
    if (!mode) return 0;
    if (!coder.MakeCode(entry->data(), static_cast<int>(entry->size()), keyUnits.data(),
                        keyLength)) {
      return 0;
    }
    const std::string code1 = coder.GetCodeText();
    // A code has 4 * (length / 3 + 1) characters: an entry of 92 bytes gives 124 and passes, one
    // of 93 gives 128 and is refused.
    if (code1.size() >= kCodeSize) {
      ShowMessage("Too big blok", "Error");
      return 0;
    }
    page.FillEntry("Ironvale", *score, *mode, *name, code1, "", identifier, e);
    if (e == 0) {
      entry = GetField(message, ',', 1, 256);
      if (!entry) return 0;
    }
  }
  return WriteAndOpen(page.Text()) ? 1 : 0;
}
