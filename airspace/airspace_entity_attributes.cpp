// The attribute block of an airspace entity: the link the record held before it, the version 2,
// then the values of the record format "entity attributes" in the format's field order. Blocks
// chain newest first; a block of another version is passed over.
#include <new>

#include "airspace/airspace.h"
#include "airspace/airspace_entity.h"
#include "foundation/binary_file.h"
#include "foundation/block_buffer.h"
#include "foundation/record_format.h"
#include "foundation/reporting.h"
#include "foundation/value_kinds.h"
#include "map/block_chain_walk.h"
#include "messages/trace_format.h"
#include "storage/field_io.h"

namespace {

// These ids are what the cursor's GetCurrentId answers, and WalkFields switches on them. They
// belong to the stored formats: under a changed number, a field already written would land in
// another case, or in the default one that passes it over.
enum FieldNumber : LONG {
  kFieldState = 3,
  kFieldId = 4,
  kFieldTitle = 5,
  kFieldLabel = 6,
  kFieldNotes = 7,
  kFieldType = 8,
  kFieldClass = 9,
  kFieldBase = 10,
  kFieldTop = 11,
};

// Room for the link, the version and the fixed-width fields, however the format orders them.
constexpr int kFixedRoom = 64;

}  // namespace

// An entity that belongs to no airspace has no format to ask for and answers 0 without a report,
// while an airspace that lacks the format is reported.
int FAirspaceEntity::WriteAttributes(FBinaryFile* file, LONG linkPosition) {
  FAirspace* airspace = GetAirspace();
  if (!airspace) return 0;
  const FFieldList* format = airspace->FindFormat(FAirspace::kAttributesFormat, FALSE);
  if (!format) {
    ReportLogic("AirEnt:WriAtts:E001", GetName());
    return 0;
  }
  // Sized from the data, so long notes (a NOTAM's text) never make the block fail.
  const int length = kFixedRoom + FBuffer::GetStringLength(GetName()) + FBuffer::GetStringLength(GetTitle()) +
                     FBuffer::GetStringLength(label_) + textLines_.GetBufferLength();
  FBuffer buffer(length, file);
  if (!buffer.GetData()) {
    ReportMemory("AirEnt:WriAtts:E002", StrTraceInt(length));
    return 0;
  }
  // The link now at the position goes to the head of the new block. Without that copy the earlier
  // block could no longer be reached once the position is overwritten at the end.
  FBlockHeader32 older;
  if (!older.ReadAt(file, linkPosition) || !older.WriteToBuffer(buffer, FALSE)) return 0;
  if (!buffer.WriteInt(kAttributeVersion)) {
    ReportLogic("AirEnt:WriAtts:E003", buffer.Describe());
    return 0;
  }
  if (!WalkFields(*this, FFieldWriter(&buffer), format, airspace) || !buffer.WriteToFile(file, TRUE, TRUE)) return 0;
  // The link is replaced only after the block itself is in the file, so a failure in an earlier
  // step leaves the record pointing at its former chain.
  FBlockHeader32 link;
  link.SetFromBuffer(buffer);
  return link.WriteAt(file, linkPosition);
}

// One walk serves both directions, so writing and reading cannot differ in field order or kinds.
// Self is const when writing, which is why every assignment to the entity stands under
// Io::kReading.
template <class Self, class Io>
BOOL FAirspaceEntity::WalkFields(Self& self, const Io& io, const FFieldList* format, const FAirspace* airspace) {
  FBuffer& buffer = *io.Buffer();
  FFieldCursor cursor(format);
  while (cursor.Next()) {
    const int kind = cursor.GetCurrentKind();
    const CString field = cursor.GetDisplayName();
    // Lets a case report and leave in one statement; the two sites keep a failed writing apart
    // from a failed reading in the log.
    auto failed = [&](const char* writing, const char* reading) {
      ReportLogic(io.Site(writing, reading), field);
      return FALSE;
    };
    LONG value = 0;
    CString text;
    switch (cursor.GetCurrentId()) {
      case kFieldState:
        // The value is loaded in both directions: writing stores it, reading replaces it and then
        // sets the flags from it.
        value = static_cast<LONG>(self.GetFlags());
        if (!io.Int(value, kind)) return failed("AirEnt:WriAtts:E006", "AirEnt:RLoadAtts:E006");
        if constexpr (Io::kReading) self.SetFlags(static_cast<DWORD>(value));
        break;
      case kFieldId:
        text = self.GetName();
        if (!io.String(text, kind)) return failed("AirEnt:WriAtts:E004", "AirEnt:RLoadAtts:E004");
        if constexpr (Io::kReading) self.SetName(text);
        break;
      case kFieldTitle:
        text = self.GetTitle();
        if (!io.String(text, kind)) return failed("AirEnt:WriAtts:E005", "AirEnt:RLoadAtts:E005");
        if constexpr (Io::kReading) self.SetTitle(text);
        break;
      case kFieldLabel:
        if (!io.String(self.label_, kind)) return failed("AirEnt:WriAtts:E009", "AirEnt:RLoadAtts:E009");
        break;
      case kFieldNotes:
        // Reading goes through a list of its own, so the entity's notes stay as they were when the
        // extraction fails.
        if constexpr (Io::kReading) {
          FStringList notes;
          if (!notes.ExtractFrom(&buffer, kind)) return FALSE;
          self.textLines_ = notes;
        } else if (!self.textLines_.AssignTo(&buffer, kind)) {
          return FALSE;
        }
        break;
      case kFieldType:
        // Writing asks the virtual GetType, so a kind that overrides it stores its own answer;
        // reading sets the field directly.
        value = static_cast<LONG>(self.GetType());
        if (!io.Int(value, kind)) return failed("AirEnt:WriAtts:E007", "AirEnt:RLoadAtts:E007");
        if constexpr (Io::kReading) self.type_ = static_cast<DWORD>(value);
        break;
      case kFieldClass:
        if (!io.Int(self.class_, kind)) return failed("AirEnt:WriAtts:E008", "AirEnt:RLoadAtts:E008");
        break;
      case kFieldBase:
      case kFieldTop: {
        // The entity's own levels are stored, not the effective ones, so a child that inherits a
        // level is written with an empty one and still inherits after reading.
        auto& level = cursor.GetCurrentId() == kFieldBase ? self.base_ : self.top_;
        if constexpr (Io::kReading) {
          if (!level.Extract(&buffer, FAirspace::kLevelFormat, airspace)) return FALSE;
        } else if (!level.Assign(&buffer, FAirspace::kLevelFormat, airspace)) {
          return FALSE;
        }
        break;
      }
      default:
        // A field this reading does not know is passed over by its kind; the writing stores
        // only the fields it knows.
        if constexpr (Io::kReading) {
          // Such a field has to be consumed from the buffer, or the fields behind it would be read
          // from the wrong place. A structure field is stepped over without reading anything.
          if (kind != kKindStructure && !io.Other(kind)) {
            ReportCorruptIn(&buffer, "AirEnt:RLoadAtts:E010", field);
            return FALSE;
          }
        }
    }
  }
  return TRUE;
}

int FAirspaceEntity::ReloadAttributes(FBinaryFile* file, const FBlockHeader32& link) {
  // A record without attributes reads whatever the airspace stores.
  if (link.PointsNowhere()) {
    top_.ResolveAboveSurface(base_);
    return 1;
  }
  FAirspace* airspace = GetAirspace();
  if (!airspace) return 0;
  const FFieldList* format = airspace->FindFormat(FAirspace::kAttributesFormat, TRUE);
  if (!format) {
    ReportLogic("AirEnt:RLoadAtts:E001", GetName());
    return 0;
  }
  FBlockChainWalk walk(file, link);
  for (;;) {
    FBuffer buffer(0, file);
    // After a good step the buffer stands behind the block's link, so the version is the next
    // value to read.
    const FBlockChainWalk::Step step = walk.Next(buffer);
    if (step == FBlockChainWalk::kEnd) break;
    if (step == FBlockChainWalk::kReadFailed) return 0;
    if (step == FBlockChainWalk::kBadLink) {
      ReportCorrupt("AirEnt:RLoadAtts:E002", walk.GetLink().Describe(), file);
      return 0;
    }
    LONG version = 0;
    if (!buffer.ReadInt(version)) {
      ReportCorrupt("AirEnt:RLoadAtts:E003", buffer.Describe(), file);
      return 0;
    }
    if (version == kAttributeVersion && !WalkFields(*this, FFieldReader(&buffer), format, airspace)) return 0;
  }
  // This waits for the end of the walk because the top may depend on the base, and the format
  // decides which of them comes first. A top of 1500 above a surface base of 450 becomes 1950.
  top_.ResolveAboveSurface(base_);
  return 1;
}
