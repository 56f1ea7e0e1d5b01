#include "io/GeometryJson.h"

namespace tsim::mstn::io {

using namespace Bentley;

Json ToJson(DPoint2d const& point) {
  return Json::array({point.x, point.y});
}
Json ToJson(DPoint3d const& point) {
  return Json::array({point.x, point.y, point.z});
}
Json ToJson(DVec3d const& vector) {
  return Json::array({vector.x, vector.y, vector.z});
}

Json ToJson(RotMatrix const& matrix) {
  Json rows = Json::array();
  for (auto const& row : matrix.form3d) rows.push_back(Json::array({row[0], row[1], row[2]}));
  return rows;
}

Json ToJson(Transform const& transform) {
  Json rows = Json::array();
  for (auto const& row : transform.form3d) rows.push_back(Json::array({row[0], row[1], row[2], row[3]}));
  return rows;
}

DPoint2d ReadPoint2d(JsonReader const& reader) {
  auto items = reader.Items(2);
  return DPoint2d::From(items[0].Number(), items[1].Number());
}

DPoint3d ReadPoint3d(JsonReader const& reader) {
  auto items = reader.Items(3);
  return DPoint3d::From(items[0].Number(), items[1].Number(), items[2].Number());
}

DVec3d ReadVector(JsonReader const& reader) {
  auto items = reader.Items(3);
  return DVec3d::From(items[0].Number(), items[1].Number(), items[2].Number());
}

RotMatrix ReadRotMatrix(JsonReader const& reader) {
  RotMatrix matrix;
  auto rows = reader.Items(3);
  for (int r = 0; r < 3; ++r) {
    auto cells = rows[r].Items(3);
    for (int c = 0; c < 3; ++c) matrix.form3d[r][c] = cells[c].Number();
  }
  return matrix;
}

Transform ReadTransform(JsonReader const& reader) {
  Transform transform;
  auto rows = reader.Items(3);
  for (int r = 0; r < 3; ++r) {
    auto cells = rows[r].Items(4);
    for (int c = 0; c < 4; ++c) transform.form3d[r][c] = cells[c].Number();
  }
  return transform;
}

}  // namespace tsim::mstn::io
