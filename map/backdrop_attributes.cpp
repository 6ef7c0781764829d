// The attribute blocks of backdrop entities: a chain, newest first, of blocks holding a record
// type and, for type 5, the entity's fields in the order of the file's own record format.
#include <algorithm>
#include <functional>
#include <utility>

#include "drawing/read_ahead.h"
#include "foundation/binary_file.h"
#include "foundation/block_buffer.h"
#include "foundation/reporting.h"
#include "geo/scale.h"
#include "map/backdrop.h"
#include "map/backdrop_entity.h"
#include "map/block_chain_walk.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"

namespace {

constexpr int kMaxRecordNesting = 8;
constexpr int kAttributeBufferLength = 0x7FFF;
// The old coding of the coast: relief (20) with first legacy value 2.
constexpr LONG kOldCoastKey = 20;
constexpr LONG kOldCoastValue = 2;
constexpr LONG kCoastKey = 0x65003C;

// These numbers stand in the formats of stored files, so changing one would misread them. The
// current format uses 3 to 6, 101 and 103; 102 and 104 to 106 are matched only in the legacy
// reading.
enum FieldNumber : LONG {
  kFieldName = 3,
  kFieldScale = 4,
  kFieldText = 5,
  kFieldState = 6,
  kFieldSublayer = 101,
  kFieldSecondLegacy = 102,
  kFieldModifier = 103,
  kFieldScaleNumber = 104,
  kFieldFirstLegacy = 105,
  kFieldScalePair = 106,
};

// The field's kind, for a read that checks it; a number stored untyped is read as it is.
int IntKind(int kind) { return kind == kKindNone ? kKindNone : kKindInt; }

// Walks an attribute chain, handing each block of record type 5 to read (its position behind
// the type); the sites name an unusable link and an unreadable type.
int ReadAttributeBlocks(FReadAhead& bytes, const FBlockHeader32& link, const char* linkSite, const char* typeSite,
                        const std::function<BOOL(FBuffer&)>& read) {
  FBinaryFile* file = bytes.GetFile();
  FBlockChainWalk walk(bytes, link);
  for (;;) {
    FBuffer buffer(0, file);
    switch (walk.Next(buffer)) {
      case FBlockChainWalk::kEnd: return 1;
      case FBlockChainWalk::kReadFailed: return 0;
      case FBlockChainWalk::kBadLink:
        ReportCorrupt(linkSite, walk.GetLink().Describe(), file);
        return 0;
      case FBlockChainWalk::kLoaded: break;
    }
    LONG type = 0;
    if (!buffer.ReadInt(type)) {
      ReportCorrupt(typeSite, buffer.Describe(), file);
      return 0;
    }
    // Blocks of other record types are passed over without an error. A FALSE from read ends the
    // walk, with the fields already taken from earlier blocks left in the entity.
    if (type == FBackdropEntity::kAttributeRecordType && !read(buffer)) return 0;
  }
}

}  // namespace

int FBackdropEntity::ReloadAttributes(FBinaryFile* file, const FBlockHeader32& link) {
  FReadAhead bytes(file);
  return ReloadAttributesFrom(bytes, link);
}

// Gives 1 when the chain was read to its end and 0 otherwise. The layout follows the formats the
// backdrop holds now: the current one wins, the legacy one is used only when the current is
// missing, and with neither the read fails.
int FBackdropEntity::ReloadAttributesFrom(FReadAhead& bytes, const FBlockHeader32& link) {
  FBackdrop* backdrop = GetBackdrop();
  if (!backdrop) return 0;
  const FFieldList* format = backdrop->GetFormats().Find(FBackdrop::kEntityFormat);
  if (!format) {
    if (backdrop->GetFormats().Find(FBackdrop::kLegacyFormat)) return ReloadLegacyAttributes(bytes, link);
    ReportLogic("BkdpEnt:RLoadAtts:E001", GetName());
    return 0;
  }
  return ReadAttributeBlocks(bytes, link, "BkdpEnt:RLoadAtts:E002", "BkdpEnt:RLoadAtts:E003",
                             [&](FBuffer& buffer) { return ExtractFrom(&buffer, format); });
}

BOOL FBackdropEntity::ExtractFrom(FBuffer* buffer, const FFieldList* format) {
  if (!format || !buffer) {
    ReportLogic("BkdpEnt:ExtctFrm:E001", GetName());
    return FALSE;
  }
  return ExtractNested(buffer, format, 0);
}

// Sets each field on the entity as it is read, so a failure midway leaves the earlier ones
// changed. Nested records fill the same entity: a name field inside a structure sets this entity's
// name.
BOOL FBackdropEntity::ExtractNested(FBuffer* buffer, const FFieldList* format, int depth) {
  FBackdrop* backdrop = GetBackdrop();
  FFieldCursor cursor(format);
  // The field's name is only for a report: looking it up for every field read was a good share
  // of loading a chart.
  const auto field = [&cursor] { return cursor.GetDisplayName(); };
  while (cursor.Next()) {
    const int kind = cursor.GetCurrentKind();
    LONG value = 0;
    switch (cursor.GetCurrentId()) {
      case kFieldName: {
        CString name;
        if (!buffer->ReadString(name, kind)) return ReportLogic("BkdpEnt:ExtctFrm:E002", field()), FALSE;
        SetName(name);
        break;
      }
      case kFieldScale: {
        FULarge pair;
        if (kind != kKindLarge || !pair.ExtractFrom(buffer, kind)) return ReportLogic("BkdpEnt:ExtctFrm:E003", field()), FALSE;
        scale_ = FScale(pair);
        break;
      }
      case kFieldText: {
        // Read into a list of its own and moved over only on success, so a failed read leaves the
        // present text alone.
        FStringList lines;
        if (!lines.ExtractFrom(buffer, kind)) return FALSE;
        textLines_ = std::move(lines);
        break;
      }
      case kFieldState:
        if ((kind != kKindInt && kind != kKindNone) || !buffer->ReadInt(value, kind))
          return ReportLogic("BkdpEnt:ExtctFrm:E004", field()), FALSE;
        SetFlags(static_cast<DWORD>(value));
        break;
      case kFieldSublayer:
        if (!buffer->ReadInt(sublayerKey_, IntKind(kind))) return ReportLogic("BkdpEnt:ExtctFrm:E005", field()), FALSE;
        break;
      case kFieldModifier:
        if (!buffer->ReadInt(modifierKey_, IntKind(kind))) return ReportLogic("BkdpEnt:ExtctFrm:E006", field()), FALSE;
        break;
      default:
        if (kind == kKindStructure) {
          // A nested record's outcome does not stop this one; a cycle of formats does.
          const FFieldList* nested = backdrop ? backdrop->GetFormats().Find(cursor.GetCurrentDetail()) : nullptr;
          // The outermost record is depth 0. At depth 7 the sum is 8 and a further structure is
          // refused; without the limit, a format that names itself could recurse until the stack
          // ran out.
          if (depth + 1 >= kMaxRecordNesting) return ReportCorruptIn(buffer, "BkdpEnt:ExtctFrm:E007", field()), FALSE;
          if (nested) ExtractNested(buffer, nested, depth + 1);
        } else if (!buffer->Skip(kind)) {
          ReportCorruptIn(buffer, "BkdpEnt:ExtctFrm:E007", field());
          return FALSE;
        }
    }
  }
  return TRUE;
}

BOOL FBackdropEntity::AssignTo(FBuffer* buffer, const FFieldList* format) const {
  if (!format || !buffer) {
    ReportLogic("BkdpEnt:AsgnTo:E001", GetName());
    return FALSE;
  }
  return AssignNested(buffer, format, 0);
}

// Writes the fields in the format's order, so that ExtractNested can read them back by the same
// format. It is stricter than reading: a nested format that is missing or too deep fails the whole
// write.
BOOL FBackdropEntity::AssignNested(FBuffer* buffer, const FFieldList* format, int depth) const {
  FBackdrop* backdrop = GetBackdrop();
  FFieldCursor cursor(format);
  while (cursor.Next()) {
    const int kind = cursor.GetCurrentKind();
    // The display name only for a failure's report: every entity written walks these fields.
    const auto fail = [&cursor](const char* site) { return ReportLogic(site, cursor.GetDisplayName()), FALSE; };
    switch (cursor.GetCurrentId()) {
      case kFieldName:
        if (!buffer->WriteString(GetName(), kind)) return fail("BkdpEnt:AsgnTo:E004");
        break;
      case kFieldScale:
        if (kind != kKindLarge || !scale_.AssignTo(buffer, kind)) return fail("BkdpEnt:AsgnTo:E005");
        break;
      case kFieldText:
        if (!textLines_.AssignTo(buffer, kind)) return FALSE;
        break;
      case kFieldState:
        if (!buffer->WriteInt(static_cast<LONG>(GetFlags()), IntKind(kind))) return fail("BkdpEnt:AsgnTo:E006");
        break;
      case kFieldSublayer:
        if (!buffer->WriteInt(sublayerKey_, IntKind(kind))) return fail("BkdpEnt:AsgnTo:E007");
        break;
      case kFieldModifier:
        if (!buffer->WriteInt(modifierKey_, IntKind(kind))) return fail("BkdpEnt:AsgnTo:E008");
        break;
      default:
        // A field number not known here is still given its place, empty and of its kind, so that a
        // reader can skip it and find the next field.
        if (kind == kKindStructure) {
          const FFieldList* nested = backdrop ? backdrop->GetFormats().Find(cursor.GetCurrentDetail()) : nullptr;
          if (!nested || depth + 1 >= kMaxRecordNesting || !AssignNested(buffer, nested, depth + 1)) return FALSE;
        } else if (!buffer->IncludeEmpty(kind)) {
          return FALSE;
        }
    }
  }
  return TRUE;
}

int FBackdropEntity::ReloadLegacyAttributes(FReadAhead& bytes, const FBlockHeader32& link) {
  FBinaryFile* file = bytes.GetFile();
  FBackdrop* backdrop = GetBackdrop();
  const FFieldList* format = backdrop ? backdrop->GetFormats().Find(FBackdrop::kLegacyFormat) : nullptr;
  if (!format) {
    if (backdrop) ReportLogic("BkdpEnt:RLoadLgcyAtts:E001", GetName());
    return 0;
  }
  if (!ReadAttributeBlocks(bytes, link, "BkdpEnt:RLoadLgcyAtts:E002", "BkdpEnt:RLoadLgcyAtts:E003",
                           [&](FBuffer& buffer) { return ReadLegacyFields(&buffer, format, file); }))
    return 0;
  // Done after the whole chain is read, because the key and the value are separate fields that may
  // come in either order. A chart polygon sublayer with key 20 and first value 2 gets kCoastKey,
  // with the second value and the modifier set to 0; key 20 with first value 1 stays as it is.
  if (GetEntityKind() == backdrop_kinds::kChartPolySublayer && sublayerKey_ == kOldCoastKey &&
      legacyValues_[0] == kOldCoastValue) {
    sublayerKey_ = kCoastKey;
    legacyValues_[1] = 0;
    modifierKey_ = 0;
  }
  return 1;
}

// Known fields are read as the kind this code expects; the kind in the format counts only for the
// fields skipped. Nested structures are not entered. A failure leaves the fields before it set.
BOOL FBackdropEntity::ReadLegacyFields(FBuffer* buffer, const FFieldList* format, FBinaryFile* file) {
  FFieldCursor cursor(format);
  while (cursor.Next()) {
    const CString field = cursor.GetDisplayName();
    LONG value = 0;
    auto readInt = [&](LONG& target, const char* site) {
      if (buffer->ReadInt(target)) return TRUE;
      ReportLogic(site, field);
      return FALSE;
    };
    switch (cursor.GetCurrentId()) {
      case kFieldName: {
        CString name;
        if (!buffer->ReadString(name)) return ReportLogic("BkdpEnt:RLoadLgcyAtts:E004", field), FALSE;
        SetName(name);
        break;
      }
      // Number 4 is the state here, where the current format has the scale, hence the bare number
      // and not kFieldScale. The legacy scale comes as 104 or 106.
      case 4:
        if (!readInt(value, "BkdpEnt:RLoadLgcyAtts:E005")) return FALSE;
        SetFlags(static_cast<DWORD>(value));
        break;
      case kFieldText: {
        FStringList lines;
        if (!lines.ExtractFrom(buffer, kKindStringList)) return FALSE;
        textLines_ = std::move(lines);
        break;
      }
      case kFieldSublayer:
        if (!readInt(sublayerKey_, "BkdpEnt:RLoadLgcyAtts:E006")) return FALSE;
        break;
      case kFieldFirstLegacy:
        if (!readInt(legacyValues_[0], "BkdpEnt:RLoadLgcyAtts:E007")) return FALSE;
        break;
      case kFieldSecondLegacy:
        if (!readInt(legacyValues_[1], "BkdpEnt:RLoadLgcyAtts:E008")) return FALSE;
        break;
      case kFieldModifier:
        if (!readInt(modifierKey_, "BkdpEnt:RLoadLgcyAtts:E009")) return FALSE;
        break;
      case kFieldScaleNumber:
        if (!readInt(value, "BkdpEnt:RLoadLgcyAtts:E010")) return FALSE;
        // One number is stored, and the second part of the scale is taken as 1: 50000 becomes
        // FScale(50000, 1). If a format has both 104 and 106, the later field wins.
        scale_ = FScale(static_cast<DWORD>(value), 1);
        break;
      case kFieldScalePair: {
        FULarge pair;
        if (!pair.ExtractFrom(buffer, kKindLarge)) return ReportLogic("BkdpEnt:RLoadLgcyAtts:E011", field), FALSE;
        scale_ = FScale(pair);
        break;
      }
      default:
        // Fields this reading does not know are passed over by their kind, so that the fields
        // after them are read from their own bytes.
        if (!buffer->Skip(cursor.GetCurrentKind())) {
          ReportCorrupt("BkdpEnt:RLoadLgcyAtts:E012", field, file);
          return FALSE;
        }
    }
  }
  return TRUE;
}

// An upper bound, not the exact length. It must take the same branches as AssignNested, or a
// buffer could come out too short. With the fields of NewEntityFormat it is the stored name, the
// text lines, and 4 * 16 = 64 for scale, state, sublayer and modifier.
int FBackdropEntity::AssignedLengthBound(const FFieldList* format, int depth) const {
  // Any other field is a number, a scale or an empty field: none longer than this.
  constexpr int kOtherField = 16;
  FBackdrop* backdrop = GetBackdrop();
  int length = 0;
  FFieldCursor cursor(format);
  while (cursor.Next()) {
    const LONG id = cursor.GetCurrentId();
    if (id == kFieldName) {
      length += FBuffer::GetStringLength(GetName());
    } else if (id == kFieldText) {
      length += textLines_.GetBufferLength();
    } else if (cursor.GetCurrentKind() == kKindStructure && id != kFieldScale && id != kFieldState && id != kFieldSublayer &&
               id != kFieldModifier) {
      // A nested format that is missing or too deep adds nothing to the length, as AssignNested
      // fails on it anyway.
      const FFieldList* nested = backdrop ? backdrop->GetFormats().Find(cursor.GetCurrentDetail()) : nullptr;
      if (nested && depth + 1 < kMaxRecordNesting) length += AssignedLengthBound(nested, depth + 1);
    } else {
      length += kOtherField;
    }
  }
  return length;
}

// Puts a new block in front of the chain whose link stands at linkPosition. The link found there
// goes into the new block, and the position is overwritten only after the block has been written,
// so a failure before that leaves the old chain in place.
int FBackdropEntity::WriteAttributes(FBinaryFile* file, LONG linkPosition) {
  FBlockHeader32 older;
  FBuffer buffer(0, file);
  if (!older.ReadAt(file, linkPosition) || FillAttributeBlock(buffer, older) != 1 || !buffer.WriteToFile(file, TRUE, TRUE))
    return 0;
  FBlockHeader32 link;
  link.SetFromBuffer(buffer);
  return link.WriteAt(file, linkPosition);
}

// Only fills the buffer; writing it and storing the link are left to the caller. The current
// format must be in the backdrop: one that holds only the legacy format is refused with a report.
int FBackdropEntity::FillAttributeBlock(FBuffer& buffer, const FBlockHeader32& older) {
  FBackdrop* backdrop = GetBackdrop();
  if (!backdrop) return 0;
  const FFieldList* format = backdrop->GetFormats().Find(FBackdrop::kEntityFormat);
  if (!format) {
    ReportLogic("BkdpEnt:WriAtts:E001", GetName());
    return 0;
  }
  // The block's head and record type, then the fields. A chart's backdrop writes thousands of
  // blocks: each buffer is the size its entity needs, up to the longest block, not the longest.
  constexpr int kHeadAndType = 64;
  // A bound of 136 gives 200 bytes; one of 40000 is cut to 32767.
  const int length = std::min(kAttributeBufferLength, kHeadAndType + AssignedLengthBound(format, 0));
  if (!buffer.Allocate(length)) {
    ReportMemory("BkdpEnt:WriAtts:E002", StrTraceInt(length));
    return 0;
  }
  // The order is the one the reading follows: the link to the older block, the record type, then
  // the fields.
  if (!older.WriteToBuffer(buffer, FALSE)) return 0;
  if (!buffer.WriteInt(kAttributeRecordType)) {
    ReportLogic("BkdpEnt:WriAtts:E003", buffer.Describe());
    return 0;
  }
  return AssignTo(&buffer, format) ? 1 : 0;
}
