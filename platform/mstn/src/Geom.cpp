/*
 * Basic geometry on points, vectors, 3×3 matrices and 3×4 transforms, with the translation in
 * column 3 of each row. FromProduct(a, b) composes so that the result applies b first and then a.
 * A transform's rotation and translation are read and built separately through GetMatrix,
 * GetTranslation and From.
 */
#include <cmath>

#include "Geom/GeomApi.h"

BEGIN_BENTLEY_NAMESPACE

double DPoint3d::Distance(DPoint3d const& other) const {
  return std::sqrt((x - other.x) * (x - other.x) + (y - other.y) * (y - other.y) +
                   (z - other.z) * (z - other.z));
}

double DVec3d::Magnitude() const {
  return std::sqrt(x * x + y * y + z * z);
}

RotMatrix RotMatrix::FromAxisAndRotationAngle(int axis, double radians) {
  // Entries not set keep the values of a default RotMatrix{}, the value that IsIdentity compares
  // with.
  RotMatrix m;
  double c = std::cos(radians);
  double s = std::sin(radians);
  // For axis 2, i is 0 and j is 1, so x and y turn. At π/2, (1,0,0) goes to (0,1,0).
  int i = (axis + 1) % 3;  // the two axes that turn, in right-handed order
  int j = (axis + 2) % 3;
  m.form3d[i][i] = c;
  m.form3d[i][j] = -s;
  m.form3d[j][i] = s;
  m.form3d[j][j] = c;
  return m;
}

RotMatrix RotMatrix::FromScaleFactors(double sx, double sy, double sz) {
  RotMatrix m;
  m.form3d[0][0] = sx;
  m.form3d[1][1] = sy;
  m.form3d[2][2] = sz;
  return m;
}

// Row-by-column product: multiplying a point by the result equals multiplying by b and then by a.
RotMatrix RotMatrix::FromProduct(RotMatrix const& a, RotMatrix const& b) {
  RotMatrix m;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      double sum = 0;
      for (int k = 0; k < 3; ++k) sum += a.form3d[r][k] * b.form3d[k][c];
      m.form3d[r][c] = sum;
    }
  return m;
}

void RotMatrix::Multiply(DPoint3d& p) const {
  // The input is copied because p is overwritten while it is still being read.
  DPoint3d in = p;
  p.x = form3d[0][0] * in.x + form3d[0][1] * in.y + form3d[0][2] * in.z;
  p.y = form3d[1][0] * in.x + form3d[1][1] * in.y + form3d[1][2] * in.z;
  p.z = form3d[2][0] * in.x + form3d[2][1] * in.y + form3d[2][2] * in.z;
}

void RotMatrix::Multiply(DVec3d& v) const {
  DPoint3d p{v.x, v.y, v.z};
  Multiply(p);
  v = DVec3d{p.x, p.y, p.z};
}

DVec3d RotMatrix::GetColumn(int column) const {
  return DVec3d{form3d[0][column], form3d[1][column], form3d[2][column]};
}

bool RotMatrix::IsIdentity() const {
  return *this == RotMatrix{};
}

Transform Transform::From(RotMatrix const& matrix, DPoint3d const& translation) {
  Transform t;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) t.form3d[r][c] = matrix.form3d[r][c];
  t.form3d[0][3] = translation.x;
  t.form3d[1][3] = translation.y;
  t.form3d[2][3] = translation.z;
  return t;
}

Transform Transform::From(DPoint3d const& translation) {
  return From(RotMatrix{}, translation);
}

Transform Transform::FromProduct(Transform const& a, Transform const& b) {
  RotMatrix ma, mb;
  a.GetMatrix(ma);
  b.GetMatrix(mb);
  DPoint3d origin;
  b.GetTranslation(origin);
  // The combined translation is b's translation carried through a. A translating by (1,0,0) and b
  // by (0,2,0) gives (1,2,0).
  a.Multiply(origin);
  return From(RotMatrix::FromProduct(ma, mb), origin);
}

void Transform::Multiply(DPoint3d& p) const {
  DPoint3d in = p;
  for (int r = 0; r < 3; ++r) {
    // Adds the translation in column 3, so this maps points; directions use MultiplyMatrixOnly
    // instead.
    double value = form3d[r][0] * in.x + form3d[r][1] * in.y + form3d[r][2] * in.z + form3d[r][3];
    (r == 0 ? p.x : r == 1 ? p.y : p.z) = value;
  }
}

// Leaves out the translation, for directions such as ellipse axes.
void Transform::MultiplyMatrixOnly(DVec3d& v) const {
  RotMatrix m;
  GetMatrix(m);
  m.Multiply(v);
}

void Transform::GetMatrix(RotMatrix& matrix) const {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) matrix.form3d[r][c] = form3d[r][c];
}

void Transform::GetTranslation(DPoint3d& translation) const {
  translation = DPoint3d{form3d[0][3], form3d[1][3], form3d[2][3]};
}

END_BENTLEY_NAMESPACE
