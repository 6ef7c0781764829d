#pragma once
// FPerformanceRow: one analysis position of a performance as a row of the Task Performance
// table, read against the document's current task when drawn.
#include "foundation/entity.h"

class CAnalysisPosition;
class FPerformance;

class FPerformanceRow : public FEntity {
 public:
  FPerformanceRow(const FPerformance* performance, int index);

  FDecimal* GetDecimal(int columnCode) const override;
  FTime GetTime(int columnCode) const override;
  CString GetString(int columnCode) const override;
  // The graphic column: the point's zero-based index.
  void Draw(CDC* dc, const RECT& rect, int flag) override;

 private:
  const CAnalysisPosition* GetPosition() const;

  const FPerformance* performance_;
  int index_;
};
