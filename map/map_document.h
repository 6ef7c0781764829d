#pragma once
// ROroDocument: the map document, base of the flight document. It holds what every map
// drawing and map tool shares: the drawing tables (built once by OnNewDocument and read-only
// afterwards, so the drawing thread reads them without a lock; the map shapes, made on first
// use, behind their own lock), the layer table with the
// active layer (kept by name in the profile), the backdrop modes with the one in force, the
// ranked title of the main window and the conversions through the current chart's projection.
//
// Layer flag 1 marks a hidden layer, 2 a layer that never becomes the active one, 4 a layer
// whose presentation the print options copy.
#include <memory>
#include <mutex>

#include "charts/chart_display.h"
#include "foundation/definition_set.h"
#include "graphics/document.h"
#include "foundation/integer_list.h"
#include "foundation/item_list.h"
#include "foundation/item_set.h"
#include "geo/geo_point.h"
#include "geo/grid_rect.h"
#include "geo/scale_list.h"
#include "graphics/drawing_tables.h"

class FBkdrpSymbolStyles;
class FBkdrpTextStyles;
class FChart;
class FToolManager;
class FFlagsItem;
class FGeoRect;
class FSilhouetteSet;
class FTextColours;
class ROroWindow;

// Backdrop modes.
constexpr LONG kBackdropAuto = 1;
constexpr LONG kBackdropPhoto = 2;
constexpr LONG kBackdropTopo = 6;

// Map layer ids (the string ids of their names).
constexpr LONG kLayerFlight = 9346;
constexpr LONG kLayerTask = 9348;
constexpr LONG kLayerWaypoints = 9349;
constexpr LONG kLayerAirspace = 9350;
constexpr LONG kLayerBackdrop = 9351;

class ROroDocument : public FDocument, public FDrawingTables, public FChartDisplay {
 public:
  static constexpr DWORD kLayerHidden = 1;
  static constexpr DWORD kLayerNeverActive = 2;
  static constexpr DWORD kLayerPrintable = 4;

  // The tables named and empty, the three backdrop modes with auto current, title kind 0,
  // both extents undefined.
  ROroDocument();
  ~ROroDocument() override;

  // Builds the fixed tables; false (nothing built) when the base's handling fails.
  BOOL OnNewDocument() override;
  // One E0051 box for each of the ten checked tables that is empty; true when none is.
  BOOL ValidateTables();

  // --- Layer table and active layer.
  FItemSet& GetLayerFlags() { return layerFlags_; }
  // Copies (id and name) of the layers whose flags hold every bit of the value, in order.
  FItemList GetLayersWithFlags(DWORD flags) const;
  FFlagsItem* FindLayer(LONG id) const;
  // Flag 1 of the layer; false for an id no layer has.
  BOOL IsLayerHidden(LONG id) const;
  // Shows the listed layers again (unknown ids skipped); update hint 15 once when a flag
  // changed and notify is set, or when force is set. Its object is the layer's id when the list
  // holds one, else 0.
  void ResetItemFlags(const FIntegerList& ids, BOOL notify, BOOL force);
  // Each layer's hidden flag from "MAP LAYERS" (a missing key shows it); the first layer whose
  // flag changed, or -1.
  LONG LoadLayerVisibility();
  // The layer named by "MAP LAYERS,Active" (exact case); the default layer, stored, when the
  // option is empty; the default, not stored, for a name no layer has.
  LONG GetActiveLayer();
  // Stores the layer's name; nothing for -1; "MapDoc:SetActLyr:E001" for an unknown id.
  void SetActiveLayer(LONG id);
  LONG GetDefaultLayer() const { return layerFlags_.GetDefaultId(); }
  // The layer's name equals the stored one, case ignored; false for an unknown id.
  BOOL IsActiveLayer(LONG id) const;
  // The next (or previous) shown layer that may be active, wrapping; a beep when there is
  // none other than the active one.
  void StepActiveLayer(BOOL forward);

  // --- Title.
  // The application's name, "  [chart]  " or " - ", the text, as the main window's title.
  void SetTitleText(const CString& text);
  // Kind 1 only while the kind is 0; other kinds when at least the current one.
  void SetTitle(WORD kind, const CString& text);
  // Back to kind 1 and no text, when the kind is the current one.
  void ClearTitle(WORD kind);
  void ResetTitle();
  void RefreshTitle() override { SetTitleText(titleText_); }
  // 0 none, 1 map only, 2 task, 3 flight. The main frame's tool bar shows it, so it repaints.
  void SetTitleKind(WORD kind);
  WORD GetTitleKind() const { return titleKind_; }
  const CString& GetTitleText() const { return titleText_; }

  // --- Extents.
  const FGridRect& GetExtentToShow() const { return extentToShow_; }
  // Stored, then update hint 3 to the views with the flag as the hint object.
  void ShowExtent(const FGridRect& extent, LPARAM flag);
  const FGridRect& GetMapExtent() const { return mapExtent_; }
  double GetMapScale() const { return mapScale_; }
  // A defined extent sends hint 6 and raises kind 0 to 1; an undefined one sets kind 0 and
  // sends nothing.
  void SetMapExtent(const FGridRect& extent, double scale);

  // --- Chart and coordinates.
  // The flight document's current chart; none here.
  virtual const FChart* GetCurrentChart() const { return nullptr; }
  // The flight document's map tool manager; none here.
  virtual FToolManager* GetToolManager() const { return nullptr; }
  // The chart's photo threshold (its tile width over 6250), the metres per pixel at or below
  // which auto mode shows photographs.
  virtual double GetPhotoThreshold(const FChart& chart) const;
  // Undefined without a chart or its projection.
  FGridPoint GeoToGrid(const FGeoPoint& point) const;
  FGridRect GeoRectToGrid(const FGeoRect& rect) const;
  // Id 1 is the current chart's projection; undefined without a chart, whatever the id.
  FGeoPoint GridToGeo(const FGridPoint& point, DWORD projectionId) const;

  // The map window of the master view (the window below the main window answering
  // WM_QUERY_PROCESS with 2210), asked by WM_GET_MAP_WINDOW; null without either, and null on
  // any other thread than the user-interface thread (a drawing thread holding a layer's lock
  // must not wait on that thread, which may be waiting for the lock).
  ROroWindow* GetMainMapWindow() const;

  // --- Backdrop modes and colours.
  FItemList& GetBackdropModes() { return backdropModes_; }
  // The current entry becomes the mode's; false, the current entry unchanged, when the list
  // holds no such mode.
  BOOL SelectBackdropMode(LONG mode);
  // One mode on or back, wrapping.
  void NextBackdropMode() { backdropModes_.SelectNext(); }
  void PreviousBackdropMode() { backdropModes_.SelectPrevious(); }
  // Topographic without a chart or a chart without photo tiles; auto resolved by scale
  // (topographic without the main map window).
  LONG GetBackdropMode(BOOL resolveAuto) const;
  BOOL IsBackdropMode(LONG mode, BOOL resolveAuto) const override { return GetBackdropMode(resolveAuto) == mode; }
  // The colour of the name in the scheme's column; "background" is fixed. -1 for none.
  COLORREF GetSchemeColour(const CString& scheme, const CString& colourName) const;
  // The element's colour name of the sublayer's field 5, in the scheme.
  COLORREF GetBackdropColour(const CString& scheme, LONG sublayerCode, int element) const;
  FDefinitionSet& GetSublayerDefinitions() { return sublayerDefinitions_; }
  FDefinitionSet& GetBackdropColours() { return backdropColours_; }

  // --- Drawing tables.
  const FItemList& GetCommandNames() const override { return commandNames_; }
  const FIntegerList& GetFontScales() const { return fontScales_; }
  const FScaleList& GetMapScales() const override { return mapScales_; }
  const FIntegerList& GetLabelHeights() const override { return labelHeights_; }
  const FIntegerList& GetSymbolSizes() const { return symbolSizes_; }
  FItemList& GetSublayerKeys() { return sublayerKeys_; }
  FItemList& GetImportActions() { return importActions_; }
  FItemList& GetDrawingModels() { return drawingModels_; }
  FItemSet& GetBackdropKeywords() { return backdropKeywords_; }
  // The font lists; empty until the fonts are made, each set owning its fonts.
  FItemSet& GetMapFonts() { return mapFonts_; }
  FItemSet& GetLabelFonts() { return labelFonts_; }
  const FItemSet& GetLabelFonts() const override { return labelFonts_; }
  FItemSet& GetBoldFonts() { return boldFonts_; }
  // The backdrop's symbol styles, text colours and compiled text styles; null until a new
  // document made them.
  const FBkdrpSymbolStyles* GetSymbolStyles() const { return symbolStyles_.get(); }
  const FTextColours* GetTextColours() const { return textColours_.get(); }
  const FBkdrpTextStyles* GetTextStyles() const { return textStyles_.get(); }
  // The map font of the name; null when none has it.
  FItem* FindFont(const CString& name) const;
  // The table's name as the table check reports it ("map scales" ...).
  const CString& GetTableName(int table) const { return tableNames_[table]; }

  // --- Map shapes.
  // The first shape of the list with the id; null when none has it. Any thread may ask.
  virtual FSilhouetteSet* GetSilhouetteSet(LONG id) const;
  FSilhouetteSet* GetSymbolShape(LONG id) const override { return GetSilhouetteSet(id); }
  // The shapes in their order, owned by the list, every one made.
  const FObjectList& GetMapShapes() const;
  // Appended to the list, which owns it from then on; ignored for null.
  void AddSymbolShape(FSilhouetteSet* shape);
  // The map shapes afresh, in their fixed order (GDI+ must be started). Each is made when first
  // asked for, unless image reports are on or GDI+ is off: then all are made at once.
  virtual void BuildSymbolShapes();

  // Tables, in the order of their names.
  enum Table {
    kBackdropModesTable,
    kCommandNamesTable,
    kSublayerKeysTable,
    kFontScalesTable,
    kMapScalesTable,
    kLabelHeightsTable,
    kSublayerDefinitionsTable,
    kImportActionsTable,
    kDrawingModelsTable,
    kBackdropColoursTable,
    kMapShapesTable,
    kTableCount
  };

 protected:
  // The steps of OnNewDocument that the backdrop vocabulary and the text styles fill: the four
  // keyword tables; the symbol and text styles, text colours and font lists (false when one
  // cannot be made, reported); the font reports.
  virtual void BuildBackdropVocabulary();
  virtual BOOL BuildTextStyles();
  virtual void ReportFonts();

  FItemSet layerFlags_;

 private:
  // The main frame's tool bar drawn again (its title and active-layer boxes), when it has one.
  static void RedrawToolBar();
  bool IsTableEmpty(Table table) const;
  // The shape of the id with the shapes' lock held, made when its slot still waits.
  FSilhouetteSet* FindShapeLocked(LONG id) const;
  // The fixed shape of the row made into its waiting slot.
  FSilhouetteSet* MakeShapeLocked(int row, POSITION slot) const;

  CString titleText_;
  WORD titleKind_ = 0;
  FItemList backdropModes_;
  FGridRect extentToShow_;
  FGridRect mapExtent_;
  double mapScale_ = 0;
  std::unique_ptr<FBkdrpSymbolStyles> symbolStyles_;
  std::unique_ptr<FTextColours> textColours_;
  FItemSet mapFonts_;
  FItemSet labelFonts_;
  FItemSet boldFonts_;
  std::unique_ptr<FBkdrpTextStyles> textStyles_;
  FItemList commandNames_;
  FItemList sublayerKeys_;
  FIntegerList fontScales_;
  FScaleList mapScales_;
  FIntegerList labelHeights_;
  FIntegerList symbolSizes_;
  FDefinitionSet sublayerDefinitions_;
  FItemList importActions_;
  FItemList drawingModels_;
  FItemSet backdropKeywords_;
  FDefinitionSet backdropColours_;
  // A fixed shape not made yet holds an empty slot at its row; the drawing thread may make one.
  mutable std::recursive_mutex shapesMutex_;
  mutable FObjectList mapShapes_;
  CString tableNames_[kTableCount];
};

// The map document the application shows; null when there is none.
ROroDocument* GetActiveMapDocument();
// That document's current chart; null without either.
const FChart* GetActiveMapChart();
// The two as the values and tables below the windows read them (geo/active_map.h): installed by
// every map document made.
void InstallActiveMapDocument();
