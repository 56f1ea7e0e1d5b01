#include "io/GeometryJson.h"

namespace tsim::mstn::io {

using namespace Bentley;

namespace {

void WriteNumbers(JsonWriter& out, std::initializer_list<double> numbers) {
  out.BeginArray();
  for (double number : numbers) out.Value(number);
  out.EndArray();
}

}  // namespace

void Write(JsonWriter& out, DPoint2d const& point) {
  WriteNumbers(out, {point.x, point.y});
}
void Write(JsonWriter& out, DPoint3d const& point) {
  WriteNumbers(out, {point.x, point.y, point.z});
}
void Write(JsonWriter& out, DVec3d const& vector) {
  WriteNumbers(out, {vector.x, vector.y, vector.z});
}

void Write(JsonWriter& out, RotMatrix const& matrix) {
  out.BeginArray();
  for (auto const& row : matrix.form3d) WriteNumbers(out, {row[0], row[1], row[2]});
  out.EndArray();
}

void Write(JsonWriter& out, Transform const& transform) {
  out.BeginArray();
  for (auto const& row : transform.form3d) WriteNumbers(out, {row[0], row[1], row[2], row[3]});
  out.EndArray();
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
