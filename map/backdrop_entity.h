#pragma once
// The entities of a chart's vector backdrop, one class per stored kind: chart and tile polygon
// sublayers with their polygon images (263, 261; 264, 262) and chart and tile text sublayers
// with their text points (271, 272; 249). Each carries a sublayer key (low half the feature
// group, high half the order within it) and a modifier key; images and tile sublayers answer
// the key of their chart polygon sublayer, text points that of their chart text sublayer.
// Polygon images keep only the place of their command block at load and read it on first use.
#include <utility>
#include <vector>

#include "shapes/drawing_entity.h"
#include "foundation/block_header.h"

class FBackdrop;
class CWnd;
class FBuffer;
class FChartGroupFeature;
class ROroLayer;
class FChart;
class FCommand;
class FFieldList;
class FScale;
class ROroTile;

namespace backdrop_kinds {
constexpr DWORD kTextpoint = 249;
constexpr DWORD kTilePolySublayer = 261;
constexpr DWORD kTilePolyImage = 262;
constexpr DWORD kChartPolySublayer = 263;
constexpr DWORD kChartPolyImage = 264;
constexpr DWORD kChartTextSublayer = 271;
constexpr DWORD kTileTextSublayer = 272;
}  // namespace backdrop_kinds

class FBackdropEntity : public FDrawingEntity {
 public:
  // The attribute record type of a backdrop entity's attribute block.
  static constexpr LONG kAttributeRecordType = 5;

  FBackdropEntity(const BYTE* record, FDrawingEntity* parent, FDrawings* container);
  // A new entity of the kind, for building a backdrop to write.
  FBackdropEntity(DWORD kind, FDrawingEntity* parent, FDrawings* container, const CString& name);

  // The key this entity answers: its own, or that of its chart sublayer.
  virtual LONG GetSublayerKey() const { return sublayerKey_; }
  virtual LONG GetModifierKey() const { return modifierKey_; }
  // The map features of a sublayer: one joining a group of "strokes" sublayers, or its own on
  // the layer; nothing here.
  virtual void CreateGroupMemberFeature(ROroLayer* layer, FChartGroupFeature* group, CWnd* progress) {
    (void)layer, (void)group, (void)progress;
  }
  virtual void CreateFeatures(ROroLayer* layer, CWnd* progress) { (void)layer, (void)progress; }
  LONG GetOwnSublayerKey() const { return sublayerKey_; }
  LONG GetOwnModifierKey() const { return modifierKey_; }
  void SetSublayerKey(LONG key) { sublayerKey_ = key; }
  void SetModifierKey(LONG key) { modifierKey_ = key; }
  LONG GetFirstLegacyValue() const { return legacyValues_[0]; }
  LONG GetSecondLegacyValue() const { return legacyValues_[1]; }
  void SetScale(const FScale& scale);
  void SetTextLines(const FStringList& lines) { textLines_ = lines; }

  FBackdrop* GetBackdrop() const;
  // The chart owning the backdrop of the nearest enclosing chart polygon sublayer.
  FChart* GetChart() const;
  // The labels of the keys' items in the document's sublayer-key table ("unknown" with the id
  // for an id not in it); modifier key 0 is "0".
  CString GetSublayerName() const;
  CString GetModifierName() const;
  // The name and the sublayer key's label.
  CString GetLabel(int flags) const override;
  using FGridEntity::GetLabel;

  // Of the text commands, those whose own scale value times 1.25 is not below the requested
  // one; the smallest of them, the first of equals; none when there is none.
  FCommand* GetTextCommandForScale(const FScale& scale) const;
  // The same for each of the scale values, from one walk of the commands: chosen gets one
  // (command, its scale value) pair per value, the command null where none serves it.
  void ChooseTextCommands(const std::vector<double>& wanted, std::vector<std::pair<FCommand*, double>>& chosen) const;

  int ReloadAttributes(FBinaryFile* file, const FBlockHeader32& link) override;
  int ReloadAttributesFrom(FReadAhead& bytes, const FBlockHeader32& link) override;
  int ReloadLegacyAttributes(FReadAhead& bytes, const FBlockHeader32& link);
  // Puts a new attribute block at the head of the chain whose link is at the position.
  int WriteAttributes(FBinaryFile* file, LONG linkPosition) override;
  int FillAttributeBlock(FBuffer& block, const FBlockHeader32& older) override;
  BOOL ExtractFrom(FBuffer* buffer, const FFieldList* format);
  BOOL AssignTo(FBuffer* buffer, const FFieldList* format) const;

  // --- The backdrop report (backdrop_report.cpp).
  // A rule of '/', the sublayer and modifier labelled on one framed line, a rule of '/'.
  FStringList DescribeSublayer(int width) const;
  // This entity's report lines, then its children's in child order.
  virtual void AddReportLines(FStringList& lines) const;
  // Writes the entity's trace lines ("Entity", and "Text" when it has text); the text back.
  CString AddDetail(const CString& text) const;

 protected:
  // The sublayer block of the report: framed title, the heading, the subtree's lines.
  void TraceSublayer(int width, int headingWidth, const CString& heading) const;
  // The nesting, model, ID and entity columns of the entity's first report line.
  CString GetReportLead() const;
  // The nearest of the kind, this entity first; none without one.
  const FBackdropEntity* FindSelfOrAncestor(DWORD kind) const;
  // The modifier key or the sublayer key of the nearest of the kind; 0 without one.
  LONG OwnKeysOf(DWORD kind, bool modifier) const;

 private:
  BOOL ExtractNested(FBuffer* buffer, const FFieldList* format, int depth);
  BOOL AssignNested(FBuffer* buffer, const FFieldList* format, int depth) const;
  // At least what AssignNested writes for the format.
  int AssignedLengthBound(const FFieldList* format, int depth) const;
  BOOL ReadLegacyFields(FBuffer* buffer, const FFieldList* format, FBinaryFile* file);

  LONG sublayerKey_ = 0;
  LONG modifierKey_ = 0;
  LONG legacyValues_[2] = {0, 0};
};

// Polygon entities take their modifier from their chart polygon sublayer.
class FBackdropPolyEntity : public FBackdropEntity {
 public:
  using FBackdropEntity::FBackdropEntity;
  LONG GetSublayerKey() const override;
  LONG GetModifierKey() const override;
  // The tile of the nearest enclosing tile polygon sublayer; none without one.
  ROroTile* GetTile() const;

  int GetHeadingWidth() const override;
  static CString GetReportHeading();
  void AddReportLines(FStringList& lines) const override;
};

// Text entities take key and modifier from their chart text sublayer.
class FBackdropTextEntity : public FBackdropEntity {
 public:
  using FBackdropEntity::FBackdropEntity;
  LONG GetSublayerKey() const override;
  LONG GetModifierKey() const override;

  int GetHeadingWidth() const override;
  static CString GetReportHeading();
  // One line per distinct scale of its text commands; none without text commands.
  void AddReportLines(FStringList& lines) const override;
};

// Bound to its chart when read: the name's first part must be the chart's folder name.
class FChartPolySublayer : public FBackdropPolyEntity {
 public:
  using FBackdropPolyEntity::FBackdropPolyEntity;
  int ReloadAttributesFrom(FReadAhead& bytes, const FBlockHeader32& link) override;
  // Its block of the backdrop report, at least the width wide.
  void Trace(int width, INT_PTR value) override;
  // A chart layer feature with its tiles and images, in the group or on the layer.
  void CreateGroupMemberFeature(ROroLayer* layer, FChartGroupFeature* group, CWnd* progress) override;
  void CreateFeatures(ROroLayer* layer, CWnd* progress) override;
};

// Bound when read to the tile its name designates, in the chart of its chart sublayer.
class FTilePolySublayer : public FBackdropPolyEntity {
 public:
  using FBackdropPolyEntity::FBackdropPolyEntity;
  int ReloadAttributesFrom(FReadAhead& bytes, const FBlockHeader32& link) override;
  ROroTile* GetOwnTile() const { return tile_; }

 private:
  ROroTile* tile_ = nullptr;
};

// An image of one scale: the command block is read when first needed.
class FChartPolyImage : public FBackdropPolyEntity {
 public:
  using FBackdropPolyEntity::FBackdropPolyEntity;
  // Keeps the block's place only.
  int ReloadCommands(FReadAhead& bytes, const FBlockHeader32& link) override;
  BOOL ReloadOnDemand();
  const FBlockHeader32& GetCommandReference() const { return commandReference_; }

 protected:
  virtual const char* OnDemandSite() const { return "ChrtPolyImg:RLoadOnDmnd:E001"; }

 private:
  FBlockHeader32 commandReference_;
};

class FTilePolyImage : public FChartPolyImage {
 public:
  using FChartPolyImage::FChartPolyImage;

 protected:
  const char* OnDemandSite() const override { return "TilePolyImg:RLoadOnDmnd:E001"; }
};

class FChartTextSublayer : public FBackdropTextEntity {
 public:
  using FBackdropTextEntity::FBackdropTextEntity;
  int ReloadAttributesFrom(FReadAhead& bytes, const FBlockHeader32& link) override;
  // A chart text feature with its tiles, scales and text points, on the layer.
  void CreateFeatures(ROroLayer* layer, CWnd* progress) override;
  // Its block of the backdrop report, at least the width wide.
  void Trace(int width, INT_PTR value) override;
};

// Bound when read to the tile its name designates, in the backdrop's own chart.
class FTileTextSublayer : public FBackdropTextEntity {
 public:
  using FBackdropTextEntity::FBackdropTextEntity;
  int ReloadAttributesFrom(FReadAhead& bytes, const FBlockHeader32& link) override;
  ROroTile* GetTile() const { return tile_; }

 private:
  ROroTile* tile_ = nullptr;
};

class FTextpointEntity : public FBackdropTextEntity {
 public:
  using FBackdropTextEntity::FBackdropTextEntity;
};

// The sublayer and modifier keys compared as four unsigned 16-bit numbers: key low, key high,
// modifier low, modifier high.
class FSublayerOrder : public FObject {
 public:
  explicit FSublayerOrder(const FBackdropEntity& entity);
  int Compare(const FSublayerOrder& other) const;

 private:
  DWORD parts_[4];
};

// A view, not owning, of the backdrop entities of a list sorted by sublayer order, equal orders
// in insertion order.
class FBackdropEntityList : public FEntityList {
 public:
  FBackdropEntityList(const FEntityList& source, const CString& name);
  FBackdropEntityList() = default;
  void InsertInOrder(FBackdropEntity* entity);
  FBackdropEntity* GetEntityAt(int index) const;
  const CString& GetName() const { return name_; }

 private:
  CString name_;
};
