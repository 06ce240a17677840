#pragma once
// A body on the battlefield as the effects see it: where it stands, the offset at which it is
// drawn and which way it faces. Every unit is one; a glow, a muzzle flash, a ring closing in on
// it and its track marks follow it without knowing what kind of unit it is.
#include <memory>

class TBody : public std::enable_shared_from_this<TBody> {
 public:
  virtual ~TBody() = default;

  float x = 0.0f, y = 0.0f;
  // Degrees: 0 up, 90 right.
  float facing = 0.0f;
  // The body is drawn centred this far up and left of its position.
  int drawOffsetX = 24, drawOffsetY = 24;
  // Track marks still to be laid in blood, after a man was run over.
  int darkTracks = 0;
};
