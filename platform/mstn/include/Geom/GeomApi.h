/*
 * Each type here is a plain value whose member initializers give zero or the identity. That is why
 * FromZero, FromIdentity and InitIdentity only return or assign a value-initialized object. A
 * Transform keeps a RotMatrix's nine numbers next to a translation column, which From builds and
 * GetMatrix and GetTranslation take apart. Every operator== is the defaulted member-wise
 * comparison of doubles, so equality is exact and a result off by rounding compares unequal.
 */
#pragma once
// Points, vectors, rotation matrices and transforms, shaped like BentleyGeom's.

#include "Bentley/Bentley.h"

BEGIN_BENTLEY_NAMESPACE

struct DPoint2d {
  double x = 0;
  double y = 0;

  static DPoint2d From(double ax, double ay) { return DPoint2d{ax, ay}; }
  bool operator==(DPoint2d const&) const = default;
};

struct DPoint3d {
  double x = 0;
  double y = 0;
  double z = 0;

  // az defaults to 0, so From(x, y) gives a point on the xy plane.
  static DPoint3d From(double ax, double ay, double az = 0) { return DPoint3d{ax, ay, az}; }
  static DPoint3d FromZero() { return DPoint3d{}; }
  double Distance(DPoint3d const& other) const;
  bool operator==(DPoint3d const&) const = default;
};

struct DVec3d {
  double x = 0;
  double y = 0;
  double z = 0;

  static DVec3d From(double ax, double ay, double az = 0) { return DVec3d{ax, ay, az}; }
  double Magnitude() const;
  bool operator==(DVec3d const&) const = default;
};

struct DSegment3d {
  DPoint3d point[2];

  // point[0] is the start and point[1] the end, in the order given.
  static DSegment3d From(DPoint3d const& start, DPoint3d const& end) { return DSegment3d{{start, end}}; }
};

// A 3 x 3 matrix; form3d[row][column]. Columns are the images of the x, y and z axes.
struct RotMatrix {
  double form3d[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  static RotMatrix FromIdentity() { return RotMatrix{}; }
  // axis 0, 1 or 2 (x, y, z); a positive angle turns counter-clockwise seen from the axis' tip.
  static RotMatrix FromAxisAndRotationAngle(int axis, double radians);
  static RotMatrix FromScaleFactors(double sx, double sy, double sz);
  static RotMatrix FromProduct(RotMatrix const& a, RotMatrix const& b);

  void Multiply(DPoint3d& point) const;
  void Multiply(DVec3d& vector) const;
  DVec3d GetColumn(int column) const;
  bool IsIdentity() const;
  bool operator==(RotMatrix const&) const = default;
};

// An affine transform: form3d[row][0..2] the matrix, form3d[row][3] the translation.
struct Transform {
  // Row i holds row i of the matrix, then translation component i; with a zero translation column,
  // Transform{} maps each point to itself.
  double form3d[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

  static Transform FromIdentity() { return Transform{}; }
  static Transform From(RotMatrix const& matrix, DPoint3d const& translation);
  static Transform From(DPoint3d const& translation);
  // a * b: b applies first.
  static Transform FromProduct(Transform const& a, Transform const& b);

  // Assigning a fresh value resets all twelve numbers, the translation included.
  void InitIdentity() { *this = Transform{}; }
  void InitFrom(RotMatrix const& matrix, DPoint3d const& translation) { *this = From(matrix, translation); }
  void Multiply(DPoint3d& point) const;
  void MultiplyMatrixOnly(DVec3d& vector) const;
  void GetMatrix(RotMatrix& matrix) const;
  void GetTranslation(DPoint3d& translation) const;
  bool operator==(Transform const&) const = default;
};

typedef DPoint3d& DPoint3dR;
typedef DPoint3d const& DPoint3dCR;
typedef DPoint3d* DPoint3dP;
typedef DPoint3d const* DPoint3dCP;
typedef DVec3d& DVec3dR;
typedef DVec3d const& DVec3dCR;
typedef DSegment3d const& DSegment3dCR;
typedef RotMatrix& RotMatrixR;
typedef RotMatrix const& RotMatrixCR;
typedef Transform& TransformR;
typedef Transform const& TransformCR;

END_BENTLEY_NAMESPACE
