/*
 * Keeps the results computed for one flight as separately owned parts, answers queries from them
 * and moves them to and from the flight file. A part can be null, after a failed allocation,
 * before its analysis has run or after a drop, so the queries fall back to a neutral value such as
 * 0, null or an empty range. Reading starts with the summary, which holds the position of the
 * performance block and the flying range that the track analysis is built on. Writing stores the
 * performance first, so that the summary can record where it went.
 */
#include "analysis/flight_analyses.h"

#include <new>

#include "analysis/engine_noise.h"
#include "analysis/flight_summary.h"
#include "analysis/performance.h"
#include "analysis/structure_array.h"
#include "analysis/track_analysis.h"
#include "flight/flight.h"
#include "flight/flight_file.h"
#include "flight/flight_range.h"
#include "foundation/container.h"
#include "foundation/dword_list.h"
#include "foundation/reporting.h"
#include "foundation/rounded_division.h"
#include "foundation/ularge_list.h"

namespace {

// The nothrow new turns a failed allocation into a null pointer for the caller to report. An
// exception thrown by the constructor of T itself still passes through.
template <class T, class... Args>
std::unique_ptr<T> MakeOrNull(Args&&... args) {
  return std::unique_ptr<T>(new (std::nothrow) T(std::forward<Args>(args)...));
}

}  // namespace

// The site is the one the constructor uses for a missing summary, so the report alone does not
// tell the two cases apart.
std::unique_ptr<FFlightAnalysesSlot> MakeFlightAnalyses(CFlight& flight) {
  auto analyses = MakeOrNull<FFlightAnalyses>(flight);
  if (!analyses) ReportMemory("Fli:Cstr:E001", CString());
  return analyses;
}

// The cast is unchecked, so it relies on the slot holding no other class. A null slot stays null.
FFlightAnalyses* AnalysesOf(const CFlight& flight) {
  // The flight's analyses are only ever made by MakeFlightAnalyses.
  return static_cast<FFlightAnalyses*>(flight.GetAnalyses());
}

// All three parts are attempted, but the chain reports just the first one missing. The object
// stays in use with null parts.
FFlightAnalyses::FFlightAnalyses(CFlight& flight) : flight_(flight) {
  summary_ = MakeOrNull<FFlightSummary>(&flight);
  performances_ = MakeOrNull<FPerformanceList>();
  thermalAnalyses_ = MakeOrNull<FThermalAnalysesList>();
  if (!summary_)
    ReportMemory("Fli:Cstr:E001", CString());
  else if (!performances_)
    ReportMemory("Fli:Cstr:E002", CString());
  else if (!thermalAnalyses_)
    ReportMemory("Fli:Cstr:E003", CString());
}

// Reset by hand because members would otherwise be destroyed in reverse order of declaration,
// engine noise first and summary last.
FFlightAnalyses::~FFlightAnalyses() {
  summary_.reset();
  performances_.reset();
  thermalAnalyses_.reset();
  transits_.reset();
  trackAnalysis_.reset();
  engineNoise_.reset();
}

void FFlightAnalyses::SetTrackAnalysis(std::unique_ptr<FTrackAnalysis>&& analysis) {
  trackAnalysis_ = std::move(analysis);
}

// Null also when the head is the empty slot that CopyPerformance can push.
FPerformance* FFlightAnalyses::GetPerformance() const {
  return performances_ ? static_cast<FPerformance*>(performances_->GetHeadOrNull()) : nullptr;
}

LONG FFlightAnalyses::GetTakeOffFix() const { return summary_ ? summary_->GetTakeOffFix() : 0; }

LONG FFlightAnalyses::GetLandingFix() const { return summary_ ? summary_->GetLandingFix() : 0; }

FFlightRange FFlightAnalyses::GetFlyingRange() const { return summary_ ? summary_->GetFlyingRange() : FFlightRange(); }

FAltitudeRange FFlightAnalyses::GetAltitudeRange() const {
  FAltitudeRange range;
  if (!summary_) return range;
  range.Include(RoundToNearestInt(summary_->GetLowestAltitude()));
  range.Include(RoundToNearestInt(summary_->GetHighestAltitude()));
  return range;
}

void FFlightAnalyses::SetBounds(const FGridRect& rect, WORD projectionId) {
  if (summary_) summary_->SetBounds(rect, projectionId);
}

// Finds the first achieving fix at or after the given one and returns its index. With achieving
// fixes {1, 3}, fix 1 gives 0, fix 2 gives 1 and fix 4 gives -1. Without a performance the answer
// is 0, not -1.
int FFlightAnalyses::GetLegOfFix(DWORD fix) const {
  const FPerformance* performance = GetPerformance();
  if (!performance) return 0;
  const std::vector<LONG>& fixes = performance->GetAchievingFixes();
  // The sign is tested before the cast: -1 as a DWORD would be 4294967295 and match any fix.
  for (size_t i = 0; i < fixes.size(); ++i)
    if (fixes[i] > 0 && static_cast<DWORD>(fixes[i]) >= fix) return static_cast<int>(i);
  return -1;
}

FDWORDList FFlightAnalyses::GetEventFixes() const {
  const FPerformance* performance = GetPerformance();
  return performance ? performance->GetEventList(TRUE).GetHighValues() : FDWORDList();
}

bool FFlightAnalyses::HasTurnRates() const { return trackAnalysis_ && trackAnalysis_->GetAnalysis().GetRowCount() > 0; }

FVector* FFlightAnalyses::GetWindVector(int rangeOffset) const {
  return trackAnalysis_ ? trackAnalysis_->GetWindVector(rangeOffset) : nullptr;
}

double FFlightAnalyses::GetTurnRate(int rangeOffset) const {
  return trackAnalysis_ ? trackAnalysis_->GetTurnRate(rangeOffset) : 0;
}

double FFlightAnalyses::GetCalculationValue(int rangeOffset, int byteOffset) const {
  // The working "Calculation" array is released once the analysis is done; the turn angle and
  // rate stay in "Analysis" at the same offsets.
  if (!HasTurnRates()) return 0;
  // HasTurnRates has already shown that trackAnalysis_ is set, so it is used here without another
  // test.
  return trackAnalysis_->GetAnalysis().GetFloat(rangeOffset, byteOffset);
}

void FFlightAnalyses::AppendEngineNoise(int noise) {
  // Made on the first value. If that fails the value is dropped without a report, and the next
  // call tries again.
  if (!engineNoise_) engineNoise_ = MakeOrNull<FEngineNoise>(&flight_);
  if (engineNoise_) engineNoise_->Append(noise);
}

void FFlightAnalyses::DropEngineNoise() { engineNoise_.reset(); }

void FFlightAnalyses::AnalyseHeights() {
  if (summary_) summary_->AnalyseHeights();
}

bool FFlightAnalyses::HasStoredPerformance() const {
  const FPerformance* performance = GetPerformance();
  return performance && performance->GetFilePosition() != -1;
}

BOOL FFlightAnalyses::WriteSummaryBlocks(FFlightFile& file) {
  if (!summary_) return 1;
  FPerformance* performance = GetPerformance();
  // Without a performance the summary receives -1, the value ReadBlocks tests for before it loads
  // a performance.
  const LONG stored = performance ? performance->WriteBlock(&file) : -1;
  if (!summary_->WriteBlock(&file, file.GetSummaryLinkPosition(), stored)) return 0;
  // Copied to the link that ReadBlocks later uses to find the summary.
  file.SetLongAt(FFlightFile::kSummaryLink, file.ReadInt32At(file.GetSummaryLinkPosition()));
  return 1;
}

BOOL FFlightAnalyses::WriteTrailingBlocks(FFlightFile& file) {
  if (trackAnalysis_ && !trackAnalysis_->Save(&file)) return 0;
  if (engineNoise_ && engineNoise_->GetCount() > 0 && !engineNoise_->Save(&file)) return 0;
  return 1;
}

BOOL FFlightAnalyses::ReadBlocks(FFlightFile& file, const FTask* task, FReportSink& reports, FWorkProgress& progress) {
  if (summary_ && !summary_->ReadBlock(&file, file.GetLongAt(FFlightFile::kSummaryLink))) return 0;
  if (summary_ && performances_ && summary_->GetPerformanceBlockPosition() != -1) {
    // A block that cannot be read leaves no performance: the preparation analyses anew.
    auto performance = std::make_unique<FPerformance>(&flight_);
    // The list is replaced after a successful read, and release() hands the new performance over
    // to it.
    if (performance->CalculateResults(&file, summary_->GetPerformanceBlockPosition(), task)) {
      performances_->RemoveAll();
      performances_->AddHeadIfSet(performance.release(), TRUE);
    }
  }
  // A file without engine blocks leaves no empty object behind.
  if (!engineNoise_) engineNoise_ = std::make_unique<FEngineNoise>(&flight_);
  engineNoise_->Load(&file, progress);
  if (engineNoise_->GetCount() == 0) engineNoise_.reset();
  trackAnalysis_.reset();
  // The flying range comes from the summary read above, so this cannot move before it.
  trackAnalysis_.reset(new (std::nothrow) FTrackAnalysis(GetFlyingRange()));
  if (!trackAnalysis_) {
    ReportMemory("Fli:ReadAns:E002", file.GetPath());
    return 0;
  }
  // A track analysis that cannot be loaded does not fail the read. It is dropped, and
  // RunTrackAnalysis then makes a new one.
  if (!trackAnalysis_->Load(&file, reports, progress)) trackAnalysis_.reset();
  return 1;
}

// The summary is recomputed in place rather than dropped; thermal analyses and transits are left
// alone.
void FFlightAnalyses::DropStoredAnalyses() {
  engineNoise_.reset();
  trackAnalysis_.reset();
  if (performances_) performances_->RemoveAll();
  if (summary_) summary_->Analyse(TRUE);
}

void FFlightAnalyses::ForgetFilePositions() {
  if (summary_) summary_->ForgetPerformanceBlock();
  if (performances_)
    for (POSITION at = performances_->GetHeadPosition(); at;)
      static_cast<FPerformance*>(FPointerList::ElementAt(performances_->GetNext(at)))->ResetFilePosition();
}

void FFlightAnalyses::SetTransits(std::unique_ptr<FContainer> transits) { transits_ = std::move(transits); }

// Moving out leaves transits_ null, so GetTransits returns null until the next SetTransits.
std::unique_ptr<FContainer> FFlightAnalyses::TakeTransits() { return std::move(transits_); }
