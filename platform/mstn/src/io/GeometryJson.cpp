/*
 * Converts geometry values to and from nested JSON number arrays. Each Write emits through a
 * JsonWriter, and each Read pulls from one JsonReader node. A point or vector becomes one flat
 * array, a RotMatrix three rows of three, and a Transform three rows of four. Wrong counts or
 * non-numbers are rejected by the reader's path-naming errors.
 */
#include "io/GeometryJson.h"

namespace tsim::mstn::io {

using namespace Bentley;

namespace {

// Writes the numbers as one array, so each call site sets the arity by the braced list it passes.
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
  double xy[2];
  reader.Numbers(xy, 2);
  return DPoint2d::From(xy[0], xy[1]);
}

DPoint3d ReadPoint3d(JsonReader const& reader) {
  double xyz[3];
  reader.Numbers(xyz, 3);
  return DPoint3d::From(xyz[0], xyz[1], xyz[2]);
}

DVec3d ReadVector(JsonReader const& reader) {
  double xyz[3];
  reader.Numbers(xyz, 3);
  return DVec3d::From(xyz[0], xyz[1], xyz[2]);
}

RotMatrix ReadRotMatrix(JsonReader const& reader) {
  RotMatrix matrix;
  auto rows = reader.Items(3);
  // Items(3) fails unless there are exactly three rows, and each row's Numbers then demands
  // exactly three numbers, as in [[1,0,0],[0,1,0],[0,0,1]].
  for (int r = 0; r < 3; ++r) rows[r].Numbers(matrix.form3d[r], 3);
  return matrix;
}

Transform ReadTransform(JsonReader const& reader) {
  Transform transform;
  auto rows = reader.Items(3);
  // Like the matrix but with four numbers per row, written straight into the rows of form3d.
  for (int r = 0; r < 3; ++r) rows[r].Numbers(transform.form3d[r], 4);
  return transform;
}

}  // namespace tsim::mstn::io
