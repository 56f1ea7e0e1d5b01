/*
 * Converts between planar rotation angles and rotation matrices, and scales the matrix part of a
 * transform.
 */
#include <cmath>

#include "Mstn/MdlApi/msrmatrx.fdf"
#include "Mstn/MdlApi/mstmatrx.fdf"

using namespace Bentley;

void mdlRMatrix_fromAngle(RotMatrix* rMatrix, double radians) {
  if (rMatrix) *rMatrix = RotMatrix::FromAxisAndRotationAngle(2, radians);
}

double mdlRMatrix_toAngle(RotMatrix const* rMatrix) {
  // Recovers the z rotation from the first column; a null matrix gives 0.
  return rMatrix ? std::atan2(rMatrix->form3d[1][0], rMatrix->form3d[0][0]) : 0.0;
}

void mdlTMatrix_scale(Transform* out, Transform const* in, double xScale, double yScale, double zScale) {
  if (!out || !in) return;
  Transform result = *in;
  double scale[3] = {xScale, yScale, zScale};
  // Multiplies each column c by scale[c], touching only the first three columns.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) result.form3d[r][c] *= scale[c];
  *out = result;
}
