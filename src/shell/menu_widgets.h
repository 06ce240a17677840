#pragma once
// Menu widgets: the values the options live in.

class TSlider {
 public:
  virtual ~TSlider() = default;
  float value = 0.0f;  // 0..1
};

class TCheckBox {
 public:
  virtual ~TCheckBox() = default;
  int checked = 0;
};
