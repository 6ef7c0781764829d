#pragma once
// CFlight: one recorded flight in memory, a record table of 24-byte fixes (fix_record.h) with
// its date, datum, projection, bounds, altitude offset, header text, audit fields, flags and its
// declared task; the analyses computed for it are held beside it (FFlightAnalysesSlot). Importers append fixes with AddFix; loading a
// flight file fills the same object.
#include <memory>

#include "flight/flight_analyses_slot.h"
#include "flight/flight_handle.h"
#include "foundation/date.h"
#include "foundation/pointer_list.h"
#include "foundation/time_range.h"
#include "geo/altitude_range.h"
#include "geo/charted_flight.h"
#include "geo/geo_rect.h"
#include "geo/grid_rect.h"
#include "storage/record_table.h"

class FBuffer;
class FFieldList;
class FFlightBlock;
class FFlightDocument;
class FFlightFile;
class FFlightFix;
class FFlightRange;
class FProjection;
class FReportSink;
class FStringMap;
class FTask;
class FTrackSelection;
class FWorkProgress;

// Flight flags, stored in the flight file.
inline constexpr DWORD kFlightGeoValid = 1;
inline constexpr DWORD kFlightGridValid = 2;
inline constexpr DWORD kFlightPressureAltitudes = 4;
inline constexpr DWORD kFlightGpsAltitudes = 8;
// Modified flags, in memory only: cleared when the records are written.
inline constexpr DWORD kModifiedFixData = 0x01;
inline constexpr DWORD kModifiedProjection = 0x02;
inline constexpr DWORD kModifiedTakeOffAltitude = 0x04;
inline constexpr DWORD kModifiedTask = 0x08;
inline constexpr DWORD kModifiedPerformance = 0x10;
inline constexpr DWORD kModifiedFlightData = 0x20;
inline constexpr DWORD kModifiedEngineAnalysis = 0x40;
// The file type of flight files and the block type of their fix blocks.
inline constexpr int kFlightTypeCode = 7;
inline constexpr WORD kFlightBlockType = 5;
// Datum codes.
inline constexpr WORD kDatumWgs84 = 100;
// Audit actions.
inline constexpr DWORD kAuditImported = 3;
inline constexpr DWORD kAuditAnalysisAdded = 5;

// The owning lists of a flight's analyses; their heads are the current ones.
class FPerformanceList : public FObjectList {};
class FThermalAnalysesList : public FObjectList {};

class CFlight : public FRecordTable, public FChartedFlight {
 public:
  explicit CFlight(const CString& path = CString());
  ~CFlight() override;

  // What became of a fix handed to AddFix. Only a rejected fix comes back to the caller, with
  // its message id; a stored fix, and one whose table write failed, belong to the flight.
  struct AddResult {
    BOOL stored = 0;
    std::unique_ptr<FFlightFix> rejected;
  };
  // Appends a fix in time order: a repeated time is rejected with 10366, a step back of at most
  // 30 s with 10367; a longer step back passes midnight (86400 s added until it is later).
  // noise >= 0 is appended to the engine noise. A null fix is "stored" and changes nothing.
  AddResult AddFix(std::unique_ptr<FFlightFix> fix, int noise = -1);
  // AddFix of a fix the caller keeps (an importer's, made on the stack for each line): the
  // message id of a refused fix (10366 or 10367), else 0 with stored set to the table's answer.
  LONG AppendFix(FFlightFix& fix, int noise, BOOL& stored);
  // Every fix after the first `kept` at altitude 0, the blocks' altitude ranges with them: an
  // importer that stored the GPS altitudes while the pressure altitudes read 0 gives them back.
  void ZeroAltitudesAfter(LONG kept);

  // The record table.
  WORD GetKeyCode() const override { return kFlightBlockType; }
  CString GetDefaultHighKey() const override { return CString(); }
  FRecordBlock* MakeBlock(const FRecordBlock* templateBlock, LONG position) override;
  FRecord* MakeRecord(const CTableCursor* cursor, int flag) override;
  FStringList* GetBlockNames() const override;
  WORD GetBlockType() const { return kFlightBlockType; }

  // The flight file. SaveAs writes a new file whole at the path with the extension "fli", case
  // kept; Save writes the flight's own file whole the same way (never in place, so a kill or a
  // failure part-way leaves the old file); Load reads it (the flight's path must be set). Each
  // reports its message into the sink and returns 1 on success; a failed header leaves the
  // flight unchanged. A flight loaded from a damaged file is read-only: Save refuses (E1713)
  // until SaveAs has written what was intact to a file of its own.
  // The task is the one written with the flight (none without two points or more).
  int SaveAs(const CString& path, const FTask* task, FReportSink& reports);
  int Save(const FTask* task, FReportSink& reports);
  bool IsDamaged() const { return damaged_; }
  // Reads the file, then fits the flight to the document (PrepareForDocument); 0 when either
  // fails. Its warnings and steps go into what the caller hands in.
  int LoadForDocument(FFlightDocument* document, FReportSink& reports, FWorkProgress& progress);
  // Reads the file alone.
  int LoadFile(FReportSink& reports, FWorkProgress& progress);
  // Fits the flight to the document before it joins the flight list: the first flight chooses
  // the chart, a further one must lie in the current chart's projection (W1410 otherwise); grid
  // coordinates in the chart's projection; a declared task taken as the document's when that has
  // fewer than 2 points; the performance (a loaded one kept when the task is the document's) and
  // thermals. 1 when fitted; 0 without a document, its flight list or its current chart.
  int PrepareForDocument(FFlightDocument* document, int import, FReportSink& reports, FWorkProgress& progress);
  // An imported flight's take-off altitude from the ELEVATION of the document's chart waypoint
  // nearest to its take-off fix, when that waypoint gives one.
  void TakeSiteElevation(const FFlightDocument& document);
  // The name of the chart's waypoint within 2 km of the take-off; empty without one.
  CString FindTakeOffSiteName(const FFlightDocument& document);
  // The whole flight written to a work file beside target, then put in its place (see
  // FReplacement); 0 leaves target as it was and the modified flags as they were.
  BOOL WriteWholeFile(const CString& target, const FTask* task);
  // Header, changed fix blocks, header text, analyses and the task given (the current task on a
  // save); clears the modified flags.
  BOOL WriteRecords(FFlightFile* file, const FTask* task);
  // Fix blocks with their bounds, the conversion of old files (converted tells whether there
  // was one, for the file to keep), the fixes' check, header text and analyses.
  BOOL ReadRecords(FFlightFile* file, bool& converted, FReportSink& reports, FWorkProgress& progress);
  // LoadFile, and the fitting to the document when asked, before what the opening made is
  // written back.
  int ReadFile(bool forDocument, FFlightDocument* document, FReportSink& reports, FWorkProgress& progress);
  // The fix blocks of a damaged file as far as they are whole (a chain cut short or broken, a
  // zero-filled tail); the file position the damage starts at, -1 for a whole chain of fixes.
  LONG ReadIntactFixes(FFlightFile* file, BOOL& chainWhole);
  // Each fix whose position or time is out of range is logged as the importers log a record
  // out of range, and the file reported as corrupt (E0507); false when there was one.
  BOOL CheckFixes();
  BOOL WriteAuditTrail(FFlightFile* file);
  // A file without the block keeps the trail as it is.
  BOOL ReadAuditTrail(FFlightFile* file);
  // The analyses' blocks; a file without a summary leaves them to the preparation.
  BOOL ReadAnalyses(FFlightFile* file, FReportSink& reports, FWorkProgress& progress);
  // The audit-trail record: fields 3 action, 4 time-stamp, 5 source, 6 version.
  int GetBufferLength(FBuffer* buffer, const FFieldList* format) override;
  int AssignTo(FBuffer* buffer, const FFieldList* format) override;
  int ExtractFrom(FBuffer* buffer, const FFieldList* format) override;

  // The analyses, run by the analyses held beside the flight. AnalyseImport completes an
  // imported flight: geographic positions valid, bounds, take-off and landing, and the engine
  // noise kept only when it holds noise.
  void AnalyseImport(int summaryFlag, FWorkProgress& progress);
  // The head performance, or a new one, becomes the only one and is analysed against the task
  // handed in (the document's current task); without a task the list is emptied.
  void AnalysePerformance(const FTask* task, int argument, FWorkProgress& progress) {
    if (analyses_) analyses_->AnalysePerformance(task, argument, progress);
  }
  // Opens an adjustment: a working copy of the performance (with copy, else an empty slot) and
  // an empty thermal slot on the lists' heads; the summary saves its adjustable fix.
  void CopyPerformance(int copy) { if (analyses_) analyses_->CopyPerformance(copy); }
  // Cancels an adjustment: the working entries go and the adjustable fix is restored.
  void ConfirmPerformance() { if (analyses_) analyses_->ConfirmPerformance(); }
  // Ends an adjustment and keeps it: the working performance and new thermals are analysed.
  // The track and thermal analyses below report their faults and show their steps into what the
  // caller hands in, and stop when its progress asks them to.
  void ConfirmTaskAnalysis(const FTask* task, int argument, FReportSink& reports, FWorkProgress& progress) {
    if (analyses_) analyses_->ConfirmTaskAnalysis(task, argument, reports, progress);
  }
  // A new track analysis over the flying range, run with the values; 0 on a memory error.
  virtual int DoTrackAnalysis(LONG averagerPeriod, double pass1Spread, double pass2Spread, double zeroWindFactor,
                              FReportSink& reports, FWorkProgress& progress);
  // Runs the "WIND" options' first values unless a complete track analysis exists; the run's
  // result, 1 when the complete analysis is kept.
  int RunTrackAnalysis(FReportSink& reports, FWorkProgress& progress) { return analyses_ ? analyses_->RunTrackAnalysis(reports, progress) : 0; }
  // One run for every combination of the "WIND" option ranges, counted down, at most 1000;
  // the last run's result.
  int CalibrateTrackAnalysis(FReportSink& reports, FWorkProgress& progress) {
    return analyses_ ? analyses_->CalibrateTrackAnalysis(reports, progress) : 0;
  }
  // The track analysis (calibrated when "REPORTS,Calibrate,0,wind" is set), then a new thermal
  // analysis; the track analysis's result.
  int AnalyseThermals(const FTask* task, FReportSink& reports, FWorkProgress& progress) {
    return analyses_ ? analyses_->AnalyseThermals(task, reports, progress) : 0;
  }

  // Both bounds as the union of the blocks' rectangles.
  void ComputeBounds();
  // Each block's bounds from its fixes, a step for each fix.
  void ComputeBlockBounds(FWorkProgress& progress);
  // Every fix's grid coordinates in the projection (the document's), with progress; the
  // projection id becomes its id, and flag 2 and modified flag 2 are set.
  void Reproject(const FProjection& projection, FWorkProgress& progress);
  // Every fix's longitude and latitude from its grid coordinates through projection 0; 0 and
  // nothing changed without that projection.
  BOOL ConvertCoordinates(FWorkProgress& progress);
  // The offset that shows the take-off fix at the altitude.
  void SetTakeOffAltitude(double altitude);
  // The highest altitude of all fixes; -32768 without fixes.
  double GetMaximumAltitude(int flags);
  FAltitudeRange GetAltitudeRange() const;
  FGridRect GetBoundingGridRect() const { return gridBounds_; }
  const FGeoRect& GetBoundingGeoRect() const override { return geoBounds_; }
  FGeoPoint GetTakeOffPosition() override;
  // Fixes 1 to n of this flight; the empty range without a flight when there are none.
  FFlightRange GetFixRange();
  // The summary's flying range; the empty range without a flight without a summary.
  FFlightRange GetFlightRange();
  FFlightFix GetRangeStartFix();
  FFlightFix GetRangeEndFix();
  // Landing after take-off in seconds (over midnight too); in minutes, rounded, with the flag.
  int GetFlightDuration(BOOL minutes);
  FPerformance* GetPerformance() const { return analyses_ ? analyses_->GetPerformance() : nullptr; }
  // The times of the selected fixes; with clear the selection is emptied.
  FTimeRange GetSelectionTimeRange(BOOL clear);
  // A new empty task for the flight's projection; 0 (task null) after a memory error.
  BOOL ReplaceTask();
  // The audit source while fix data is unwritten (an imported flight), else the file's path.
  CString GetFilePath() const;
  // GetFilePath without folders; case kept.
  CString GetFileName() const;
  CString GetFileTitle() const;
  // The changed data other than fixes, one line each as the save question lists them; empty
  // when there is nothing such to save.
  CString DescribeChanges() const;
  // Every block, the summary and every performance as written nowhere yet.
  void ForgetFilePositions();
  CString GetHeaderText() const { return headerText_; }
  void SetHeaderText(const CString& text) { headerText_ = text; }
  // The seven labelled lines of the header fields "pilot1", "pilot2", "glider type", "glider
  // registration", "glider number", "comp title" and "comp class": each set from the map (empty
  // when it lacks the name), other lines kept; modified flag 0x20.
  void SetHeaderFields(const FStringMap& fields);
  // Every one of the seven, "pilot2" only when not empty.
  FStringMap GetHeaderFields() const;
  // The 8 characters after "USER: " up to a blank; else the digits of the first word "U<digits>"
  // other than "U0".
  CString GetRecorderUser() const;
  // Registration, competition number, recorder user or the source file's last name piece, in
  // upper case: its last 6 characters, or with the short flag the last 2 (letters only) or 3.
  CString GetGliderIdentifier(int shortFlag) const;
  // The file name and the glider identifier.
  CString Describe() const override;
  // The source record of an import, or of an analysis added to the loaded file.
  void SetImportSource(const CString& path);
  void SetUpdateSource(const FFlightFile* file);
  // "source", "time-stamp", "version" and "imported" for an imported flight; empty otherwise.
  FStringMap GetSourceFields() const;

  WORD GetGpsDatum() const { return gpsDatum_; }
  void SetGpsDatum(WORD datum) { gpsDatum_ = datum; }
  WORD GetProjectionId() const { return projectionId_; }
  void SetProjectionId(WORD id) { projectionId_ = id; }
  const FDate& GetDate() const { return date_; }
  void SetDate(const FDate& date) { date_ = date; }
  DWORD GetFlightFlags() const { return flightFlags_; }
  void SetFlightFlags(DWORD flags) { flightFlags_ = flags; }
  LONG GetTimeShift() const { return timeShift_; }
  void SetTimeShift(LONG seconds) { timeShift_ = seconds; }
  double GetAltitudeOffset() const { return altitudeOffset_; }
  void SetAltitudeOffset(double offset) { altitudeOffset_ = offset; }
  DWORD GetModifiedFlags() const { return modifiedFlags_; }
  void SetModified(DWORD flags) { modifiedFlags_ |= flags; }
  void ClearModified() { modifiedFlags_ = 0; }
  DWORD GetAuditAction() const { return auditAction_; }
  const CString& GetAuditTimeStamp() const { return auditTimeStamp_; }
  const CString& GetAuditSource() const { return auditSource_; }
  const CString& GetAuditVersion() const { return auditVersion_; }
  void SetAudit(DWORD action, const CString& timeStamp, const CString& source, const CString& version);
  // Every fix gone, with the last fix's time and the engine noise kept beside the fixes, so
  // that a flight restarted by its recorder's file begins afresh.
  void RemoveAllFixes();
  int GetTrackColourIndex() const { return trackColourIndex_; }
  void SetTrackColourIndex(int index) { trackColourIndex_ = index; }

  FTask* GetTask() const { return task_.get(); }
  // The analyses held beside the flight, and their parts (null without them).
  FFlightAnalysesSlot* GetAnalyses() const { return analyses_.get(); }
  FFlightSummary* GetSummary() const { return analyses_ ? analyses_->GetSummary() : nullptr; }
  FPerformanceList* GetPerformanceList() const { return analyses_ ? analyses_->GetPerformanceList() : nullptr; }
  FThermalAnalysesList* GetThermalAnalysesList() const {
    return analyses_ ? analyses_->GetThermalAnalysesList() : nullptr;
  }
  FTrackSelection* GetTrackSelection() const { return trackSelection_.get(); }
  // See FlightHandle (flight_handle.h).
  FFlightHandle GetHandle() const { return holding_.GetHandle(); }
  FTrackAnalysis* GetTrackAnalysis() const { return analyses_ ? analyses_->GetTrackAnalysis() : nullptr; }
  void SetTrackAnalysis(std::unique_ptr<FTrackAnalysis>&& analysis) {
    if (analyses_) analyses_->SetTrackAnalysis(std::move(analysis));
  }
  FEngineNoise* GetEngineNoise() const { return analyses_ ? analyses_->GetEngineNoise() : nullptr; }

 private:
  // AppendFix of any fix: the time checks, the midnight passed and the datum converted.
  [[gnu::noinline]] LONG AppendFixInGeneral(FFlightFix& fix, int noise, BOOL& stored);
  // The fix's record written into the block's last slot, just taken, and the block's bounds.
  void WriteFix(FFlightBlock& block, const FFlightFix& fix);
  // The noise beside the fix, its list made with the first.
  [[gnu::noinline]] void AppendEngineNoise(int noise);
  // The whole records of the block the chain broke at, when the file was cut short inside it;
  // where the damage starts.
  LONG KeepRecordsOfCutBlock(FFlightFile* file);
  // The fixes before the first record written as zeros (and the one before it when its time was
  // zeroed too) kept; the position of the block the zeros start in, -1 without one.
  LONG DropZeroFilledFixes();
  void KeepFirstFixes(LONG count);
  int AuditLength(FBuffer* buffer, const FFieldList* format, int depth);
  // Writes (an FFieldWriter) or reads (an FFieldReader) the audit fields.
  template <class Io>
  int WalkAudit(const Io& io, const FFieldList* format, int depth);

  WORD gpsDatum_;
  WORD projectionId_ = 1;
  FDate date_;
  DWORD flightFlags_ = 0;
  LONG timeShift_ = 0;
  double altitudeOffset_ = 0;
  FGeoRect geoBounds_;
  FGridRect gridBounds_;
  DWORD auditAction_ = 0;
  CString auditTimeStamp_;
  CString auditSource_;
  CString auditVersion_;
  // The last fix's stored time as its day and time of day, so that a fix in order needs no
  // division of it (and no copy of its time's texts).
  LONG lastFixDay_ = 0;
  LONG lastFixTimeOfDay_ = 0;
  bool lastFixTimeDefined_ = false;
  DWORD modifiedFlags_ = 0;
  bool damaged_ = false;
  CString headerText_;
  int trackColourIndex_ = -1;
  // Armed by the owning flight list (FFlightList), which invalidates it when the flight leaves;
  // invalidated first thing when the flight is deleted.
  FHandleAnchor<CFlight> holding_;
  friend class FFlightList;
  // Deleted in this order.
  std::unique_ptr<FTask> task_;
  std::unique_ptr<FFlightAnalysesSlot> analyses_;
  std::unique_ptr<FTrackSelection> trackSelection_;
};
