/*
 * Sets up and resets a drawing entity, keeps the links and kind in its stored record, and walks
 * its direct children for bounds, visits and traces. The constructors share one order: Clear
 * brings the record, geometry and lists to a known empty state, and only then are flags, kind,
 * parent and outline filled in. Clear in turn goes through InitialiseRecord and ResetGeometry, so
 * a new field that needs resetting belongs in one of these.
 */
#include "shapes/drawing_entity.h"

#include <cstring>

#include "foundation/little_endian.h"
#include "foundation/reporting.h"
#include "geo/grid_arc.h"
#include "geo/grid_line.h"
#include "geo/string_ids.h"
#include "messages/labelled_text.h"
#include "messages/object_describers.h"
#include "messages/plural.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"
#include "shapes/command.h"
#include "shapes/draw_command_names.h"
#include "shapes/string_ids.h"

namespace {

constexpr DWORD kDrawEntNoPosition = 0xFFFFFFFFu;

void PutRecordWord(BYTE* at, DWORD value) { PutLe32(at, value); }
DWORD GetRecordWord(const BYTE* at) { return GetLe32(at); }

}  // namespace

FDrawingEntity::FDrawingEntity(DWORD kind, FDrawingEntity* parent, FDrawings* container, const CString& name,
                               const CString& title)
    : FGridEntity(name, FScale()) {
  // Must come first: Clear zeroes the flags, the parent and the record, and would wipe out the
  // values set below.
  Clear();
  flags_ = kFlagBuilt;
  SetKind(kind);
  parent_ = parent;
  container_ = container;
  if (parent && container) {
    ReportLogic("DrawEnt:Cstr1:E001", StrJoin(StrDescribeObject(parent), name));
    return;
  }
  displayName_ = title;
  // Comes after the base has received the name, because the list names are built from GetName.
  NameLists();
}

FDrawingEntity::FDrawingEntity(const BYTE* record, FDrawingEntity* parent, FDrawings* container)
    : FGridEntity(CString(), FScale()) {
  Clear();
  flags_ = kFlagBuilt;
  parent_ = parent;
  container_ = container;
  if (parent && container) {
    ReportLogic("DrawEnt:Cstr2:E001", StrJoin(StrDescribeObject(parent), StrTracePointer(container)));
    return;
  }
  // Without a record the one from Clear stays, with kind 0 and no links, and the lists are not
  // named.
  if (record) {
    std::memcpy(record_.data(), record, record_.size());
    NameLists();
  }
}

FDrawingEntity::FDrawingEntity(DWORD flags, const FGridLine& line) : FGridEntity(CString(), FScale()) {
  Clear();
  // The flags are taken as given, so kFlagBuilt is set only if the caller passes it. The kind
  // stays 0.
  flags_ = flags;
  AddLine(line);
  SetName(StrJoinIds(kIdsGridWord, kIdsLineWord));
}

FDrawingEntity::FDrawingEntity(DWORD flags, const FGridRect& rect) : FGridEntity(CString(), FScale()) {
  Clear();
  flags_ = flags;
  // The sides go in clockwise order so that they follow one another as one outline.
  AddLine(rect.GetTopSide());
  AddLine(rect.GetRightSide());
  AddLine(rect.GetBottomSide());
  AddLine(rect.GetLeftSide());
  SetName(StrPluralFromIds(kIdsGridWord, kIdsLineWord));
}

FDrawingEntity::FDrawingEntity(DWORD flags, const FGridArc& arc) : FGridEntity(CString(), FScale()) {
  Clear();
  flags_ = flags;
  AddArc(arc);
  SetName(StrJoinIds(kIdsGridWord, kIdsArcWord));
}

// Commands first, then the children: a child never outlives its parent's outline.
FDrawingEntity::~FDrawingEntity() {
  commands_.RemoveAll();
  children_.RemoveAll();
}

DWORD FDrawingEntity::GetEntityKind() const { return KindOfRecord(record_.data()); }

// Static, so the kind can be read from raw record bytes without an entity. It occupies bytes 44 to
// 47.
DWORD FDrawingEntity::KindOfRecord(const BYTE* record) { return GetRecordWord(record + kRecordKindOffset); }

void FDrawingEntity::SetKind(DWORD kind) { PutRecordWord(record_.data() + kRecordKindOffset, kind); }

void FDrawingEntity::InitialiseRecord() {
  record_.fill(0);
  // Needed after the fill, since an empty link is marked by the no-position value and not by zero.
  ResetRecordLinks();
}

void FDrawingEntity::ResetRecordLinks() {
  BYTE* bytes = record_.data();
  // Clears only the 44 bytes in front of the kind, and has to precede the writes below, which put
  // the markers into the cleared area.
  std::memset(bytes, 0, kRecordKindOffset);
  // Sibling and child links: type 0, length 0, no position; command and attribute links: no
  // position, length 0; string references: 0 and no position.
  PutRecordWord(bytes + 4, kDrawEntNoPosition);
  PutRecordWord(bytes + 12, kDrawEntNoPosition);
  PutRecordWord(bytes + 16, kDrawEntNoPosition);
  PutRecordWord(bytes + 24, kDrawEntNoPosition);
  PutRecordWord(bytes + 34, kDrawEntNoPosition);
  // The last link word covers bytes 40 to 43 and so ends just where the kind begins.
  PutRecordWord(bytes + 40, kDrawEntNoPosition);
}

void FDrawingEntity::NameLists() {
  // The string table never changes: its two words are looked up once, not per entity (a chart
  // reads thousands).
  static const CString children = StrLoad(kIdsChildrenWord);
  static const CString commands = StrPluralFromId(kIdsCommandWord);
  // Uses the name as it is now, so call NameLists again after giving the entity another name.
  children_.GetItem().SetName(StrConcatWord(GetName(), children));
  commands_.GetItem().SetName(StrConcatWord(GetName(), commands));
}

// The container, name, title and notes are left alone. The sequence restarts, so the next
// NextSequenceNumber gives 1.
void FDrawingEntity::Clear() {
  flags_ = 0;
  parent_ = nullptr;
  InitialiseRecord();
  ResetSequence();
  children_.RemoveAll();
  ResetGeometry();
}

// Removes the commands as well as the points and bounds, so it is no mere recalculation.
void FDrawingEntity::ResetGeometry() {
  start_ = FGridPoint();
  current_ = FGridPoint();
  third_ = FGridPoint();
  bounds_ = FGridRect();
  commands_.RemoveAll();
  flaggedCount_ = 0;
  // Cleared together with the count: the pointer refers to a command in the list just emptied and
  // must not be compared with later ones.
  flaggedTail_ = nullptr;
}

int FDrawingEntity::DataSize() const { return commands_.GetRecordsLength() + 12; }

// Takes each direct child's own bounds. This entity's outline is not included, and deeper
// descendants are not visited.
FGridRect FDrawingEntity::GetChildBounds() const {
  FGridRect bounds;
  for (POSITION pos = children_.GetHeadPosition(); pos;) {
    bounds.Include(static_cast<const FDrawingEntity*>(FPointerList::ElementAt(children_.GetNext(pos)))->GetBounds());
  }
  return bounds;
}

// Does no work of its own: an override acts and then calls this base version if the visit is to go
// further down. The recursion ends at entities without children.
void FDrawingEntity::ForEachChild(FObject* argument) {
  for (POSITION pos = children_.GetHeadPosition(); pos;) {
    // GetNext has already moved to the following sibling when the child is called, so a visit must
    // not remove that sibling.
    static_cast<FDrawingEntity*>(FPointerList::ElementAt(children_.GetNext(pos)))->ForEachChild(argument);
  }
}

// Writes several trace lines, each carrying the caller's detail, and returns that detail
// unchanged.
CString FDrawingEntity::Dump(const CString& detail) {
  WriteTraceLine(StrAngleBracket(StrJoin(StrDescribeObject(this), StrTraceText(GetName()), StrTraceText(GetTitle())),
                                 detail));
  WriteTraceLine(StrAngleBracket(StrJoin(StrTraceInt(CountEntities()), StrTraceInt(GetCommandCount()),
                                         StrTraceInt(CountDrawingCommands(FALSE)), StrTraceInt(CountLabels()),
                                         StrTraceInt(GetPointCount(FALSE)), StrTraceInt(Children.GetCount())),
                                 detail));
  WriteTraceLine(StrAngleBracket(StrJoin(StrDescribeGridPoint(start_), StrDescribeGridPoint(current_),
                                         StrDescribeGridRect(bounds_)),
                                 detail));
  if (!textLines_.IsEmpty()) WriteTraceLine(StrAngleBracket(StrDescribeStringList(textLines_), detail));
  WriteTraceLine(StrAngleBracket(StrLabelledNumberFromId(kIdsChildrenWord, children_.GetCount(), false), detail));
  for (POSITION pos = children_.GetHeadPosition(); pos;) {
    // Children are described in one line each, not dumped in turn, so the trace stays one level
    // deep.
    WriteTraceLine(StrAngleBracket(StrDescribeObject(FPointerList::ElementAt(children_.GetNext(pos))), detail));
  }
  return detail;
}
