#pragma once

#include <Geom/GeomApi.h>

// Angles, units and plane geometry shared by the table model, the layout and the drawing.

// The literals the drawings were always made with, not the platform's pi.
constexpr double kPi = 3.1415926535897922;
constexpr double kTwoPi = 6.2831853071795845;

double RadToDeg(double radians);
// Degrees to radians, the angle first reduced to within one turn (its sign kept): a finite angle
// always gives a finite one.
double DegToRad(double degrees);
// A length in master units of the active model, in its units of resolution.
double MasterUnitsToUors(double masterUnits);
// The largest length or distance from the table's corner, in units of resolution, that a table's
// geometry may hold: beyond any worksheet, yet small enough that the sums the layout and the
// border joiner make of such lengths stay exact as 64-bit counts of millionths of a unit.
constexpr double kMaxDrawingLength = 1e11;
// How far from the design's origin, in units of resolution, a placed table may reach either way:
// MicroStation takes no point beyond its design plane, within which every whole count of units of
// resolution is exact in a double.
constexpr double kDesignPlaneExtent = 9007199254740992.0;  // 2^53
// A finite length of at most kMaxDrawingLength either way.
bool IsDrawableLength(double uors);
void SwapDoubles(double& a, double& b);
// The point at the given angle (radians) and distance from the centre, at the centre's z.
void PolarPoint(const Bentley::DPoint3d& centre, double angle, double distance, Bentley::DPoint3d& out);
// The direction from p0 to p1 in [0, 2 pi); 0 when the points coincide in x and y.
double DirectionAngle(const Bentley::DPoint3d& p0, const Bentley::DPoint3d& p1);
double PointDistance(const Bentley::DPoint3d& p0, const Bentley::DPoint3d& p1);
// |a - b| within the platform's near-zero tolerance, bounds included.
int IsNearEqual(double a, double b);
bool IsNearZero(double value);
