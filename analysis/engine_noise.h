#pragma once
// FEngineNoise: the engine-noise value of every fix of a flight, as the recorder gave it, and
// the levels and engine runs worked out from them over the flying range. A statistic of -1 has
// not been worked out yet.
#include <vector>

#include "foundation/index_range.h"
#include "foundation/integer_range.h"
#include "foundation/string_map.h"
#include "platform/core/types.h"

class CFlight;
class FBinaryFile;
class FBlockDescriptor;
class FBuffer;
class FFieldList;
class FStringList;
class FWorkProgress;

class FEngineNoise {
 public:
  // The threshold, sample and persistence options are read here, once.
  explicit FEngineNoise(CFlight* flight);

  CFlight* GetFlight() const { return flight_; }
  void Append(int value) { values_.push_back(value); }
  int GetCount() const { return static_cast<int>(values_.size()); }
  // 0 outside the values.
  int GetValue(int i) const { return i >= 0 && i < GetCount() ? values_[static_cast<size_t>(i)] : 0; }
  // The value of the fix numbered from 1; 0 for fix 0 or past the end.
  int GetNoiseAt(DWORD fix) const { return fix == 0 ? 0 : GetValue(static_cast<int>(fix - 1)); }

  // Works out the statistics still -1, then the runs at the active threshold and their seconds.
  void Analyse();
  // Whether the loudest value over the flying range reaches "ENGINE ANALYSIS,NoiseExist,10".
  BOOL HasNoise() const;
  // Stretches of the flying range at or above the threshold (-1: the automatic one) that, like
  // the quiet gaps that end them, last at least the fixes and the seconds.
  std::vector<FIndexRange> FindRuns(int threshold, int leastFixes, int leastSeconds) const;
  // Sets background, launch and landing levels; returns the automatic threshold.
  int SetAutomaticLevel();
  int GetActiveThreshold() const { return threshold_ == -1 ? auto_ : threshold_; }
  // The threshold the flight keeps (-1: the automatic one), written to the profile as the default
  // for later flights; runs and duration found again, the flight's engine analysis changed.
  void SetThreshold(int threshold);
  // Runs found for a threshold being tried (-1: the automatic one), kept as the trial runs, with
  // "threshold", "duration", "starts" and "active" for them; the stored runs stay.
  FStringMap TryThreshold(int threshold);
  const std::vector<FIndexRange>& GetTrialRuns() const { return trialRuns_; }
  // The noise axis: 0 to the largest of maximum, active and automatic threshold, rounded away
  // from zero to a multiple of 10, plus 10.
  FIntegerRange GetGraphRange() const;
  // The summed seconds of the ranges.
  int GetRunSeconds(const std::vector<FIndexRange>& ranges) const;
  const std::vector<FIndexRange>& GetRuns() const { return runs_; }
  int GetMedian() const { return median_; }
  int GetMaximum() const { return maximum_; }
  int GetBackground() const { return background_; }
  int GetLaunch() const { return launch_; }
  int GetLanding() const { return landing_; }
  int GetAutomaticThreshold() const { return auto_; }
  int GetDuration() const { return duration_; }
  int GetThreshold() const { return threshold_; }
  int GetSample() const { return sample_; }
  int GetPersistence() const { return persistence_; }
  // The options used and the statistics worked out, each as "9999999990" pictures them; the
  // statistics still -1 are left out.
  FStringMap GetStatistics() const;
  // "engine noise data", with " - " and the flight's file name when there is a flight.
  CString GetDisplayText() const;

  // Storage in the flight file: the values as "engine noise data" (blocks of kind 2) and the
  // options, statistics and runs as "engine analysis summary" (kind 3), each under the record
  // format of that name the file carries. False at the first block that fails.
  BOOL Save(FBinaryFile* file);
  BOOL SaveData(FBinaryFile* file);
  BOOL SaveSummary(FBinaryFile* file);
  // Load also writes the report when "REPORTS,Analysis,0,engine" is set.
  BOOL Load(FBinaryFile* file, FWorkProgress& progress);
  BOOL LoadData(FBinaryFile* file);
  BOOL LoadSummary(FBinaryFile* file);
  // The engine statistics stored in the flight file at the path (the logbook's "starts" and
  // "duration" among them), read without the flight; empty when the file or its summary cannot
  // be read.
  static FStringMap ReadFileSummary(const CString& path);
  // The record under the format; depth counts the nested formats followed.
  int GetBufferLength(FBuffer* buffer, const FFieldList* format, int depth = 0) const;
  BOOL AssignTo(FBuffer* buffer, const FFieldList* format, int depth = 0) const;
  BOOL ExtractFrom(FBuffer* buffer, const FFieldList* format, int depth = 0);

  // The engine analysis report: statistics, the runs at the background level and at the active
  // threshold, and a line for every fix.
  void Report(FWorkProgress& progress) const;
  int GetReportWidth() const;
  static CString GetRunHeading();
  static CString GetFixHeading();
  FStringList GetRunLines(int threshold, int leastFixes, int leastSeconds) const;

 private:
  FIndexRange GetFlyingRange() const;
  // The 32-bit member stored under the field number; null for any other field.
  int* WordMember(LONG number);
  // AssignTo (Self const, an FFieldWriter) and ExtractFrom (an FFieldReader) in one walk.
  template <class Self, class Io>
  static BOOL WalkFields(Self& self, const Io& io, const FFieldList* format, int depth);
  BOOL SaveBlock(FBinaryFile* file, const FBlockDescriptor& descriptor, int kind, const char* const* sites);
  BOOL LoadBlock(FBinaryFile* file, const FBlockDescriptor& descriptor, int kind);
  // Values from 0 to 999 only (an empty list passes); else corrupt data in the buffer's file.
  BOOL CheckValues(const FBuffer* buffer) const;
  // One more than the median of the flying range's values (0 for missing values).
  int FindMedianLevel() const;
  // The median of the values of the fixes of the range.
  int MedianInRange(const FIndexRange& range) const;
  // The range from the fix, widened fix by fix (backward when asked) while under 30 s long.
  FIndexRange Window(DWORD fix, BOOL backward) const;

  CFlight* flight_;
  std::vector<int> values_;
  int threshold_;
  int sample_;
  int persistence_;
  int median_ = -1;
  int maximum_ = -1;
  int background_ = -1;
  int launch_ = -1;
  int landing_ = -1;
  int auto_ = -1;
  std::vector<FIndexRange> runs_;
  std::vector<FIndexRange> trialRuns_;  // never stored
  int duration_ = -1;
};
