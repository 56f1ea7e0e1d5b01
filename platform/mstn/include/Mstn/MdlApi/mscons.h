#pragma once
// Numeric constants of the MicroStation API.

constexpr double fc_pi = 3.14159265358979323846;
constexpr double fc_2pi = 2 * fc_pi;
constexpr double fc_piover2 = fc_pi / 2;
constexpr double fc_piover180 = fc_pi / 180;
constexpr double fc_180overpi = 180 / fc_pi;
// Two doubles whose difference is at most this are the same number.
constexpr double fc_nearZero = 1.0e-12;
constexpr double fc_epsilon = 0.00001;
