/*
 * Loads a chart's backdrop from its layer file, writes one out, and picks the entity class for a
 * stored record. A load keeps a fixed order: compare projections, read the record formats, read
 * the tables by those formats, then follow the chain of root entities. The formats stay in the
 * backdrop, and neither the tables nor the entities' attributes can be read before they are there.
 * The tables go into the active map document, not into this object. Writing keeps the same order
 * of formats, tables and entities, with formats built here.
 */
#include "map/backdrop.h"

#include <cstring>
#include <new>
#include <set>

#include "charts/chart.h"
#include "drawing/layer_file.h"
#include "drawing/read_ahead.h"
#include "foundation/block_buffer.h"
#include "foundation/block_descriptor.h"
#include "foundation/definition_set.h"
#include "foundation/digit_picture.h"
#include "foundation/dword_option.h"
#include "foundation/main_window_progress.h"
#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "geo/projection.h"
#include "geo/projection_list.h"
#include "map/backdrop_entity.h"
#include "map/block_chain_walk.h"
#include "map/map_document.h"
#include "map/string_ids.h"
#include "messages/message.h"
#include "messages/private_messages.h"
#include "messages/storage_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"

using namespace backdrop_kinds;

namespace {

// Formats that name one another nest no deeper than this in a sound file.
constexpr int kMaxTableNesting = 8;

FProjection* ProjectionOf(const FChart* chart) {
  const FProjection* own = chart ? chart->GetProjection() : nullptr;
  return own ? FindProgramProjection(own->GetId()) : nullptr;
}

CWnd* ProgressWindow(CWnd* given) { return given ? given : AfxGetMainWnd(); }

}  // namespace

FBackdrop::FBackdrop(FChart* chart, const CString& name)
    : FDrawings(ProjectionOf(chart), name.IsEmpty() ? StrLoad(kIdsBackdropWord) : name), chart_(chart) {}

FBackdrop::~FBackdrop() = default;

CString FBackdrop::GetLayerKindName() const { return StrLoad(kIdsBackdropWord); }

FStringList* FBackdrop::GetBlockNames() const {
  auto* names = new FStringList();
  names->Append(CString(kEntityFormat));
  names->Append(CString(kTablesFormat));
  return names;
}

FDrawingEntity* FBackdrop::CreateEntityFromBlock(const BYTE* record, FDrawingEntity* parent) {
  return CreateEntity(record, parent);
}

FBackdropEntity* FBackdrop::CreateEntity(const BYTE* record, FDrawingEntity* parent) {
  if (!record) return nullptr;
  const DWORD kind = FDrawingEntity::KindOfRecord(record);
  // An entity reaches the backdrop through its root: one without a parent holds it itself.
  FDrawings* container = parent ? nullptr : this;
  switch (kind) {
    // These two are given the backdrop as container even when the caller names a parent; the kinds
    // below get it only as roots.
    case kChartPolySublayer: return new (std::nothrow) FChartPolySublayer(record, nullptr, this);
    case kChartTextSublayer: return new (std::nothrow) FChartTextSublayer(record, nullptr, this);
    case kChartPolyImage: return new (std::nothrow) FChartPolyImage(record, parent, container);
    case kTilePolySublayer: return new (std::nothrow) FTilePolySublayer(record, parent, container);
    case kTilePolyImage: return new (std::nothrow) FTilePolyImage(record, parent, container);
    case kTileTextSublayer: return new (std::nothrow) FTileTextSublayer(record, parent, container);
    case kTextpoint: return new (std::nothrow) FTextpointEntity(record, parent, container);
    default: return nullptr;
  }
}

// FALSE does not bring back the former state: the clearing, the new path and the roots added
// before the failure remain. Without kReloadClear the roots are added to those already loaded.
BOOL FBackdrop::Reload(const CString& path, DWORD flags, CWnd* progress) {
  if (flags & kReloadClear) ClearAll(FALSE);
  SetFilePath(path);
  FLayerFile file(this);
  if (!file.Open(path)) return FALSE;
  if (file.GetProjectionId() != GetProjectionId()) {
    const FProjection* stored = FindProgramProjection(file.GetProjectionId());
    FMessage::WithThreeArguments(kIdsProjectionMismatch, chart_ ? chart_->GetName() : CString(), path,
                                 stored ? stored->GetName() : StrLoad(kIdsUnknownWord))
        .ShowWarning();
    file.Close();
    return FALSE;
  }
  if (!ReloadFormats(&file) || ((flags & kReloadTables) && !ReloadTables(&file))) {
    file.Close();
    return FALSE;
  }
  if (CWnd* window = ProgressWindow(progress)) window->SendMessage(WM_PROGRESS_BEGIN, kIdsLoadingLayerFile, file.GetEntityCount());
  if (!ReloadEntities(file, progress)) {
    file.Close();
    return FALSE;
  }
  if (CWnd* window = ProgressWindow(progress)) window->SendMessage(WM_PROGRESS_END, 0, 0);
  file.Close();
  if ((flags & kReloadReport) && FFlagOption(CString("REPORTS,Backdrop,0,load")).IsSet()) Report(kIdsLoadWord, path);
  return TRUE;
}

BOOL FBackdrop::Reload(const CString& path) { return Reload(path, kReloadClear | kReloadTables | kReloadReport, nullptr); }

namespace {

std::unique_ptr<FChartBackdrop> MakeChartBackdrop(FChart& chart) {
  return std::unique_ptr<FChartBackdrop>(new (std::nothrow) FBackdrop(&chart, CString()));
}

}  // namespace

void InstallChartBackdropFactory() { SetChartBackdropFactory(MakeChartBackdrop); }

// Each root's record begins with the link to the next, and -1 ends the chain. If the first link is
// 500, the record there links to 900 and that one to -1, two roots are read.
BOOL FBackdrop::ReloadEntities(FLayerFile& file, CWnd* progress) {
  FBlockHeader link = file.GetFirstEntityReference();
  std::set<LONG> visited;
  // One read ahead serves every tree: they follow one another in the file.
  FReadAhead bytes(&file);
  while (link.GetPosition() != -1) {
    // The set lives as long as the walk, so that a link back to an earlier root can be recognised;
    // such a loop would never reach -1.
    if (!file.IsSoundEntityLink(link.GetPosition(), visited)) {
      ReportCorrupt("Bkdrp:RLoad:E002", StrTraceHex(static_cast<DWORD>(link.GetPosition())), &file);
      return FALSE;
    }
    BYTE record[FDrawingEntity::kRecordLength];
    const BYTE* read = bytes.Read(link.GetPosition(), FDrawingEntity::kRecordLength);
    // The file has shown why; the load is not a success.
    if (!read) {
      if (CWnd* window = ProgressWindow(progress)) window->SendMessage(WM_PROGRESS_END, 0, 0);
      return FALSE;
    }
    // Kept: the tree's reading moves on through the bytes.
    std::memcpy(record, read, sizeof record);
    FBackdropEntity* entity = CreateEntity(record, nullptr);
    if (!entity) {
      ReportCorrupt("Bkdrp:RLoad:E001", FormatByPicture(FDrawingEntity::KindOfRecord(record), kIntegerPicture), &file);
      return FALSE;
    }
    // A root whose tree does not load is deleted and the walk goes on, so TRUE does not promise
    // that every root was kept. A bad link, a failed read or an unknown kind ends the whole load.
    if (entity->Reload(bytes, progress, file.GetEntityCount()))
      GetEntities().Add(entity);
    else
      delete entity;
    link = FBlockHeader::FromStored(record);
  }
  return TRUE;
}

// Keeps the blocks of the chain whose descriptor has the format kind. The old formats go first, so
// after a FALSE the list may be empty or partial.
BOOL FBackdrop::ReloadFormats(FLayerFile* file) {
  GetFormats().RemoveAll();
  if (!file) return FALSE;
  FBlockHeader32 head;
  if (!head.ReadAt(file, file->GetFormatChainPosition())) return FALSE;
  FBlockChainWalk walk(file, head);
  for (;;) {
    FBuffer buffer(0, file);
    switch (walk.Next(buffer)) {
      case FBlockChainWalk::kEnd: return TRUE;
      case FBlockChainWalk::kReadFailed: return FALSE;
      case FBlockChainWalk::kBadLink:
        ReportCorrupt("Bkdrp:RLoadFmts:E001", walk.GetLink().Describe(), file);
        return FALSE;
      case FBlockChainWalk::kLoaded: break;
    }
    FItem descriptor;
    if (!descriptor.ExtractItemFrom(&buffer)) {
      ReportCorrupt("Bkdrp:RLoadFmts:E002", buffer.Describe(), file);
      return FALSE;
    }
    // The tables block hangs on the same chain under kind 300, so blocks of other kinds are
    // expected here and passed over.
    if (descriptor.GetId() != FBlockDescriptor::kFormatKind) continue;
    auto* format = new FFieldList(descriptor.GetName());
    GetFormats().Add(format);
    // A format that cannot be read makes every record of it unreadable: the file is damaged.
    if (!format->ExtractItemFrom(&buffer)) {
      ReportCorrupt("Bkdrp:RLoadFmts:E003", descriptor.GetName(), file);
      return FALSE;
    }
  }
}

// Needs ReloadFormats to have run on the same file: the block is found by kind and name, but its
// fields are laid out by the format of that name in the list.
BOOL FBackdrop::ReloadTables(FLayerFile* file) {
  if (!file) return FALSE;
  const FBlockHeader32 link = file->FindBlock(file->GetFormatChainPosition(), FBlockDescriptor(kTablesBlockKind, kTablesFormat));
  // Every backdrop file holds its tables and their format: a file without them is damaged, and
  // the chart would load without its backdrop and without a word.
  if (link.PointsNowhere()) {
    ReportCorrupt("Bkdrp:RLoadTbls:E002", CString(kTablesFormat), file);
    return FALSE;
  }
  FBuffer buffer(0, file);
  if (!buffer.LoadBlock(link, TRUE)) return FALSE;
  const FFieldList* format = GetFormats().Find(kTablesFormat);
  if (!format) {
    ReportCorrupt("Bkdrp:RLoadTbls:E003", CString(kTablesFormat), file);
    return FALSE;
  }
  if (!ExtractTables(&buffer, format, 0)) return FALSE;
  ROroDocument* document = GetActiveMapDocument();
  if (FFlagOption(CString("REPORTS,Backdrop,0,table")).IsSet() && document) {
    document->GetSublayerDefinitions().ReportTable(kIdsBackdropSublayersTitle, 112);
    document->GetBackdropColours().ReportTable(kIdsBackdropColoursTitle, 112);
  }
  return TRUE;
}

// Reads the fields in the format's order. The buffer's position carries over from field to field
// and into nested formats, so a field of no interest must still be skipped by its kind, or those
// after it would be misread.
BOOL FBackdrop::ExtractTables(FBuffer* buffer, const FFieldList* format, int depth) {
  ROroDocument* document = GetActiveMapDocument();
  FFieldCursor cursor(format);
  while (cursor.Next()) {
    const int kind = cursor.GetCurrentKind();
    switch (cursor.GetCurrentId()) {
      // Numbers 3 and 4 are those NewTablesFormat gives the definitions and the colours. Without
      // an active document the read fails here; the fields are not skipped.
      case 3:
        if (!document || !document->GetSublayerDefinitions().ExtractFrom(buffer, kind, &document->GetSublayerKeys())) {
          ReportLogic("Bkdrp:RLoadTbls:E001", buffer->Describe());
          return FALSE;
        }
        break;
      case 4:
        if (!document || !document->GetBackdropColours().ExtractFrom(buffer, kind, nullptr)) {
          ReportLogic("Bkdrp:RLoadTbls:E002", buffer->Describe());
          return FALSE;
        }
        break;
      default:
        if (kind == kKindStructure) {
          const FFieldList* nested = GetFormats().Find(cursor.GetCurrentDetail());
          // The top format is depth 0 and depth 8 is the deepest that is read, so a format that
          // names itself ends in FALSE, not in endless recursion. A missing nested format fails
          // too, as nothing tells how many bytes to pass over.
          if (!nested || depth >= kMaxTableNesting || !ExtractTables(buffer, nested, depth + 1)) return FALSE;
        } else if (!buffer->Skip(kind)) {
          ReportCorruptIn(buffer, "Bkdrp:RLoadTbls:E003", cursor.GetDisplayName());
          return FALSE;
        }
    }
  }
  return TRUE;
}

// Reads the formats again too, since the tables need them, and so replaces the ones in memory. The
// entities and the stored path are left alone.
BOOL FBackdrop::ReloadTablesOnly() {
  FLayerFile file(this);
  if (!file.Open(GetFilePath())) return FALSE;
  const BOOL read = ReloadFormats(&file) && ReloadTables(&file);
  file.Close();
  return read;
}

// Must take the same branch for each field as AssignTables, which fills the space counted here.
// Without an active document both tables count as empty fields.
int FBackdrop::GetBufferLength(FBuffer* buffer, const FFieldList* format) {
  if (!format || !buffer) {
    ReportLogic("Bkdrp:GetBufLen:E001", GetName());
    return 0;
  }
  ROroDocument* document = GetActiveMapDocument();
  int length = 0;
  FFieldCursor cursor(format);
  while (cursor.Next()) {
    const LONG number = cursor.GetCurrentId();
    if (number == 3 && document)
      length += document->GetSublayerDefinitions().GetBufferLength(cursor.GetCurrentKind());
    else if (number == 4 && document)
      length += document->GetBackdropColours().GetBufferLength(cursor.GetCurrentKind());
    else
      length += buffer->GetEmptyFieldLength(cursor.GetCurrentField());
  }
  return length;
}

// The numbers are what ExtractNested and AssignNested switch on, so they must agree with
// FieldNumber. The order here is the order of the fields in each block written.
FFieldList* FBackdrop::NewEntityFormat() {
  auto* format = new FFieldList(kEntityFormat);
  format->Append(FFieldItem(3, "ID", kKindString, 0));
  format->Append(FFieldItem(4, "scale", kKindLarge, 0));
  format->Append(FFieldItem(5, "text", kKindStringList, 0));
  format->Append(FFieldItem(6, "state", kKindInt, 0));
  format->Append(FFieldItem(101, "sublayer", kKindInt, 0));
  format->Append(FFieldItem(103, "modifier", kKindInt, 0));
  return format;
}

// Numbers count per format: 3 and 4 here are not the entity format's name and scale.
// ExtractTables, GetBufferLength and AssignTables all match them and must change together.
FFieldList* FBackdrop::NewTablesFormat() {
  auto* format = new FFieldList(kTablesFormat);
  format->Append(FFieldItem(3, "sublayer definitions", kKindStringList, 0));
  format->Append(FFieldItem(4, "colours", kKindStringList, 0));
  return format;
}

// Afterwards the backdrop holds the two formats made here, even if it was loaded with the legacy
// one. A failure closes the file but does not remove what was written.
BOOL FBackdrop::Write(const CString& path) {
  SetFilePath(path);
  FLayerFile file(this);
  if (!file.Create()) return FALSE;
  GetFormats().RemoveAll();
  GetFormats().Add(NewTablesFormat());
  GetFormats().Add(NewEntityFormat());
  BOOL written = TRUE;
  for (POSITION pos = GetFormats().GetHeadPosition(); written && pos;)
    written = static_cast<const FFieldList*>(FPointerList::ElementAt(GetFormats().GetNext(pos)))
                  ->WriteToFile(&file, file.GetFormatChainPosition());
  // The formats and tables are linked in by writing to the file directly, so its header is read
  // again before the entities are chained to it.
  written = written && WriteTables(file) && file.ReloadHeader();
  LONG link = file.GetHeaderPosition();
  // Each root is given the position of the link to it and returns the position for the next: the
  // first gets the header's, the second what the first returned. A return of -1 is a failure and
  // ends the loop.
  for (POSITION pos = GetEntities().GetHeadPosition(); written && pos;) {
    link = FEntityList::EntityAt(GetEntities().GetNext(pos))->Write(&file, link);
    written = link != -1;
  }
  file.Close();
  return written;
}

// Puts the block at the head of the chain: the present head link is copied into the new block, the
// block is written, and only then is its own link stored at the chain position. Without the copied
// link the formats already written would drop out of the chain.
BOOL FBackdrop::WriteTables(FLayerFile& file) {
  const FFieldList* format = GetFormats().Find(kTablesFormat);
  const FBlockDescriptor descriptor(kTablesBlockKind, kTablesFormat);
  FBuffer sizing;
  const int length = FBlockHeader32::kStoredLength + descriptor.GetItemBufferLength() + GetBufferLength(&sizing, format);
  FBuffer buffer(length, &file);
  FBlockHeader32 first;
  if (!buffer.GetData() || !first.ReadAt(&file, file.GetFormatChainPosition()) || !first.WriteToBuffer(buffer, FALSE) ||
      !descriptor.AssignItemTo(&buffer) || !AssignTables(&buffer, format) || !buffer.WriteToFile(&file, TRUE, TRUE))
    return FALSE;
  FBlockHeader32 link;
  link.SetFromBuffer(buffer);
  return link.WriteAt(&file, file.GetFormatChainPosition());
}

// Mirrors ExtractTables for numbers 3 and 4, but without an active document it writes empty fields
// where reading fails. A structure field is written empty, not descended into.
BOOL FBackdrop::AssignTables(FBuffer* buffer, const FFieldList* format) {
  ROroDocument* document = GetActiveMapDocument();
  FFieldCursor cursor(format);
  while (cursor.Next()) {
    const LONG number = cursor.GetCurrentId();
    const int kind = cursor.GetCurrentKind();
    BOOL done = FALSE;
    if (number == 3 && document)
      done = document->GetSublayerDefinitions().AssignTo(buffer, kind);
    else if (number == 4 && document)
      done = document->GetBackdropColours().AssignTo(buffer, kind);
    else
      done = buffer->IncludeEmpty(kind);
    if (!done) return FALSE;
  }
  return TRUE;
}
