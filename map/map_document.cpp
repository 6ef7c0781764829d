#include "map/map_document.h"

#include <iterator>
#include <memory>
#include <mutex>

#include "charts/chart.h"
#include "charts/chart_backdrop.h"
#include "shapes/draw_command_names.h"
#include "drawing/string_ids.h"
#include "foundation/dword_option.h"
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
#include "graphics/active_document.h"
#include "graphics/application.h"
#include "messages/plural.h"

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

constexpr int kMapShapeCount = static_cast<int>(std::size(kMapShapes));

// The shape of the row; a shape made over another takes it from the shapes of the document.
template <typename Find>
FSilhouetteSet* MakeMapShape(const MapShape& shape, Find find) {
  switch (shape.source) {
    case ShapeSource::kDrawn:
      return new FSilhouetteSet(shape.id, CString(shape.text), shape.largest, shape.smallest);
    case ShapeSource::kBitmap:
      return new FSilhouetteSet(shape.id, CString(shape.text), shape.resourceOrSource, shape.largest,
                                shape.smallest);
    case ShapeSource::kRectangular:
      return new FRectangularImage(shape.id, CString(shape.text));
    case ShapeSource::kSoft:
      return new FSoftImage(shape.id, CString(shape.text), find(shape.resourceOrSource));
    case ShapeSource::kRectangularOver:
      return new FRectangularImage(shape.id, find(shape.resourceOrSource), CString(shape.text));
  }
  return nullptr;
}

// The shapes as first made in this process, by row, copied into each later document. Any
// thread may make a shape, so the table has its own lock.
struct BuiltShapes {
  std::mutex mutex;
  std::unique_ptr<FSilhouetteSet> rows[kMapShapeCount];
};

BuiltShapes& Built() {
  static auto* built = new BuiltShapes;
  return *built;
}

// Kept for copying: GDI+ is on (off, the shapes come out empty) and no image report asks for
// each build's pictures.
bool SharesShapes() {
  const FApplication* app = GetApplication();
  return app && app->GdiPlusStarted() && !SilhouetteTableReportsOn();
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
  InstallActiveMapDocument();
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
  std::lock_guard lock(shapesMutex_);
  return FindShapeLocked(id);
}

FSilhouetteSet* ROroDocument::FindShapeLocked(LONG id) const {
  int row = 0;
  for (POSITION pos = mapShapes_.GetHeadPosition(); pos; ++row) {
    const POSITION slot = pos;
    auto* shape = static_cast<FSilhouetteSet*>(FPointerList::ElementAt(mapShapes_.GetNext(pos)));
    // Only the fixed rows wait in empty slots; added shapes are never null.
    if (!shape && row < kMapShapeCount && kMapShapes[row].id == id) return MakeShapeLocked(row, slot);
    if (shape && shape->GetId() == id) return shape;
  }
  return nullptr;
}

FSilhouetteSet* ROroDocument::MakeShapeLocked(int row, POSITION slot) const {
  FSilhouetteSet* shape = nullptr;
  const bool shared = SharesShapes();
  BuiltShapes& built = Built();
  {
    std::lock_guard lock(built.mutex);
    if (shared && built.rows[row]) shape = built.rows[row]->MakeCopy();
  }
  if (!shape) {
    shape = MakeMapShape(kMapShapes[row], [this](LONG source) { return FindShapeLocked(source); });
    if (shared && shape) {
      std::lock_guard lock(built.mutex);
      if (!built.rows[row]) built.rows[row].reset(shape->MakeCopy());
    }
  }
  mapShapes_.SetAt(slot, shape);
  return shape;
}

const FObjectList& ROroDocument::GetMapShapes() const {
  std::lock_guard lock(shapesMutex_);
  int row = 0;
  for (POSITION pos = mapShapes_.GetHeadPosition(); pos && row < kMapShapeCount; ++row) {
    const POSITION slot = pos;
    if (!mapShapes_.GetNext(pos)) MakeShapeLocked(row, slot);
  }
  return mapShapes_;
}

void ROroDocument::AddSymbolShape(FSilhouetteSet* shape) {
  std::lock_guard lock(shapesMutex_);
  if (shape) mapShapes_.AddTail(shape);
}

void ROroDocument::BuildSymbolShapes() {
  std::lock_guard lock(shapesMutex_);
  mapShapes_.RemoveAll();
  // Painting and reducing the shapes is a good share of a start-up whose first drawing needs a
  // few of them: each waits in its slot until asked for. They come out the same every time, so
  // the first made in the process is kept and later documents take copies. All made at once and
  // afresh while image reports are asked for (each build captures its pictures, in order) and
  // without GDI+ (which leaves them empty).
  if (SharesShapes()) {
    for (int row = 0; row < kMapShapeCount; ++row) mapShapes_.Add(nullptr, TRUE);
    return;
  }
  for (const MapShape& shape : kMapShapes)
    if (FSilhouetteSet* made = MakeMapShape(shape, [this](LONG source) { return FindShapeLocked(source); }))
      mapShapes_.AddTail(made);
}

ROroDocument* GetActiveMapDocument() { return ActiveDocumentAs<ROroDocument>(); }

const FChart* GetActiveMapChart() {
  const ROroDocument* document = GetActiveMapDocument();
  return document ? document->GetCurrentChart() : nullptr;
}
