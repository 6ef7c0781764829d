#include "geo/vector.h"

#include <cmath>

#include "foundation/rounded_division.h"
#include "geo/dec_line.h"

void FVector::SumWith(const FVector& other, double& magnitude, double& angle) const {
  const double x = std::cos(Angle) * Magnitude + std::cos(other.Angle) * other.Magnitude;
  const double y = std::sin(Angle) * Magnitude + std::sin(other.Angle) * other.Magnitude;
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

void FVector::Rotate(double delta, BOOL subtract) { Angle = FAngle(Angle).Rotate(delta, subtract).GetValue(); }

FVector FVector::Reversed() const { return FVector(Magnitude, FAngle(Angle).Opposite().GetValue()); }

FDecVector::FDecVector(const FDecLine& line, double length) : Origin(line.CopyFirstDecPoint()) {
  SetRaw(length == -1 ? line.GetLength() : length, line.GetAngle());
}

FDecPoint FDecVector::GetEndPoint(double length) const {
  if (length == -1) length = Magnitude;
  return FDecPoint(Origin.GetX() + std::cos(Angle) * length, Origin.GetY() + std::sin(Angle) * length);
}
