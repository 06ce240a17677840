#pragma once
// The help pages: "media/help1.dat", "media/help2.dat", ... up to the first missing number.
// Each line of a page file is one element "kind;text;x;y": kind "t" draws the text, "i" the
// cached image of that name, with its top-left corner at (x, y).
#include <memory>

#include "core/menu_widgets.h"
#include "platform/image.h"
#include "platform/list.h"
#include "platform/stream.h"
#include "platform/text.h"

class THelpItem {
 public:
  virtual ~THelpItem() = default;
  // Reads one line of the stream and appends its element to gHelpItems.
  static int Parse(const TStreamPtr& stream, int page);
  // The n-th ";"-separated field of the line; the last one needs no closing ";".
  static Text Field(int n, const Text& line);

  Text text;
  TImagePtr image;
  int x = 0;
  int y = 0;
  Text kind;  // lower case
  int page = 0;
};

class THelp {
 public:
  virtual ~THelp() = default;
  virtual int Load();
  // Pages through the help until Esc, the close button or a joystick button.
  virtual int Run();

  int page = 1;
  int pageCount = 0;
  TImagePtr navImage;
  std::shared_ptr<TButton> nextButton = std::make_shared<TButton>();
  std::shared_ptr<TButton> backButton = std::make_shared<TButton>();
  std::shared_ptr<TButton> closeButton = std::make_shared<TButton>();
};

extern TList<THelpItem> gHelpItems;
extern std::shared_ptr<THelp> gHelp;
