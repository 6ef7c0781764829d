#pragma once
// FWindVector: a wind (grid metres per second, blowing from its angle) with the rows of the
// track analysis it was measured over. Stored after the "wind vector" record format: field 3
// the nested "vector" record, field 4 the first and last row.
#include "foundation/index_range.h"
#include "foundation/integer_range.h"
#include "geo/vector.h"

class FStructureArray;
class FTrackAnalysis;

class FWindVector : public FVector {
 public:
  explicit FWindVector(FTrackAnalysis* owner = nullptr) : owner_(owner) {}
  explicit FWindVector(const FVector& vector) : FVector(vector) {}
  FWindVector(const FWindVector& other) : FVector() { *this = other; }
  FWindVector& operator=(const FWindVector& other);
  ~FWindVector() override = default;

  FTrackAnalysis* GetOwner() const { return owner_; }
  FIntegerRange GetRowRange() const { return rowRange_; }
  void SetRowRange(const FIntegerRange& rows) { rowRange_ = rows; }
  // The fixes of the rows; (0, 0) without an owner.
  FIndexRange GetFixRange() const;
  // Speed in the "Wind" unit, "/", the compass direction: "10.0/270".
  CString GetText() const;
  // The owner's arrays; none without an owner.
  FStructureArray* GetAnalysisArray() const;
  FStructureArray* GetCalculationArray() const;

  int GetBufferLength(FBuffer* buffer, const FFieldList* format) override;
  int AssignTo(FBuffer* buffer, const FFieldList* format) override;
  int ExtractFrom(FBuffer* buffer, const FFieldList* format) override;

 protected:
  void SetVector(double magnitude, double angle) { SetRaw(magnitude, angle); }

  FIntegerRange rowRange_;
  FTrackAnalysis* owner_ = nullptr;
};
