#pragma once
// FReportCell: the totals of one column group of a statistics row, over the entries that fall
// into it, for the value fields its query names. FFlightSeries totals flights, minutes and
// metres; FEngineCell totals engine starts and engine seconds read from each entry's flight
// file. A cell that received nothing still shows its zeros.
#include "foundation/item.h"
#include "foundation/string_list.h"

class FIntegerList;
class FLogbookEntry;
class FLogbookQueryResult;

class FReportCell : public FItem {
 public:
  explicit FReportCell(FLogbookQueryResult* owner) : owner_(owner) {}
  ~FReportCell() override = default;

  virtual void Accumulate(const FLogbookEntry* entry) = 0;
  // For each value field a tab and the total formatted for the report.
  virtual void AppendTexts(CString& text) const = 0;
  // The totals for trace lines.
  virtual FStringList GetTexts() const = 0;

  // Per value field: the field's width sample; a tab and its heading; all samples run together.
  void AppendValueSamples(FStringList& list) const;
  void AppendValueHeadings(CString& text) const;
  CString GetSampleText() const;

  // The totals joined and quoted.
  CString Describe() const override;

 protected:
  // The owner's value fields; none without an owner.
  const FIntegerList& ValueFields() const;

  FLogbookQueryResult* owner_;  // not owned
};

class FFlightSeries : public FReportCell {
 public:
  explicit FFlightSeries(FLogbookQueryResult* owner) : FReportCell(owner) {}

  void Accumulate(const FLogbookEntry* entry) override;
  void AppendTexts(CString& text) const override;
  FStringList GetTexts() const override;

  LONG GetCount() const { return count_; }
  LONG GetDuration() const { return duration_; }
  double GetDistance() const { return distance_; }

 private:
  double distance_ = 0.0;  // metres
  LONG count_ = 0;
  LONG duration_ = 0;  // minutes
};

class FEngineCell : public FReportCell {
 public:
  explicit FEngineCell(FLogbookQueryResult* owner) : FReportCell(owner) {}

  // Opens the entry's flight file, when it names one, for its engine summary.
  void Accumulate(const FLogbookEntry* entry) override;
  // The engine time as a duration (hours past 24 keep counting).
  void AppendTexts(CString& text) const override;
  FStringList GetTexts() const override;
  // One flight's engine summary, for the value fields asked for.
  void Add(LONG starts, LONG seconds);

  LONG GetStarts() const { return starts_; }
  LONG GetEngineTime() const { return engineTime_; }

 private:
  LONG starts_ = 0;
  LONG engineTime_ = 0;  // seconds
};
