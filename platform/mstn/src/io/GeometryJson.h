#pragma once
// Points, vectors, matrices and transforms in the design file's JSON form: arrays of numbers
// (a matrix and a transform row by row).

#include "Geom/GeomApi.h"
#include "io/JsonReader.h"
#include "io/JsonWriter.h"

namespace tsim::mstn::io {

void Write(JsonWriter& out, Bentley::DPoint2d const& point);
void Write(JsonWriter& out, Bentley::DPoint3d const& point);
void Write(JsonWriter& out, Bentley::DVec3d const& vector);
void Write(JsonWriter& out, Bentley::RotMatrix const& matrix);
void Write(JsonWriter& out, Bentley::Transform const& transform);

Bentley::DPoint2d ReadPoint2d(JsonReader const& reader);
Bentley::DPoint3d ReadPoint3d(JsonReader const& reader);
Bentley::DVec3d ReadVector(JsonReader const& reader);
Bentley::RotMatrix ReadRotMatrix(JsonReader const& reader);
Bentley::Transform ReadTransform(JsonReader const& reader);

}  // namespace tsim::mstn::io
