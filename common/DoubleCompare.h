#pragma once

// Comparisons of doubles with an absolute tolerance of 1e-6. Each returns 1 or 0.
int DoubleEqual(double a, double b);
int DoubleGreater(double a, double b);
int DoubleGreaterOrEqual(double a, double b);
int DoubleLess(double a, double b);
int DoubleLessOrEqual(double a, double b);
