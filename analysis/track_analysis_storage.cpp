// FTrackAnalysis in the flight file: the analysis block (parameters and the "Analysis" array),
// the pass-2 wind estimates, the smooth tour and the interpolated track, each block written
// field by field under the record format of its name that the file carries.
#include <array>
#include <cmath>
#include <cstring>
#include <functional>

#include "analysis/decimal_list.h"
#include "analysis/grid_polyline_list.h"
#include "analysis/track_analysis.h"
#include "analysis/track_row_walk.h"
#include "analysis/wind_estimate.h"
#include "flight/fix_cursor.h"
#include "flight/flight_facts.h"
#include "foundation/binary_file.h"
#include "foundation/block_buffer.h"
#include "foundation/block_descriptor.h"
#include "foundation/dword_option.h"
#include "foundation/integer_list.h"
#include "foundation/record_format.h"
#include "foundation/reporting.h"
#include "foundation/ularge.h"
#include "messages/run_log.h"
#include "messages/trace_format.h"

namespace {

// A kind picks the chain a block hangs on. The tour and the interpolations share chain 3, the
// analysis and the wind estimates chain 4, so within a chain only the descriptor tells two blocks
// apart.
constexpr int kTourKind = 3;
constexpr int kAnalysisKind = 4;
// These numbers go into the file with each block and are searched for on loading. Changing one
// leaves the blocks of existing files unfound.
constexpr LONG kAnalysisDescriptor = 240;
constexpr LONG kEstimateDescriptor = 241;
constexpr LONG kInterpolationDescriptor = 250;
constexpr LONG kTourDescriptor = 251;
// Each name serves twice: as part of the block's descriptor and as the key under which FindFormat
// looks up its record format. Writer and reader must therefore share the same constant.
constexpr char kAnalysisName[] = "track analysis block";
constexpr char kEstimateName[] = "wind estimate";
constexpr char kTourName[] = "smooth tour block";
constexpr char kInterpolationName[] = "track interpolation block";

// Fields are matched by these ids and not by their position in the format. The ids 5, 6 and 7 must
// stay consecutive, because LoadAnalysis turns them into array indexes by subtracting
// kFieldPass1Spread.
constexpr LONG kFieldRange = 3;
constexpr LONG kFieldPeriod = 4;
constexpr LONG kFieldPass1Spread = 5;
constexpr LONG kFieldPass2Spread = 6;
constexpr LONG kFieldZeroFactor = 7;
constexpr LONG kFieldArray = 8;
// Of the tour and interpolation blocks.
constexpr LONG kFieldPoints = 3;
// Holds one whole number per fix: the altitude in the tour block, the number of points of the
// fix's polyline in the interpolation block.
constexpr LONG kFieldList = 4;

// Sites of a block write: missing format, memory, block header, descriptor, store.
struct BlockSites {
  // A null site means that this failure is answered with 0 and no message.
  const char* format;
  const char* memory;
  const char* header;
  const char* descriptor;
  const char* store;
};
// Without a format site, a file that carries no analysis format makes the save fail silently,
// whereas the tour and interpolation blocks report it.
constexpr BlockSites kAnalysisSites{nullptr, "TrkAnlys:SveAnlys:E001", "TrkAnlys:SveAnlys:E002A",
                                    "TrkAnlys:SveAnlys:E002B", "TrkAnlys:SveAnlys:E009"};
constexpr BlockSites kTourSites{"TrkAnlys:SveTour:E001", "TrkAnlys:SveTour:E002", "TrkAnlys:SveTour:E003A",
                                "TrkAnlys:SveTour:E003B", "TrkAnlys:SveTour:E006"};
constexpr BlockSites kInterpolationSites{"TrkAnlys:SveInpltns:E001", "TrkAnlys:SveInpltns:E002",
                                         "TrkAnlys:SveInpltns:E003A", "TrkAnlys:SveInpltns:E003B",
                                         "TrkAnlys:SveInpltns:E006"};
// The estimate list's block answers without messages of its own.
constexpr BlockSites kEstimateSites{nullptr, nullptr, nullptr, nullptr, nullptr};

void ReportAt(const char* site, const CString& detail) {
  if (site) ReportLogic(site, detail);
}

using FieldLength = std::function<int(FBuffer&, const FFieldList&)>;
using FieldWriter = std::function<BOOL(FBuffer&, const FFieldList&)>;

// Writes header, descriptor and fields, then stores the block over the one of the same
// descriptor on the chain (appended when there is none), so a file never holds two.
BOOL WriteFieldBlock(FBinaryFile* file, int kind, const FBlockDescriptor& descriptor, const BlockSites& sites,
                     const FieldLength& length, const FieldWriter& write) {
  if (!file) return 0;
  const FFieldList* format = file->FindFormat(descriptor.GetName());
  if (!format) {
    ReportAt(sites.format, descriptor.GetName());
    return 0;
  }
  // Holds no data. It only gives the length callback a buffer tied to the file, through which
  // nested formats can be found.
  FBuffer sizing(0, file);
  // The length callback must count exactly what the write callback puts in, so both have to walk
  // the same format and treat unknown fields alike.
  const int size = length(sizing, *format) + descriptor.GetItemBufferLength() + FBlockHeader32::kStoredLength;
  FBuffer buffer(size, file);
  if (!buffer.GetData()) {
    if (sites.memory) ReportMemory(sites.memory, StrTraceInt(size));
    return 0;
  }
  // Header, descriptor and fields go in one after the other, so the order of these three steps is
  // the layout of the block.
  if (!FBlockHeader32().WriteToBuffer(buffer, FALSE)) {
    ReportAt(sites.header, buffer.Describe());
    return 0;
  }
  if (!descriptor.AssignItemTo(&buffer)) {
    ReportAt(sites.descriptor, buffer.Describe());
    return 0;
  }
  // No message is given here: a write callback that has a site to name reports the failing field
  // itself.
  if (!write(buffer, *format)) return 0;
  // Up to this point only the buffer has been filled, so a field that fails to write leaves the
  // block already in the file as it was.
  FBlockHeader32 link = file->FindBlockAt(kind, descriptor);
  if (link.GetStoragePosition() == -1 || !buffer.Replace(link)) {
    if (sites.store) ReportCorrupt(sites.store, link.Describe() + " " + file->GetPath(), file);
    return 0;
  }
  return 1;
}

// The block's fields after its header and descriptor, with its format; 0 when absent.
BOOL ReadFieldBlock(FBinaryFile* file, int kind, const FBlockDescriptor& descriptor, FBuffer& buffer) {
  // A block that is absent and one that cannot be loaded both give 0, so callers treat the two
  // alike.
  if (!file) return 0;
  const FBlockHeader32 link = file->FindBlockAt(kind, descriptor);
  return !link.PointsNowhere() && buffer.LoadBlock(link, TRUE);
}

// A block read whole whose content does not fit the analysis: the file stays open, so the
// blocks after it still load.
void ReportDamagedBlock(const char* site, const CString& detail, const FBinaryFile* file) {
  // With no run log there is nowhere to report to, and the damage is passed over; the caller still
  // refuses the block.
  if (FRunLog* application = GetRunLog()) application->ReportCorruptDataAt(site, detail, file->GetPath());
}

// The length of a field this system does not write: an empty value of its kind.
int EmptyLength(const FBuffer& buffer, const FFieldItem* field) { return buffer.GetEmptyFieldLength(field); }

}  // namespace

// Another file than the one the analysis was saved to or read from, or that file made anew,
// holds none of its blocks: they are all written.
int FTrackAnalysis::Save(FBinaryFile* file) {
  if (!file) return 0;
  // Paths are compared without regard to case, as Windows treats them. The analysis block stands
  // for all four in the second test, since it is the first one written.
  if (file->GetPath().CompareNoCase(filePath_) != 0 ||
      file->FindBlockAt(kAnalysisKind, FBlockDescriptor(kAnalysisDescriptor, kAnalysisName)).PointsNowhere())
    flags_ &= ~(kTrackSaved | kTrackLoaded);
  // TRUE asks for either flag: an analysis just saved to this file or just loaded from it has
  // nothing to write.
  if (TestFlags(kTrackSaved | kTrackLoaded, TRUE)) return 1;
  // The analysis block goes first because SaveWindEstimates refuses to run until chain 4 has an
  // anchor. The first failure ends the save with kTrackSaved unset, so the next call writes all
  // four again, replacing those that had already gone in.
  if (!SaveAnalysis(file) || !SaveWindEstimates(file) || !SaveTour(file) || !SaveInterpolations(file)) return 0;
  flags_ |= kTrackSaved;
  filePath_ = file->GetPath();
  return 1;
}

// The size of the fields that SaveAnalysis writes. Only the array's length depends on its content;
// range, period, spreads and factor are counted as empty values, which relies on their kinds
// taking the same room whatever the value.
int FTrackAnalysis::GetBufferLength(FBuffer* buffer, const FFieldList* format) {
  if (!format || !buffer) {
    ReportLogic("TrkAnlys:GetBufLen:E001", StrDescribeFlightRange(range_));
    return 0;
  }
  int length = 0;
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    length += field->GetId() == kFieldArray ? analysis_.GetBufferLength(buffer, buffer->FindFormat(field->GetDetail()))
                                            : EmptyLength(*buffer, field);
  }
  return length;
}

int FTrackAnalysis::SaveAnalysis(FBinaryFile* file) {
  return WriteFieldBlock(
      file, kAnalysisKind, FBlockDescriptor(kAnalysisDescriptor, kAnalysisName), kAnalysisSites,
      [this](FBuffer& buffer, const FFieldList& format) { return GetBufferLength(&buffer, &format); },
      [this](FBuffer& buffer, const FFieldList& format) -> BOOL {
        // The format in the file decides which fields are written and in what order, so a field it
        // does not name is simply left out.
        for (int i = 0; i < format.GetFieldCount(); ++i) {
          const FFieldItem* field = format.GetField(i);
          const int kind = field->GetKind();
          BOOL written = TRUE;
          // Set by each case that can fail. The default case leaves written TRUE, so the null
          // never reaches the report.
          const char* site = nullptr;
          switch (field->GetId()) {
            case kFieldRange:
              // Only the two record numbers are stored, not the flight they belong to;
              // LoadAnalysis takes the flight from its own range.
              written = FULarge(range_.GetLow(), range_.GetHigh()).AssignTo(&buffer, kind);
              site = "TrkAnlys:AsgnTo:E003";
              break;
            case kFieldPeriod:
              written = buffer.WriteDword(static_cast<DWORD>(averagerPeriod_), kind);
              site = "TrkAnlys:AsgnTo:E004";
              break;
            case kFieldPass1Spread:
              written = buffer.WriteDouble(pass1Spread_, kind);
              site = "TrkAnlys:AsgnTo:E005";
              break;
            case kFieldPass2Spread:
              written = buffer.WriteDouble(pass2Spread_, kind);
              site = "TrkAnlys:AsgnTo:E006";
              break;
            case kFieldZeroFactor:
              written = buffer.WriteDouble(zeroWindFactor_, kind);
              site = "TrkAnlys:AsgnTo:E007";
              break;
            case kFieldArray:
              // The rows have a format of their own, named by the field's detail. GetBufferLength
              // looks it up the same way, which keeps size and content in step.
              written = analysis_.AssignTo(&buffer, buffer.FindFormat(field->GetDetail()));
              site = "TrkAnlys:AsgnTo:E008";
              break;
            default:
              // An unknown field still needs its place, or the fields after it would be read from
              // the wrong position. GetBufferLength has counted the same empty value.
              buffer.IncludeEmpty(kind);
          }
          if (!written) {
            ReportLogic(site, field->GetDisplayName() + " " + buffer.Describe());
            return 0;
          }
        }
        return 1;
      });
}

// Needs the chain that SaveAnalysis starts, so it cannot be called first on a new file.
int FTrackAnalysis::SaveWindEstimates(FBinaryFile* file) {
  if (!file || file->GetAnchor(kAnalysisKind) == -1) {
    ReportLogic("TrkAnlys:SveWndEstmts:E001", file ? file->GetPath() : CString());
    return 0;
  }
  return WriteFieldBlock(
      file, kAnalysisKind, FBlockDescriptor(kEstimateDescriptor, kEstimateName), kEstimateSites,
      [this](FBuffer& buffer, const FFieldList& format) {
        // The block is the estimates one after another, each written under the whole format, with
        // no count added here. An empty list gives length 0 and still leaves a block of header and
        // descriptor, which LoadWindEstimates tells apart from a missing one.
        int length = 0;
        for (POSITION pos = pass2Estimates_.GetHeadPosition(); pos;)
          length += FPointerList::ElementAt(pass2Estimates_.GetNext(pos))->GetBufferLength(&buffer, &format);
        return length;
      },
      [this](FBuffer& buffer, const FFieldList& format) -> BOOL {
        for (POSITION pos = pass2Estimates_.GetHeadPosition(); pos;)
          if (!FPointerList::ElementAt(pass2Estimates_.GetNext(pos))->AssignTo(&buffer, &format)) return 0;
        return 1;
      });
}

// Splits the rows into two parallel lists: the altitude at one position belongs to the point at
// the same position. LoadTour relies on this pairing.
int FTrackAnalysis::SaveTour(FBinaryFile* file) {
  FGridPolyline points;
  FIntegerList altitudes;
  for (LONG row = 0; row < tour_.GetRowCount(); ++row) {
    points.AddPoint(tour_.GetGridPoint(row, kTourPoint), FALSE);
    // Rounds to whole numbers, halves away from zero: 123.5 is stored as 124 and -0.5 as -1. The
    // fraction is gone after a load.
    altitudes.AddValue(static_cast<LONG>(std::lround(tour_.GetDecimal(row, kTourAltitude))));
  }
  return SavePointsAndList(file, kTourDescriptor, kTourName, points, altitudes, "TrkAnlys:SveTour:E004",
                           "TrkAnlys:SveTour:E005");
}

// Flattens the polylines into one run of points and a count for each. Two polylines of 3 points
// and 1 point become 4 points with the counts 3 and 1, from which LoadInterpolations parts them
// again.
int FTrackAnalysis::SaveInterpolations(FBinaryFile* file) {
  FGridPolyline points;
  FIntegerList counts;
  interpolations_.Combine(points, counts);
  return SavePointsAndList(file, kInterpolationDescriptor, kInterpolationName, points, counts,
                           "TrkAnlys:SveInpltns:E004", "TrkAnlys:SveInpltns:E005");
}

// Writes both blocks of chain 3, whose formats use the same two field ids; the descriptor id
// selects the error sites. The callbacks capture by reference, which holds because WriteFieldBlock
// runs them before it returns.
int FTrackAnalysis::SavePointsAndList(FBinaryFile* file, LONG descriptorId, const char* name, const FGridPolyline& points,
                                      const FIntegerList& list, const char* pointsSite, const char* listSite) {
  return WriteFieldBlock(
      file, kTourKind, FBlockDescriptor(descriptorId, name),
      descriptorId == kTourDescriptor ? kTourSites : kInterpolationSites,
      [&](FBuffer& buffer, const FFieldList& format) {
        // Has to mirror the write callback below, field for field.
        int length = 0;
        for (int i = 0; i < format.GetFieldCount(); ++i) {
          const FFieldItem* field = format.GetField(i);
          length += field->GetId() == kFieldPoints ? points.GetBufferLength(field->GetKind())
                    : field->GetId() == kFieldList ? list.GetBufferLength(field->GetKind())
                                                   : EmptyLength(buffer, field);
        }
        return length;
      },
      [&](FBuffer& buffer, const FFieldList& format) -> BOOL {
        for (int i = 0; i < format.GetFieldCount(); ++i) {
          const FFieldItem* field = format.GetField(i);
          const int kind = field->GetKind();
          const char* failed = nullptr;
          if (field->GetId() == kFieldPoints) {
            if (!points.AssignTo(&buffer, kind)) failed = pointsSite;
          } else if (field->GetId() == kFieldList) {
            if (!list.AssignTo(&buffer, kind)) failed = listSite;
          } else {
            buffer.IncludeEmpty(kind);
          }
          if (failed) {
            ReportLogic(failed, field->GetDisplayName() + " " + buffer.Describe());
            return 0;
          }
        }
        return 1;
      });
}

int FTrackAnalysis::Load(FBinaryFile* file, FReportSink& reports, FWorkProgress& progress) {
  if (!file) return 0;
  // None of the calls below is passed the sink or the progress, so run_ must hold them before the
  // first block is read.
  const FTrackRunScope scope(run_, FTrackRun{&reports, &progress});
  // Must come first: it replaces range_ with the stored range, and the tour and interpolations are
  // then checked against that range's number of rows. A block that fails does not stop the others;
  // the flags record which ones arrived.
  if (LoadAnalysis(file)) flags_ |= kTrackPass1Done;
  if (LoadWindEstimates(file)) {
    flags_ |= kTrackPass2Done;
    // The report is written only if the profile lists the word, as in "Analysis =
    // track,wind,inter" under REPORTS.
    if (FFlagOption("REPORTS,Analysis,0,wind").IsSet()) ReportWindAnalysis(0, 0, 0, 0);
  }
  if (LoadTour(file)) {
    flags_ |= kTrackTourDone;
    // Uses the averager period that LoadAnalysis has just restored.
    if (FFlagOption("REPORTS,Analysis,0,track").IsSet()) ReportTurnAnalysis(120, averagerPeriod_);
  }
  if (LoadInterpolations(file)) {
    flags_ |= kTrackInterpolated;
    if (FFlagOption("REPORTS,Analysis,0,inter").IsSet()) ReportInterpolations();
  }
  // FALSE asks for all the flags together. After a partial load the blocks that were read stay,
  // but kTrackLoaded is not set by this call and the answer is 0.
  if (!TestFlags(kTrackAnalysisComplete, FALSE)) return 0;
  flags_ |= kTrackLoaded;
  // Remembered so that saving back to the same file finds nothing to do.
  filePath_ = file->GetPath();
  return 1;
}

int FTrackAnalysis::LoadAnalysis(FBinaryFile* file) {
  FBuffer buffer(0, file);
  if (!ReadFieldBlock(file, kAnalysisKind, FBlockDescriptor(kAnalysisDescriptor, kAnalysisName), buffer)) return 0;
  const FFieldList* format = file->FindFormat(kAnalysisName);
  if (!format) return 0;
  // Upper bound for the stored range, whose records count from 1. For a flight of 200 fixes 1 to
  // 200 is accepted, while 0 to 10, 5 to 4 and 1 to 201 are refused.
  const DWORD fixes = static_cast<DWORD>(CountFlightFixes(range_.GetFlight()));
  // Read into copies: a damaged block leaves the analysis as it was.
  FULarge range(range_.GetLow(), range_.GetHigh());
  // The copies start from the current values, so a field that the format does not name keeps what
  // the analysis already had.
  DWORD period = static_cast<DWORD>(averagerPeriod_);
  // Indexed by field id less kFieldPass1Spread: id 5 goes to 0, id 6 to 1 and id 7 to 2. The
  // assignments at the end depend on this order.
  double spreads[3] = {pass1Spread_, pass2Spread_, zeroWindFactor_};
  FStructureArray rows(analysis_.GetDisplayName(), kAnalysisRowSize);
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    const int kind = field->GetKind();
    const LONG id = field->GetId();
    const char* site = nullptr;
    if (id == kFieldRange) {
      // The range must be one of the flight's fixes.
      if (!range.ExtractFrom(&buffer, kind) || range.GetLow() == 0 || range.GetLow() > range.GetHigh() ||
          range.GetHigh() > fixes)
        site = "TrkAnlys:LoadAnlys:E001";
    } else if (id == kFieldPeriod) {
      if (!buffer.ReadDword(period, kind)) site = "TrkAnlys:LoadAnlys:E002";
    } else if (id >= kFieldPass1Spread && id <= kFieldZeroFactor) {
      static const char* const kSites[] = {"TrkAnlys:LoadAnlys:E003", "TrkAnlys:LoadAnlys:E004", "TrkAnlys:LoadAnlys:E005"};
      if (!buffer.ReadDouble(spreads[id - kFieldPass1Spread], kind)) site = kSites[id - kFieldPass1Spread];
    } else if (id == kFieldArray) {
      if (!rows.ExtractFrom(&buffer, buffer.FindFormat(field->GetDetail()))) site = "TrkAnlys:LoadAnlys:E006";
    } else {
      // Steps over a field unknown here, so that the next one is read from its own start.
      buffer.Skip(kind);
    }
    if (site) {
      ReportLogic(site, field->GetDisplayName() + " " + buffer.Describe() + " " + StrDescribeFlightRange(range_));
      return 0;
    }
  }
  // One 20-byte row per fix of the range, or the rows belong to another flight.
  if (rows.GetRowSize() != kAnalysisRowSize || rows.GetRowCount() != static_cast<LONG>(range.GetHigh() - range.GetLow() + 1)) {
    ReportLogic("TrkAnlys:LoadAnlys:E006", rows.GetDisplayName() + " " + StrTraceInt(rows.GetRowCount()) + " " +
                                               buffer.Describe() + " " + StrDescribeFlightRange(range_));
    return 0;
  }
  // The stored numbers are joined to the flight this analysis already had.
  range_ = FFlightRange(range, range_.GetFlight());
  averagerPeriod_ = static_cast<LONG>(period);
  pass1Spread_ = spreads[0];
  pass2Spread_ = spreads[1];
  zeroWindFactor_ = spreads[2];
  if (!analysis_.Allocate(kAnalysisRowSize, rows.GetRowCount(), rows.GetDisplayName())) return 0;
  // The copy fits because Allocate has just been given the row size and row count that rows was
  // checked to have.
  std::memcpy(analysis_.GetBlock(), rows.GetBlock(), static_cast<size_t>(rows.GetSize()));
  return 1;
}

int FTrackAnalysis::LoadWindEstimates(FBinaryFile* file) {
  // An anchor of -1 means the file has no chain of this kind, which is no error: the load goes on
  // without estimates.
  if (!file || file->GetAnchor(kAnalysisKind) == -1) return 0;
  // A chain without the block holds no estimates: the block is missing, not empty.
  if (file->FindBlockAt(kAnalysisKind, FBlockDescriptor(kEstimateDescriptor, kEstimateName)).PointsNowhere()) return 0;
  // The averages are derived from the estimates, so both lists are emptied together and none from
  // an earlier run is left among the new ones.
  pass2Estimates_.RemoveAll();
  pass2Averages_.RemoveAll();
  if (!pass2Estimates_.Reload(file, file->GetAnchor(kAnalysisKind), 0, FBlockDescriptor(kEstimateDescriptor, kEstimateName),
                              kEstimateName))
    return 0;
  // The averages have no block of their own and are rebuilt here; without this step the estimates
  // would be back but no wind average for the fixes.
  SetWindAverages(pass2Estimates_, pass2Averages_);
  return 1;
}

int FTrackAnalysis::LoadTour(FBinaryFile* file) {
  FGridPolyline points;
  FIntegerList altitudes;
  if (!LoadPointsAndList(file, kTourDescriptor, kTourName, points, altitudes,
                         {"TrkAnlys:LoadTour:E001", "TrkAnlys:LoadTour:E002", "TrkAnlys:LoadTour:E003"}))
    return 0;
  // One altitude per point, one point per fix of the range.
  if (altitudes.GetCount() != points.GetCount() || points.GetCount() != RowsOfRange()) {
    ReportDamagedBlock("TrkAnlys:LoadTour:E004", StrTraceInt(points.GetCount()) + " " + StrTraceInt(altitudes.GetCount()), file);
    return 0;
  }
  // Reached only once the counts agree, so a damaged block leaves the present tour alone. The rows
  // must exist before the two columns can be filled.
  if (!tour_.Allocate(kTourRowSize, points.GetCount(), "Tour")) return 0;
  tour_.SetGridPointColumn(kTourPoint, points);
  tour_.SetDecimalColumn(kTourAltitude, FDecimalList(altitudes));
  return 1;
}

int FTrackAnalysis::LoadInterpolations(FBinaryFile* file) {
  FGridPolyline points;
  FIntegerList counts;
  if (!LoadPointsAndList(file, kInterpolationDescriptor, kInterpolationName, points, counts,
                         {"TrkAnlys:LoadInpltns:E001", "TrkAnlys:LoadInpltns:E002", "TrkAnlys:LoadInpltns:E003"}))
    return 0;
  // One polyline per fix of the range, its counts adding up to the points.
  LONG sum = 0;
  // Each count must be at least 1 and no more than the points still left. With 5 points, 3 and 2
  // pass; 3 and 4 fail at the second, as only 2 are left; the loop stops at the first bad count.
  bool sound = counts.GetCount() == RowsOfRange();
  for (POSITION pos = counts.GetHeadPosition(); sound && pos;) {
    const LONG count = FIntegerList::FromElement(FPointerList::ElementAt(counts.GetNext(pos)));
    sound = count >= 1 && count <= points.GetCount() - sum;
    sum += count;
  }
  // The sum catches points left over: counts of 3 and 1 pass one by one but cover only 4 of 5
  // points.
  if (!sound || sum != points.GetCount()) {
    ReportDamagedBlock("TrkAnlys:LoadInpltns:E003", StrTraceInt(points.GetCount()) + " " + StrTraceInt(counts.GetCount()),
                       file);
    return 0;
  }
  // Emptied only after the checks, so that refused data does not cost the analysis the polylines
  // it holds.
  interpolations_.RemoveAll();
  interpolations_.Populate(points, counts);
  return 1;
}

// Reads what SavePointsAndList wrote. The sites stand for a missing format, unreadable points and
// an unreadable list, in that order. After a failure the two lists may be partly filled, so
// callers pass local ones and drop them.
int FTrackAnalysis::LoadPointsAndList(FBinaryFile* file, LONG descriptorId, const char* name, FGridPolyline& points,
                                      FIntegerList& list, const std::array<const char*, 3>& sites) {
  FBuffer buffer(0, file);
  if (!ReadFieldBlock(file, kTourKind, FBlockDescriptor(descriptorId, name), buffer)) return 0;
  const FFieldList* format = file->FindFormat(name);
  // Here the block exists but cannot be interpreted, which is reported as corruption; an absent
  // block has already returned 0 without a message.
  if (!format) {
    ReportCorrupt(sites[0], name, file);
    return 0;
  }
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    const int kind = field->GetKind();
    const char* failed = nullptr;
    if (field->GetId() == kFieldPoints) {
      if (!points.ExtractFrom(&buffer, kind)) failed = sites[1];
    } else if (field->GetId() == kFieldList) {
      if (!list.ExtractFrom(&buffer, kind)) failed = sites[2];
    } else {
      buffer.Skip(kind);
    }
    if (failed) {
      ReportCorrupt(failed, field->GetDisplayName() + " " + buffer.Describe(), file);
      return 0;
    }
  }
  return 1;
}

LONG FTrackAnalysis::RowsOfRange() const {
  // Both ends belong to the range, hence the 1: records 1 to 200 make 200 rows. An empty range is
  // answered before the subtraction.
  return range_.IsEmpty() ? 0 : static_cast<LONG>(range_.GetHigh() - range_.GetLow() + 1);
}
