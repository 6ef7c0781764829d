#include "map/map_document.h"

#include <memory>
#include <vector>

#include "charts/chart.h"
#include "charts/chart_backdrop.h"
#include "drawing/draw_command_names.h"
#include "drawing/string_ids.h"
#include "foundation/flags_item.h"
#include "foundation/message_boxes.h"
#include "foundation/string_ids.h"
#include "geo/string_ids.h"
#include "graphics/rectangular_image.h"
#include "graphics/silhouette_drawing.h"
#include "graphics/soft_image.h"
#include "graphics/string_ids.h"
#include "map/backdrop_mode.h"
#include "map/string_ids.h"
#include "map/text_colours.h"
#include "map/text_styles.h"
#include "messages/application.h"
#include "messages/plural.h"
#include "storage/dword_option.h"

namespace {

constexpr const char* kMapDocumentScaleSteps = "8,16,32,64,128,256,512,1024,2048";
constexpr const char* kMapDocumentLabelHeights = "30,24,18,15,14,12,10,8,0";
constexpr const char* kMapDocumentSymbolSizes = "45,37,31,27,23,19,15,11,9";

// The two words of each table's name, in the order of the tables.
constexpr UINT kTableWords[ROroDocument::kTableCount][2] = {
    {kIdsBackdropWord, kIdsModeWord},  {kIdsCommandWord, kIdsNameWord},
    {kIdsSublayerWord, kIdsKeyWord},   {kIdsFontWord, kIdsScaleWord},
    {kIdsMapWord, kIdsScaleWord},      {kIdsLabelWord, kIdsHeightWord},
    {kIdsSublayerWord, kIdsDefinitionWord}, {kIdsImportWord, kIdsActionWord},
    {kIdsDrawingWord, kIdsModelWord},  {kIdsBackdropWord, kIdsColourWord},
    {kIdsMapWord, kIdsShapeWord},
};

// The tables the start-up check tests, in its order.
constexpr ROroDocument::Table kCheckedTables[] = {
    ROroDocument::kCommandNamesTable,   ROroDocument::kFontScalesTable,
    ROroDocument::kMapScalesTable,      ROroDocument::kSublayerDefinitionsTable,
    ROroDocument::kSublayerKeysTable,   ROroDocument::kImportActionsTable,
    ROroDocument::kDrawingModelsTable,  ROroDocument::kBackdropColoursTable,
    ROroDocument::kMapShapesTable,
};

// How a map shape is made: drawn, from a one-bit bitmap, from rectangles, or softened from or
// cut into an earlier shape of the table.
enum class ShapeSource { kDrawn, kBitmap, kRectangular, kSoft, kRectangularOver };

struct MapShape {
  LONG id;
  ShapeSource source;
  const char* text;  // the name, or a rectangular image's definition text
  int largest;
  int smallest;
  int resourceOrSource;  // the bitmap resource, or the shape a soft or ghost image is made over
};

constexpr MapShape kMapShapes[] = {
    {kSilhouetteArrow, ShapeSource::kDrawn, "arrow shape", 31, 5, 0},
    {kSilhouetteArrow34, ShapeSource::kDrawn, "arrow34 shape", 31, 5, 0},
    {kSilhouetteCairn, ShapeSource::kDrawn, "cairn shape", 31, 7, 0},
    {kSilhouetteDisc, ShapeSource::kDrawn, "disc shape", 65, 3, 0},
    {kSilhouetteRing, ShapeSource::kDrawn, "ring shape", 31, 3, 0},
    {kSilhouetteChute, ShapeSource::kDrawn, "chute shape", 65, 5, 0},
    {21, ShapeSource::kRectangular, "letterbox shape,(61,9),((500,500,1000,355,BS))", 0, 0, 0},
    {22, ShapeSource::kRectangular, "column shape,(61,9),((500,500,355,1000,BS))", 0, 0, 0},
    {100, ShapeSource::kRectangular, "solid cross shape,(45,9),((500,500,1000,161,BS),(500,500,161,1000,BS))", 0, 0,
     0},
    {101, ShapeSource::kRectangular, "thick cross shape,(45,9),((500,500,1000,161,BTX),(500,500,161,1000,BTX))", 0,
     0, 0},
    {102, ShapeSource::kRectangular,
     "hollow cross shape,(45,9),((500,500,1000,161,BTX),(500,500,161,1000,BTX),(500,500,1000,161,WT),(500,500,161,"
     "1000,WT))",
     0, 0, 0},
    {103, ShapeSource::kRectangular,
     "open cross shape,(61,9),((500,500,1000,161,B),(500,500,161,1000,B),(500,500,290,290,WS))", 0, 0, 0},
    {112, ShapeSource::kBitmap, "drag shape", 31, 11, 10356},
    {300, ShapeSource::kBitmap, "flight shape", 31, 7, 10355},
    {301, ShapeSource::kBitmap, "task shape", 31, 7, 10354},
    {403, ShapeSource::kSoft, "soft disc shape", 0, 0, kSilhouetteDisc},
    {503, ShapeSource::kRectangularOver, "ghost cross shape,,((500,500,1000,161,WTX),(500,500,161,1000,WTX))", 0, 0,
     403},
};

// The shape of the row; a shape made over another takes it from the shapes made so far.
FSilhouetteSet* MakeMapShape(const MapShape& shape, const ROroDocument& document) {
  switch (shape.source) {
    case ShapeSource::kDrawn:
      return new FSilhouetteSet(shape.id, CString(shape.text), shape.largest, shape.smallest);
    case ShapeSource::kBitmap:
      return new FSilhouetteSet(shape.id, CString(shape.text), shape.resourceOrSource, shape.largest,
                                shape.smallest);
    case ShapeSource::kRectangular:
      return new FRectangularImage(shape.id, CString(shape.text));
    case ShapeSource::kSoft:
      return new FSoftImage(shape.id, CString(shape.text), document.GetSymbolShape(shape.resourceOrSource));
    case ShapeSource::kRectangularOver:
      return new FRectangularImage(shape.id, document.GetSymbolShape(shape.resourceOrSource), CString(shape.text));
  }
  return nullptr;
}

// The shapes as first built in this process, copied into each later document.
std::vector<std::unique_ptr<FSilhouetteSet>>& BuiltShapes() {
  static auto* shapes = new std::vector<std::unique_ptr<FSilhouetteSet>>;
  return *shapes;
}

}  // namespace

ROroDocument::ROroDocument()
    : layerFlags_(0, CString(), -1),
      mapFonts_(0, CString(), -1),
      labelFonts_(0, CString(), -1),
      boldFonts_(0, CString(), -1),
      sublayerDefinitions_(0, CString()),
      backdropKeywords_(0, CString(), -1),
      backdropColours_(0, CString()) {
  for (int table = 0; table < kTableCount; ++table) {
    tableNames_[table] = StrPluralFromIds(kTableWords[table][0], kTableWords[table][1]);
  }
  backdropModes_.GetItem().SetName(tableNames_[kBackdropModesTable]);
  commandNames_.GetItem().SetName(tableNames_[kCommandNamesTable]);
  sublayerKeys_.GetItem().SetName(tableNames_[kSublayerKeysTable]);
  fontScales_.GetItem().SetName(tableNames_[kFontScalesTable]);
  mapScales_.GetItem().SetName(tableNames_[kMapScalesTable]);
  labelHeights_.GetItem().SetName(tableNames_[kLabelHeightsTable]);
  sublayerDefinitions_.SetName(tableNames_[kSublayerDefinitionsTable]);
  importActions_.GetItem().SetName(tableNames_[kImportActionsTable]);
  drawingModels_.GetItem().SetName(tableNames_[kDrawingModelsTable]);
  backdropColours_.SetName(tableNames_[kBackdropColoursTable]);
  mapShapes_.GetItem().SetName(tableNames_[kMapShapesTable]);
  // Until the keyword tables fill it, under the name their set gives it.
  backdropKeywords_.SetName(StrPluralFromIds(kIdsBackdropWord, kIdsKeywordWord));

  backdropModes_.AddTail(new FBackdropMode(kBackdropAuto, "auto"));
  backdropModes_.AddTail(new FBackdropMode(kBackdropPhoto, "photo"));
  backdropModes_.AddTail(new FBackdropMode(kBackdropTopo, "topo"));
  backdropModes_.SelectId(kBackdropAuto);
}

ROroDocument::~ROroDocument() {
  // The styles go before the fonts they point at.
  symbolStyles_.reset();
  textStyles_.reset();
  textColours_.reset();
}

BOOL ROroDocument::OnNewDocument() {
  if (!FDocument::OnNewDocument()) return FALSE;
  BuildBackdropVocabulary();
  if (!BuildTextStyles()) return FALSE;
  ReportFonts();
  commandNames_.CopyFrom(FDrawCmdNames());
  fontScales_ = FIntegerList::FromText(kMapDocumentScaleSteps);
  mapScales_ = FScaleList(kMapDocumentScaleSteps);
  labelHeights_ = FIntegerList::FromText(kMapDocumentLabelHeights);
  symbolSizes_ = FIntegerList::FromText(kMapDocumentSymbolSizes);
  // The copies take the texts' names; the tables keep their own.
  fontScales_.GetItem().SetName(tableNames_[kFontScalesTable]);
  mapScales_.GetItem().SetName(tableNames_[kMapScalesTable]);
  labelHeights_.GetItem().SetName(tableNames_[kLabelHeightsTable]);
  BuildSymbolShapes();
  if (FFlagOption(CString("REPORTS,Image,0,table")).IsSet()) mapShapes_.WriteReport(kIdsMapShapesReport, 0, nullptr);
  return TRUE;
}

bool ROroDocument::IsTableEmpty(Table table) const {
  switch (table) {
    case kBackdropModesTable: return backdropModes_.IsEmpty();
    case kCommandNamesTable: return commandNames_.IsEmpty();
    case kSublayerKeysTable: return sublayerKeys_.IsEmpty();
    case kFontScalesTable: return fontScales_.IsEmpty();
    case kMapScalesTable: return mapScales_.IsEmpty();
    case kLabelHeightsTable: return labelHeights_.IsEmpty();
    case kSublayerDefinitionsTable: return sublayerDefinitions_.GetCount() == 0;
    case kImportActionsTable: return importActions_.IsEmpty();
    case kDrawingModelsTable: return drawingModels_.IsEmpty();
    case kBackdropColoursTable: return backdropColours_.GetCount() == 0;
    case kMapShapesTable: return mapShapes_.IsEmpty();
    case kTableCount: break;
  }
  return true;
}

BOOL ROroDocument::ValidateTables() {
  BOOL valid = TRUE;
  auto check = [&](bool empty, const CString& name) {
    if (!empty) return;
    ShowFormattedMessage1(kIdsTableEmpty, name, 0);
    valid = FALSE;
  };
  // The sublayer definitions and the colours come from the chart's backdrop file: a chart
  // without one (the built-in default) leaves them empty by design.
  const FChart* chart = GetCurrentChart();
  const BOOL withBackdrop = !chart || (chart->GetBackdrop() && !chart->GetBackdrop()->GetFilePath().IsEmpty());
  for (int i = 0; i < 7; ++i) {
    const Table table = kCheckedTables[i];
    if (withBackdrop || table != kSublayerDefinitionsTable) check(IsTableEmpty(table), tableNames_[table]);
  }
  // The keyword set goes by the name of the set that filled it.
  check(backdropKeywords_.GetItems().IsEmpty(), backdropKeywords_.GetName());
  for (int i = 7; i < 9; ++i) {
    const Table table = kCheckedTables[i];
    if (withBackdrop || table != kBackdropColoursTable) check(IsTableEmpty(table), tableNames_[table]);
  }
  return valid;
}

FSilhouetteSet* ROroDocument::GetSilhouetteSet(LONG id) const {
  for (int i = 0; i < mapShapes_.GetCount(); ++i) {
    auto* shape = static_cast<FSilhouetteSet*>(mapShapes_.GetAtOrNull(i));
    if (shape && shape->GetId() == id) return shape;
  }
  return nullptr;
}

void ROroDocument::AddSymbolShape(FSilhouetteSet* shape) {
  if (shape) mapShapes_.AddTail(shape);
}

void ROroDocument::BuildSymbolShapes() {
  mapShapes_.RemoveAll();
  // Painting and reducing the shapes is a good share of a start-up, and they come out the same
  // every time: the first build of the process is kept and later documents take copies. Built
  // afresh while image reports are asked for (each build captures its pictures) and without
  // GDI+ (which leaves them empty).
  const FApplication* app = GetApplication();
  const bool shared = app && app->GdiPlusStarted() && !SilhouetteTableReportsOn();
  std::vector<std::unique_ptr<FSilhouetteSet>>& built = BuiltShapes();
  if (shared && !built.empty()) {
    for (const auto& shape : built) AddSymbolShape(shape->MakeCopy());
    return;
  }
  for (const MapShape& shape : kMapShapes) AddSymbolShape(MakeMapShape(shape, *this));
  if (!shared) return;
  for (int i = 0; i < mapShapes_.GetCount(); ++i)
    if (auto* shape = static_cast<FSilhouetteSet*>(mapShapes_.GetAtOrNull(i))) built.emplace_back(shape->MakeCopy());
}

ROroDocument* GetActiveMapDocument() {
  FApplication* app = GetApplication();
  return dynamic_cast<ROroDocument*>(app ? app->GetActiveDocument() : nullptr);
}
