// FEngineNoise in the flight file: the values block and the summary block, each written field
// by field under the record format of its name that the file carries.
#include <algorithm>

#include "analysis/engine_noise.h"
#include "flight/flight.h"
#include "flight/flight_file.h"
#include "foundation/binary_file.h"
#include "foundation/block_buffer.h"
#include "foundation/block_descriptor.h"
#include "foundation/dword_option.h"
#include "foundation/integer_list.h"
#include "foundation/record_format.h"
#include "foundation/reporting.h"
#include "foundation/ularge_list.h"
#include "messages/trace_format.h"
#include "storage/field_io.h"

namespace {

constexpr int kDataKind = 2;
constexpr int kSummaryKind = 3;
constexpr LONG kDataDescriptor = 231;
constexpr LONG kSummaryDescriptor = 232;
// Each name does two jobs: with its number it makes the descriptor by which the block is found,
// and alone it finds the record format. Both must therefore match what the file carries.
constexpr char kDataName[] = "engine noise data";
constexpr char kSummaryName[] = "engine analysis summary";

constexpr LONG kFieldThreshold = 3;
constexpr LONG kFieldBurns = 12;
constexpr LONG kFieldDuration = 13;
constexpr LONG kFieldNoiseLevels = 103;
constexpr int kLoudestValue = 999;

// Sites of a block write: memory, block header, descriptor, record, store.
constexpr const char* kDataSites[] = {"EngnNse:SveData:E001", "EngnNse:SveData:E002A", "EngnNse:SveData:E002B",
                                      "EngnNse:SveData:E002C", "EngnNse:SveData:E003"};
constexpr const char* kSummarySites[] = {"EngnNse:SveSmry:E001", "EngnNse:SveSmry:E002A", "EngnNse:SveSmry:E002B",
                                         "EngnNse:SveSmry:E002C", "EngnNse:SveSmry:E003"};

// The site codes of the 32-bit fields 3 to 11 and 13, by field number.
const char* WordSite(LONG number, bool assigning) {
  // Both tables are indexed by field number less 3. Field 12, the run list, is no 32-bit field but
  // has its place at index 9 and takes its site from here too.
  static const char* const kAssign[] = {"EngnNse:AsgnTo:E002", "EngnNse:AsgnTo:E003", "EngnNse:AsgnTo:E004",
                                        "EngnNse:AsgnTo:E005", "EngnNse:AsgnTo:E006", "EngnNse:AsgnTo:E007",
                                        "EngnNse:AsgnTo:E008", "EngnNse:AsgnTo:E009", "EngnNse:AsgnTo:E0010",
                                        "EngnNse:AsgnTo:E011", "EngnNse:AsgnTo:E0012"};
  static const char* const kExtract[] = {"EngnNse:ExtFrm:E002", "EngnNse:ExtFrm:E003", "EngnNse:ExtFrm:E004",
                                         "EngnNse:ExtFrm:E005", "EngnNse:ExtFrm:E006", "EngnNse:ExtFrm:E007",
                                         "EngnNse:ExtFrm:E008", "EngnNse:ExtFrm:E009", "EngnNse:ExtFrm:E010",
                                         "EngnNse:ExtFrm:E011", "EngnNse:ExtFrm:E0012"};
  // There is no bounds check, so a caller must pass a field number from 3 to 13.
  return (assigning ? kAssign : kExtract)[number - kFieldThreshold];
}

// Sizing and writing both go through this copy, so the length reserved and the record written come
// from the same list code.
FIntegerList ValueList(const std::vector<int>& values) {
  FIntegerList list;
  for (int value : values) list.AddValue(value);
  return list;
}

bool IsWordField(LONG number) { return number >= kFieldThreshold && number <= kFieldDuration && number != kFieldBurns; }

}  // namespace

int* FEngineNoise::WordMember(LONG number) {
  // The order is that of the field numbers, threshold_ at 3 up to auto_ at 11. The null holds the
  // place of field 12, so that 13 falls on index 10, duration_; a member moved here would be
  // stored under another number.
  int* const words[] = {&threshold_, &sample_,  &persistence_, &median_, &maximum_, &background_,
                        &launch_,    &landing_, &auto_,        nullptr,  &duration_};
  return IsWordField(number) ? words[number - kFieldThreshold] : nullptr;
}

BOOL FEngineNoise::Save(FBinaryFile* file) { return file && SaveData(file) && SaveSummary(file); }

BOOL FEngineNoise::SaveData(FBinaryFile* file) {
  return SaveBlock(file, FBlockDescriptor(kDataDescriptor, kDataName), kDataKind, kDataSites);
}

BOOL FEngineNoise::SaveSummary(FBinaryFile* file) {
  return SaveBlock(file, FBlockDescriptor(kSummaryDescriptor, kSummaryName), kSummaryKind, kSummarySites);
}

// The whole block is put together in memory as a blank header, the descriptor and the record.
// Replace comes last, so a failure before it returns with the stored block not yet replaced.
BOOL FEngineNoise::SaveBlock(FBinaryFile* file, const FBlockDescriptor& descriptor, int kind, const char* const* sites) {
  if (!file) return 0;
  FBlockHeader32 link = file->FindBlockAt(kind, descriptor);
  const FFieldList* format = file->FindFormat(descriptor.GetName());
  // A file without a format of this name fails quietly; the failures further down are reported.
  if (!format) return 0;
  // This empty buffer holds no record; it is there for looking up nested formats and field lengths
  // in the file while measuring.
  FBuffer sizing(0, file);
  // The three parts of the sum are the three parts written below, so a part added there must be
  // added here.
  const int size = GetBufferLength(&sizing, format) + descriptor.GetItemBufferLength() + FBlockHeader32::kStoredLength;
  FBuffer buffer(size, file);
  if (!buffer.GetData()) {
    ReportMemory(sites[0], StrTraceInt(size) + " " + descriptor.GetName());
    return 0;
  }
  if (!FBlockHeader32().WriteToBuffer(buffer, FALSE)) {
    ReportLogic(sites[1], buffer.Describe());
    return 0;
  }
  if (!descriptor.AssignItemTo(&buffer)) {
    ReportLogic(sites[2], buffer.Describe());
    return 0;
  }
  if (!AssignTo(&buffer, format)) {
    ReportLogic(sites[3], buffer.Describe());
    return 0;
  }
  // A position of -1 means there is no stored block to take the place of. Saving replaces a block
  // and does not add one, so this counts as corrupt.
  if (link.GetStoragePosition() == -1 || !buffer.Replace(link)) {
    ReportCorrupt(sites[4], link.Describe() + " " + file->GetPath(), file);
    return 0;
  }
  return 1;
}

BOOL FEngineNoise::Load(FBinaryFile* file, FWorkProgress& progress) {
  if (!file || !LoadData(file) || !LoadSummary(file)) return 0;
  // The report shows the values as well as the statistics, so it waits until both blocks have been
  // read.
  if (FFlagOption("REPORTS,Analysis,0,engine").IsSet()) Report(progress);
  return 1;
}

BOOL FEngineNoise::LoadData(FBinaryFile* file) {
  return LoadBlock(file, FBlockDescriptor(kDataDescriptor, kDataName), kDataKind);
}

BOOL FEngineNoise::LoadSummary(FBinaryFile* file) {
  return LoadBlock(file, FBlockDescriptor(kSummaryDescriptor, kSummaryName), kSummaryKind);
}

BOOL FEngineNoise::LoadBlock(FBinaryFile* file, const FBlockDescriptor& descriptor, int kind) {
  if (!file) return 0;
  const FBlockHeader32 link = file->FindBlockAt(kind, descriptor);
  // A block that is not there gives a quiet false, without a report.
  if (link.PointsNowhere()) return 0;
  FBuffer buffer(0, file);
  if (!buffer.LoadBlock(link, TRUE)) return 0;
  // The format comes from the file, so the file decides which fields are read and in what order.
  const FFieldList* format = file->FindFormat(descriptor.GetName());
  return format && ExtractFrom(&buffer, format);
}

int FEngineNoise::GetBufferLength(FBuffer* buffer, const FFieldList* format, int depth) const {
  // The depth limit ends a format that names itself as a nested structure, which would otherwise
  // recurse without end.
  if (!format || !buffer || depth > kDeepestNesting) {
    ReportLogic("EngnNse:GetBufLen:E001", GetDisplayText());
    return 0;
  }
  int length = 0;
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    if (IsWordField(field->GetId())) {
      length += buffer->GetEmptyFieldLength(field);
    } else if (field->GetId() == kFieldBurns) {
      // Four bytes and then eight for each run, its first and last fix: 3 runs take 28 bytes.
      length += 4 + 8 * static_cast<int>(runs_.size());
    } else if (field->GetId() == kFieldNoiseLevels) {
      length += ValueList(values_).GetBufferLength(field->GetKind());
    } else if (field->GetKind() == kKindStructure) {
      length += GetBufferLength(buffer, buffer->FindFormat(field->GetDetail()), depth + 1);
    } else {
      // Fields with no member here still take up room, because WalkFields passes them to the
      // writer as well.
      length += buffer->GetEmptyFieldLength(field);
    }
  }
  return length;
}

BOOL FEngineNoise::AssignTo(FBuffer* buffer, const FFieldList* format, int depth) const {
  return WalkFields(*this, FFieldWriter(buffer), format, depth);
}

BOOL FEngineNoise::ExtractFrom(FBuffer* buffer, const FFieldList* format, int depth) {
  return WalkFields(*this, FFieldReader(buffer), format, depth);
}

// Io::kReading picks the direction at compile time, so reading and writing cannot differ in field
// order. Reading sets members as it goes, so a failure part way leaves those already read in
// place. GetBufferLength tells the same kinds of field apart and must be changed along with this
// walk.
template <class Self, class Io>
BOOL FEngineNoise::WalkFields(Self& self, const Io& io, const FFieldList* format, int depth) {
  FBuffer* buffer = io.Buffer();
  if (!format || !buffer || depth > kDeepestNesting) {
    ReportLogic(io.Site("EngnNse:AsgnTo:E001", "EngnNse:ExtFrm:E001"), self.GetDisplayText());
    return 0;
  }
  // The highest fix number a stored run may name. It is 0 when writing or without a flight, so
  // each comparison with it tests flight_ first.
  [[maybe_unused]] const DWORD fixes = Io::kReading && self.flight_ ? static_cast<DWORD>(self.flight_->CountRecords()) : 0;
  for (int i = 0; i < format->GetFieldCount(); ++i) {
    const FFieldItem* field = format->GetField(i);
    const LONG number = field->GetId();
    const int kind = field->GetKind();
    const char* site = nullptr;
    if (IsWordField(number)) {
      // When writing, Self is const and WordMember is not, hence the cast; the member is then only
      // read, as the assignment is compiled for reading alone.
      int* word = const_cast<FEngineNoise&>(self).WordMember(number);
      // Passing through a DWORD keeps negative values: -1 is stored as 0xFFFFFFFF and comes back
      // as -1.
      DWORD value = static_cast<DWORD>(*word);
      if (!io.Dword(value, kind)) {
        site = WordSite(number, !Io::kReading);
      } else if constexpr (Io::kReading) {
        *word = static_cast<int>(value);
      }
    } else if (number == kFieldBurns) {
      FULargeList runs;
      if constexpr (Io::kReading) {
        if (!runs.ExtractFrom(buffer, kind)) {
          site = WordSite(number, false);
        } else {
          for (int k = 0; k < runs.GetCount(); ++k) {
            const FULarge* run = runs.GetPairAt(k);
            // A run must name fixes of the flight in order (no bound without a flight).
            if (run->GetLow() == 0 || run->GetLow() > run->GetHigh() || (self.flight_ && run->GetHigh() > fixes)) {
              ReportCorruptIn(buffer, WordSite(number, false), StrTraceInt(k) + " " + buffer->Describe());
              return 0;
            }
            self.runs_.push_back(FIndexRange(run->GetLow(), run->GetHigh()));
          }
        }
      } else {
        // Runs are written as pairs of first and last fix, the form in which the reading branch
        // takes them back.
        for (const FIndexRange& run : self.runs_) runs.AddNew(run.GetLow(), run.GetHigh());
        if (!runs.AssignTo(buffer, kind)) site = WordSite(number, true);
      }
    } else if (number == kFieldNoiseLevels) {
      if constexpr (Io::kReading) {
        FIntegerList values;
        // One value per fix at most: a longer list is damage, never a flight's noise.
        if (!values.ExtractFrom(buffer, kind) || (self.flight_ && static_cast<DWORD>(values.GetCount()) > fixes)) {
          ReportCorruptIn(buffer, "EngnNse:ExtFrm:E013", StrTraceInt(values.GetCount()) + " " + buffer->Describe());
          return 0;
        }
        // One walk down the list: reading it by index walks it again for every fix.
        self.values_.clear();
        self.values_.reserve(static_cast<size_t>(values.GetCount()));
        for (POSITION pos = values.GetHeadPosition(); pos;)
          self.values_.push_back(FIntegerList::FromElement(values.ElementAt(values.GetNext(pos))));
      } else if (!ValueList(self.values_).AssignTo(buffer, kind)) {
        site = "EngnNse:AsgnTo:E013";
      }
    } else if (kind == kKindStructure) {
      // The nested format is looked up by the field's detail, and its fields go to the same
      // members. A format that is not found arrives as null and is reported at the top of the
      // call.
      if (!WalkFields(self, io, buffer->FindFormat(field->GetDetail()), depth + 1)) return 0;
    } else if (!io.Other(kind) && Io::kReading) {
      // Other stands first in the test so that it runs in both directions; its failure counts only
      // when reading.
      site = "EngnNse:ExtFrm:E001";
    }
    // Branches that only set a site meet here for one report; the damaged lists above have
    // reported already and returned.
    if (site) {
      ReportLogic(site, field->GetDisplayName() + " " + buffer->Describe());
      return 0;
    }
  }
  if constexpr (Io::kReading) {
    // Nested structures skip the check, so the values are looked at once, when the whole record
    // has been read.
    return depth > 0 || self.CheckValues(buffer);
  } else {
    return 1;
  }
}

BOOL FEngineNoise::CheckValues(const FBuffer* buffer) const {
  // An empty vector would give end iterators, which must not be read through.
  if (values_.empty()) return 1;
  const auto [least, most] = std::minmax_element(values_.begin(), values_.end());
  if (*least < 0) {
    ReportCorruptIn(buffer, "EngnNse:ExtFrm:014A", StrTraceInt(*least) + " " + GetDisplayText());
    return 0;
  }
  // 999 still passes and 1000 is refused.
  if (*most > kLoudestValue) {
    ReportCorruptIn(buffer, "EngnNse:ExtFrm:014B", StrTraceInt(*most) + " " + GetDisplayText());
    return 0;
  }
  return 1;
}

FStringMap FEngineNoise::GetStatistics() const {
  FStringMap map;
  // Set even at -1, which here stands for the automatic threshold and not for a statistic still to
  // be worked out.
  map.SetIntValue("threshold", threshold_);
  map.SetIntValue("sample", sample_);
  map.SetIntValue("persistence", persistence_);
  const struct {
    const char* key;
    int value;
  } worked[] = {{"median", median_},   {"maximum", maximum_}, {"background", background_}, {"launch", launch_},
                {"landing", landing_}, {"auto", auto_},       {"duration", duration_}};
  for (const auto& statistic : worked)
    if (statistic.value != -1) map.SetIntValue(statistic.key, statistic.value);
  map.SetIntValue("starts", static_cast<LONG>(runs_.size()));
  // With the threshold at -1 and no automatic level yet, this is -1 as well.
  map.SetIntValue("active", GetActiveThreshold());
  return map;
}

CString FEngineNoise::GetDisplayText() const {
  CString text(kDataName);
  if (flight_) text += " - " + flight_->GetFileName();
  return text;
}

FStringMap FEngineNoise::ReadFileSummary(const CString& path) {
  FFlightFile file(nullptr);
  file.TakePath(path);
  FStringMap statistics;
  // Made without a flight, the file knows no type of its own: the flight type is checked here.
  if (file.ReadHeader(FALSE) && file.CheckHeader(kFlightTypeCode)) {
    // Without a flight there is no fix count, so the stored runs are checked for order but not
    // against an upper bound. The options read by the constructor give way to those stored in the
    // summary.
    FEngineNoise noise(nullptr);
    if (noise.LoadSummary(&file)) statistics = noise.GetStatistics();
  }
  // Reached on success and failure alike, so a file that was opened but refused is closed too.
  if (file.IsOpen()) file.Close();
  return statistics;
}
