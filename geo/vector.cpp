/*
 * Adds, turns and extends vectors by going from magnitude and angle to x and y components and
 * back. Plus and Add share SumWith, but Plus passes the result through the normalising constructor
 * while Add stores the angle raw. Two vectors that cancel exactly get angle 0.
 */
#include "geo/vector.h"

#include <cmath>

#include "foundation/rounded_division.h"
#include "geo/dec_line.h"

void FVector::SumWith(const FVector& other, double& magnitude, double& angle) const {
  const double x = std::cos(angle_) * magnitude_ + std::cos(other.angle_) * other.magnitude_;
  const double y = std::sin(angle_) * magnitude_ + std::sin(other.angle_) * other.magnitude_;
  magnitude = Hypotenuse(x, y);
  angle = Atan2OrZero(y, x);
}

FVector FVector::Plus(const FVector& other) const {
  double magnitude = 0;
  double angle = 0;
  SumWith(other, magnitude, angle);
  return FVector(magnitude, angle);
}

void FVector::Add(const FVector& other) {
  double magnitude = 0;
  double angle = 0;
  SumWith(other, magnitude, angle);
  SetRaw(magnitude, angle);
}

void FVector::Rotate(double delta, BOOL subtract) { angle_ = FAngle(angle_).Rotate(delta, subtract).GetValue(); }

FVector FVector::Reversed() const { return FVector(magnitude_, FAngle(angle_).Opposite().GetValue()); }

FDecVector::FDecVector(const FDecLine& line, double length) : origin_(line.CopyFirstDecPoint()) {
  SetRaw(length == -1 ? line.GetLength() : length, line.GetAngle());
}

FDecPoint FDecVector::GetEndPoint(double length) const {
  // The mark -1 takes the place of a real length, so no call can ask for the point one unit behind
  // the origin.
  if (length == -1) length = magnitude_;
  return FDecPoint(origin_.GetX() + std::cos(angle_) * length, origin_.GetY() + std::sin(angle_) * length);
}
