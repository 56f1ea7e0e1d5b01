#pragma once
// Points, vectors, matrices and transforms in the design file's JSON form: arrays of numbers
// (a matrix and a transform row by row).

#include <nlohmann/json.hpp>

#include "Geom/GeomApi.h"
#include "io/JsonReader.h"

namespace tsim::mstn::io {

using Json = nlohmann::ordered_json;

Json ToJson(Bentley::DPoint2d const& point);
Json ToJson(Bentley::DPoint3d const& point);
Json ToJson(Bentley::DVec3d const& vector);
Json ToJson(Bentley::RotMatrix const& matrix);
Json ToJson(Bentley::Transform const& transform);

Bentley::DPoint2d ReadPoint2d(JsonReader const& reader);
Bentley::DPoint3d ReadPoint3d(JsonReader const& reader);
Bentley::DVec3d ReadVector(JsonReader const& reader);
Bentley::RotMatrix ReadRotMatrix(JsonReader const& reader);
Bentley::Transform ReadTransform(JsonReader const& reader);

}  // namespace tsim::mstn::io
