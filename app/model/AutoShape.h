#pragma once

// A drawing object of the worksheet (AutoShape, picture or chart) that a table owns. The kinds of
// shape and how each is drawn come with the drawing of objects; a table only needs to own them and
// delete them through this base.
class CAutoShape {
 public:
  virtual ~CAutoShape() = default;
};
