#pragma once
// FDrawingEntity: a drawable model object of the vector layers (airspace zones, chart backdrop
// entities, NOTAM and task zones). It holds its outline as a command list in grid coordinates,
// keeps the start, current and third point of that outline and its bounds while it is built,
// and sits in a tree: a root belongs to a container, every other entity to its parent, and
// each owns its children. Kinds are the callers' codes; this class only compares them.
//
// The 52-byte stored record is kept verbatim (docs/drawing.md); the kind lives in it.
//
// Building: MoveTo starts an outline; AddLineTo, AddArcTo, AddLine and AddArc extend it;
// AddCircle and AddLabel add pieces that leave the pen where it is. Undefined input is refused
// with 0 and changes nothing.
#include <array>

#include "geo/grid_entity.h"
#include "platform/core/work_count.h"
#include "shapes/command_list.h"
#include "shapes/entity_list.h"

class CWnd;
class FBinaryFile;
class FBlockHeader32;
class FBuffer;
class FCommand;
class FDrawings;
class FGridArc;
class FGridCircle;
class FGridLine;
class FGridPolyline;
class FGridpointList;
class FObjectList;
class FProjection;
class FReadAhead;
class ROroLayer;
class FULargeList;

class FDrawingEntity : public FGridEntity {
 public:
  static constexpr int kRecordLength = 52;
  // Set by the constructors from a kind or a record.
  static constexpr DWORD kFlagBuilt = 0x1;
  static constexpr int kRecordKindOffset = 44;
  // Grown around GetMarginBounds.
  static constexpr double kMargin = 500;

  // With both a parent and a container: a logic error; the name and both pointers are kept,
  // no title is given and the lists stay unnamed.
  FDrawingEntity(DWORD kind, FDrawingEntity* parent, FDrawings* container, const CString& name,
                 const CString& title);
  // The record's 52 bytes are copied (none: a record of no links); the names come later.
  FDrawingEntity(const BYTE* record, FDrawingEntity* parent, FDrawings* container);
  // A free-standing outline of the line, the rectangle (clockwise from the top-left corner)
  // or the arc.
  FDrawingEntity(DWORD flags, const FGridLine& line);
  FDrawingEntity(DWORD flags, const FGridRect& rect);
  FDrawingEntity(DWORD flags, const FGridArc& arc);
  ~FDrawingEntity() override;
  FDrawingEntity(const FDrawingEntity&) = delete;
  FDrawingEntity& operator=(const FDrawingEntity&) = delete;

  // Record, kind, flags, tree pointers.
  const BYTE* GetRecord() const { return record_.data(); }
  DWORD GetEntityKind() const;
  static DWORD KindOfRecord(const BYTE* record);
  int GetKind() const override { return static_cast<int>(GetEntityKind()); }
  DWORD GetFlags() const { return flags_; }
  void SetFlags(DWORD flags) { flags_ = flags; }
  FDrawingEntity* GetParent() const { return parent_; }
  void SetParent(FDrawingEntity* parent) { parent_ = parent; }
  // The root's container, which the whole tree belongs to.
  FDrawings* GetContainer() const;
  FDrawings* GetOwnContainer() const { return container_; }
  void SetContainer(FDrawings* container) { container_ = container; }
  FProjection* GetProjection() const;
  // Empty without a container.
  CString GetContainerPath() const;
  const FEntityOblist& GetChildList() const { return children_; }
  int NextSequenceNumber() { return ++sequence_; }
  void ResetSequence() { sequence_ = 0; }

  // The title (the display name) and the notes of the grid entity.
  CString GetTitle() const { return displayName_; }
  void SetTitle(const CString& title) { displayName_ = title; }
  void SetNotes(const FStringList& notes) {
    // Each line copied is work the fuzz driver counts: notes built by copying the whole list
    // back for every line show as quadratic.
    platform::CountWork(notes.GetCount());
    textLines_ = notes;
  }
  // A line at the end of the notes, in place.
  void AddNote(const CString& line) { textLines_.AddTail(line); }

  void NameLists();
  void Clear();
  void ResetGeometry();

  // Inherited operations.
  CString Dump(const CString& detail) override;
  // The command block's length: the records plus its 12-byte head.
  virtual int DataSize() const;
  FGridRect GetBounds() const override { return bounds_; }
  FGridPoint GetStartPoint() const override { return start_; }
  FGridPoint GetCurrentPoint() const override { return current_; }
  FGridPoint GetThirdPoint() const override { return third_; }

  // Operations of the drawing entities.
  // The pen, which the building operations read through this.
  virtual FGridPoint GetEndPoint() const { return current_; }
  virtual FGridPoint GetBeginPoint() const { return start_; }
  // Around the children's bounds; undefined without children.
  virtual FGridRect GetChildBounds() const;
  virtual BOOL IsFlag1Clear() const { return (flags_ & kFlagBuilt) == 0; }
  virtual CString GetNotesText() const { return CString(); }
  virtual FCommandList* GetCommandList() { return &commands_; }
  const FCommandList& GetCommands() const { return commands_; }
  // A visit hook: the base passes the call on to every child.
  virtual void ForEachChild(FObject* argument);

  // Building.
  void MoveTo(const FGridPoint& point);
  int AddLineTo(const FGridPoint& point);
  // How far the arc's start lies off the circle meant (|r2 - r|); 0 for refused input.
  double AddArcTo(const FGridPoint& end, const FGridPoint& centre, double radius, BOOL clockwise);
  int AddCircle(const FGridPoint& centre, double radius);
  int AddLine(const FGridLine& line);
  int AddArc(const FGridArc& arc);
  // Carries the inherited label; null when no command could be made.
  FCommand* AddLabel(const FGridPoint& anchor);
  void AddLabels(const FGridPolyline& points);
  // The command becomes owned (deleted at once when it cannot be kept).
  void AddCommand(FCommand* command);
  void UpdateGeometryFrom(const FCommand* command);
  void AddPolygon(const FGridPolyline& polyline);
  int AddPolyline(const FGridPolyline& polyline, BOOL reverse);
  void CloseOutline();
  void RecomputeGeometry();
  // RecomputeGeometry then RefreshDirectionFlags, in one walk of the commands: what a load
  // does for every entity. No command's bounds or points depend on its direction bits.
  void RecomputeGeometryAndDirectionFlags();
  int MoveLabel(FCommand* command, const FGridPoint& point);
  void DeleteCommand(FCommand* command);
  // Copies of the other's commands (reversed when asked) after or before the own.
  void AppendCommandsOf(const FDrawingEntity* other, BOOL reverse);
  void PrependCommandsOf(const FDrawingEntity* other, BOOL reverse);
  // Moves the other's commands to the end of this one and deletes the other.
  void TakeCommandsOf(FDrawingEntity* other);
  // 1 when the other's outline was joined on at one end.
  int JoinWith(const FDrawingEntity* other, double tolerance);
  void RefreshDirectionFlags();
  // After one command was appended: that command's bits alone, from the end of the command
  // before it, when every earlier command was flagged by the refresh before; else the whole
  // refresh. Appending moves no earlier command's pen and bits are only ever added, so the bits
  // come out the same as from a whole refresh.
  void RefreshAppendedDirectionFlags();
  // For a run of appends only: the building operations leave the direction bits until the
  // deferral ends, which sets them for every command at once. Appending moves no earlier
  // command's pen and bits are only ever added, so the bits come out the same.
  void DeferDirectionFlags(BOOL defer);

  // Tree and lookups (docs/drawing.md).
  using FGridEntity::AddChild;
  // The caller sets the child's parent.
  void AddChild(FDrawingEntity* child);
  int GetDepth() const;
  // 0 for an entity of the kind or a root, else the depth.
  int GetLevel(DWORD kind) const;
  FDrawingEntity* FindSelfOrAncestorOfKind(DWORD kind);
  BOOL IsWithin(const FDrawingEntity* entity) const;
  FDrawingEntity* FindDescendant(const FDrawingEntity* entity);
  BOOL ContainsDescendant(const FDrawingEntity* entity) const;
  FDrawingEntity* FindChildOfKind(DWORD kind) const;
  // Off the children, not deleted.
  FDrawingEntity* DetachChildOfKind(DWORD kind);
  // Deleted where it is found below this entity.
  BOOL RemoveDescendant(FDrawingEntity* entity);
  // Depth first, this one first.
  void CollectByKind(FPointerList& list, DWORD kind, DWORD required, DWORD excluded);
  // Each map feature of the subtree's feature lists once.
  void CollectFeatures(FPointerList& features) const;

  // Names.
  CString GetQualifiedName() const;
  CString GetFullTitle() const;
  CString GetInheritedTitle() const;
  // Leaves the text as it was when no entity up the chain has a title.
  void GetInheritedTitle(CString& title) const;
  CString GetInheritedLabel() const;
  void GetInheritedNotes(FStringList& notes) const;
  CString GetNotesWithAncestors() const;

  // Flags.
  BOOL HasFlags(DWORD mask, BOOL all) const;
  // The HasFlags(mask, TRUE) before: when every bit was set they are cleared, else all set.
  BOOL ToggleFlags(DWORD mask);
  BOOL IsKindInRange(const FULarge& range) const;

  // Counts and content.
  int CountEntities() const;
  int CountOfKind(DWORD kind) const;
  int GetCommandCount() const { return commands_.GetCount(); }
  int CountDrawingCommands(BOOL deep) const;
  int CountLabels() const;
  int GetPointCount(BOOL deep) const;
  int CountCommandsOfType(LONG type, const FScale& scale, BOOL filter) const;
  void CollectScales(FULargeList& scales) const;
  BOOL HasContent() const { return !commands_.IsEmpty() || !children_.IsEmpty(); }
  BOOL IsClosed() const { return start_ == current_; }
  FGridRect GetMarginBounds() const;

  // Storage in a block file (docs/drawing.md), through the installed storage
  // (shapes/entity_storage_hook.h): without one a write or read fails. Write: the record's
  // position, -1 on failure.
  virtual LONG Write(FBinaryFile* file, LONG linkPosition);
  int WriteChildren(FBinaryFile* file, LONG recordPosition);
  int WriteCommands(FBinaryFile* file, LONG linkPosition);
  // The record must be in place; reads the blocks and the whole subtree. 1 or 0. A progress
  // step goes out for each entity read, gathered a percent of the steps of the whole load at a
  // time (one at a time for none given).
  int Reload(FBinaryFile* file, CWnd* progress, LONG steps = 0);
  // The same through bytes read ahead, which a caller reading several trees shares.
  int Reload(FReadAhead& bytes, CWnd* progress, LONG steps);
  virtual int ReloadCommands(FReadAhead& bytes, const FBlockHeader32& link);
  // The subclass's attribute block; the base writes and reads nothing.
  virtual int WriteAttributes(FBinaryFile* file, LONG linkPosition);
  // The attribute block chained in front of older, filled into the buffer (allocated here) up
  // to its position, so that Write puts it out with the record: 1; 0 after a shown failure;
  // -1 for none this way (the base, and a subclass that writes its own in WriteAttributes).
  virtual int FillAttributeBlock(FBuffer& block, const FBlockHeader32& older);
  virtual int ReloadAttributes(FBinaryFile* file, const FBlockHeader32& link);
  // What a load reads the attributes with: ReloadAttributes on the file unless a subclass reads
  // them through the bytes read ahead.
  virtual int ReloadAttributesFrom(FReadAhead& bytes, const FBlockHeader32& link);

  // Map features (docs/drawing.md): one for the outline, one a label command in command
  // order, then the children's; nothing for a null layer. The map makes them
  // (shapes/entity_feature_maker.h); subclasses above make their own.
  virtual void AddFeaturesToLayer(ROroLayer* layer);

  // Labels.
  void SetLabelText(const CString& text);
  int CopyLabelsFrom(const FDrawingEntity* other);

  // The drawing commands proper: lines, arcs, circles, polygons and polylines.
  static BOOL IsDrawingType(LONG type);

  // Outline queries (docs/drawing.md). They only read the entity, so the map drawing thread
  // may ask them while it holds the layer's mutex.
  // Inside the outline by the even-odd rule, on a horizontal edge, or inside one of its circles.
  BOOL ContainsPoint(const FGridPoint& point) const;
  // Within the bounds, and a child's or an own label lies within the distance.
  BOOL HasLabelNear(const FGridPoint& point, double distance) const;
  // Every point inside (with all clear, the first and the last are not tested).
  BOOL ContainsPolylinePoints(const FGridPolyline& polyline, BOOL all) const;
  // The four corners inside and no side crossing the outline.
  BOOL ContainsRect(const FGridRect& rect) const;
  // Crossings with the outline's lines, circles and arcs, repeats left out: in order of
  // distance from the line's start (inserted so), segment by segment (appended), along the
  // arc, or anticlockwise round the circle from east (appended).
  void CrossingsWithLine(const FGridLine& line, FGridpointList& list) const;
  void CrossingsWithPolyline(const FGridPolyline& polyline, FGridpointList& list) const;
  void CrossingsWithArc(const FGridArc& arc, FGridpointList& list) const;
  void CrossingsWithCircle(const FGridCircle& circle, FGridpointList& list) const;
  // Appends the end points of the outline, curves as chords within the deviation.
  void ToPolyline(FGridPolyline& polyline, double deviation) const;
  // Each line and line-to as a grid line named "<qualified name>.<index>".
  void CollectSegments(FObjectList& lines) const;

  // Runs and flags (docs/drawing.md). A command matches a mask when its flag word shares a bit
  // with it or equals it (a mask of 0 matches the commands whose flags are 0).
  // The runs between matching commands as new entities; false (nothing added) when a run
  // could not be made.
  BOOL FlattenFlags(FEntityOblist& out, DWORD mask) const;
  // Keeps only the runs' commands; unchanged when the runs could not be made. The points and
  // the bounds stay as they were.
  void RemoveFlaggedCommands(DWORD mask);
  // Both outlines marked where they share a border, when their bounds meet.
  void MergeFlagsFrom(FDrawingEntity* other);
  // Commands split where they cross the other's outline (FCommandList::SplitAtCrossings);
  // 0 for none or bounds that do not meet.
  int SplitAtCrossingsWith(const FDrawingEntity* other);

  // Area clipping: new closed pieces of the outline that lie inside the area, closed along its
  // boundary, added to the output list (which owns them); the entity is not changed.
  // True when the entity lies well inside (nothing added) or a piece was added.
  BOOL ClipToArea(FEntityOblist& out, const FGridRect& area) const;
  // 1 when a piece of the circle was added.
  int ClipToGridCircle(const FGridCircle& circle, FEntityOblist& out, const FGridRect& area) const;
  BOOL IntersectsArea(const FDecRect& area) const override;
  // Along the area's boundary from one boundary point to the other, clockwise or else
  // anticlockwise, whichever way stays inside the outline; empty when neither does.
  FGridPolyline BoundaryPathInside(const FGridRect& area, const FGridPoint& from, const FGridPoint& to) const;
  // Every stretch of the path between the points where the outline meets it lies inside.
  BOOL StretchesInside(const FGridPolyline& path) const;
  // The piece extended along the boundary to the point (true also when it ends there).
  BOOL ExtendAlongRect(FDrawingEntity* piece, const FGridPoint& point, const FGridRect& area) const;
  // True when the piece is closed, closing it along the boundary where a way inside exists.
  BOOL CloseAlongRect(FDrawingEntity* piece, const FGridRect& area) const;

 protected:
  // A new empty run for FlattenFlags; null when no memory is left.
  virtual FDrawingEntity* NewRun() const;

 private:
  // The drawings' storage, which writes and reads the blocks with the members below.
  friend class FEntityBlockStorage;
  struct Load;
  LONG WriteTree(FBinaryFile* file, LONG linkPosition);
  int ReloadCommandBlocks(FReadAhead& bytes, const FBlockHeader32& first);
  int ReloadTree(Load& load, int depth);
  int WriteRecordAndBlocks(FBinaryFile* file, LONG position, const FBuffer* attributes);
  // The command block, chained in front of the older one; 0 after a shown failure.
  int FillCommandBlock(FBuffer& buffer, const FBlockHeader32& older) const;
  void SetKind(DWORD kind);
  void InitialiseRecord();
  // Every link and string reference of the record means none; the kind and reserved word stay.
  void ResetRecordLinks();
  void IncludeInBounds(const FGridRect& rect) { bounds_.Include(rect); }
  void AppendCommand(FCommand* command);
  // Copies of the other's commands, reversed when asked; the caller owns the list.
  void CopyCommandsOf(const FDrawingEntity* other, BOOL reverse, FCommandList& copies) const;
  // Every command's bits are set: the next append need only set its own.
  void MarkDirectionFlagsCurrent();

  std::array<BYTE, kRecordLength> record_{};
  DWORD flags_ = 0;
  FEntityOblist children_;
  FDrawingEntity* parent_ = nullptr;
  FDrawings* container_ = nullptr;
  FGridPoint start_;
  FGridPoint current_;
  FGridPoint third_;
  FGridRect bounds_;
  FCommandList commands_;
  LONG sequence_ = 0;
  BOOL deferDirectionFlags_ = FALSE;
  // The command count and the last command at the last refresh of the direction bits.
  INT_PTR flaggedCount_ = 0;
  const FCommand* flaggedTail_ = nullptr;
};
