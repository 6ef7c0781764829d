#pragma once
// FVector: a magnitude with a direction (radians, as FAngle). It stores itself in record
// buffers after the "vector" record format: field 3 "magnitude" and field 4 "angle", both
// doubles. FDecVector adds an origin, so that it can say where it ends.
#include "foundation/object.h"
#include "geo/angle.h"
#include "geo/dec_point.h"

class FDecLine;
class FFieldList;

constexpr LONG kVectorFieldMagnitude = 3;
constexpr LONG kVectorFieldAngle = 4;

class FVector : public FObject {
 public:
  FVector() = default;
  // The angle normalised.
  FVector(double magnitude, double angle) : magnitude_(magnitude), angle_(NormaliseAngle(angle)) {}
  FVector(const FVector&) = default;
  FVector& operator=(const FVector&) = default;
  ~FVector() override = default;

  // The "vector" record format, for the dictionary.
  static FFieldList* NewRecordFormat();

  double GetMagnitude() const { return magnitude_; }
  double GetAngleValue() const { return angle_; }
  FAngle GetAngle() const { return FAngle(angle_); }

  FVector Scaled(double factor) const { return FVector(magnitude_ * factor, angle_); }
  FVector Plus(const FVector& other) const;
  // As Plus, keeping the atan2 angle as it is.
  void Add(const FVector& other);
  void Rotate(double delta, BOOL subtract);
  FVector Reversed() const;

  int GetBufferLength(FBuffer* buffer, const FFieldList* format) override;
  int AssignTo(FBuffer* buffer, const FFieldList* format) override;
  int ExtractFrom(FBuffer* buffer, const FFieldList* format) override;

 protected:
  // The sum's components.
  void SumWith(const FVector& other, double& magnitude, double& angle) const;
  void SetRaw(double magnitude, double angle) {
    magnitude_ = magnitude;
    angle_ = angle;
  }

  double magnitude_ = 0;
  double angle_ = 0;
};

class FDecVector : public FVector {
 public:
  FDecVector(double magnitude, double angle, const FDecPoint& origin) : FVector(magnitude, angle), origin_(origin) {}
  FDecVector(double magnitude, const FAngle& angle, const FDecPoint& origin)
      : FDecVector(magnitude, angle.GetValue(), origin) {}
  FDecVector(const FVector& vector, const FDecPoint& origin) : FVector(vector), origin_(origin) {}
  // The length, or the line's own length when it is -1; the line's direction as it is.
  FDecVector(const FDecLine& line, double length);
  FDecVector(const FDecVector&) = default;
  FDecVector& operator=(const FDecVector&) = default;
  ~FDecVector() override = default;

  FDecPoint GetOrigin() const { return origin_; }
  // The point at the length along the vector (its own magnitude for -1).
  FDecPoint GetEndPoint(double length) const;
  FDecVector Reversed() const { return FDecVector(FVector::Reversed(), origin_); }

 private:
  FDecPoint origin_;
};
