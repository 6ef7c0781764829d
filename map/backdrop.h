#pragma once
// FBackdrop: a chart's vector backdrop, the tree of backdrop entities read from the chart's
// layer file, with the record formats that file carries. Loading also fills the map document's
// sublayer definitions and backdrop colour schemes from the file's "backdrop tables block".
// The command blocks of the polygon images are read only when first drawn.
#include "charts/chart_backdrop.h"
#include "shapes/drawings.h"

class CWnd;
class FBackdropEntity;
class FBuffer;
class FChart;
class FLayerFile;

class FBackdrop : public FDrawings, public FChartBackdrop {
 public:
  // Reload flags.
  static constexpr DWORD kReloadClear = 1;
  static constexpr DWORD kReloadTables = 2;
  static constexpr DWORD kReloadReport = 4;
  static constexpr LONG kTablesBlockKind = 300;
  static constexpr char kEntityFormat[] = "backdrop entity";
  static constexpr char kTablesFormat[] = "backdrop tables block";
  static constexpr char kLegacyFormat[] = "entity attributes";

  // An empty name is "backdrop". The projection is the chart's (id 1 without a chart).
  FBackdrop(FChart* chart, const CString& name);
  ~FBackdrop() override;

  CString GetTypeWord() const override { return GetLayerKindName(); }
  CString GetLayerKindName() const;
  FStringList* GetBlockNames() const override;
  FChart* GetChart() const { return chart_; }

  FDrawingEntity* CreateEntityFromBlock(const BYTE* record, FDrawingEntity* parent) override;
  // The class of the record's kind; chart sublayers hang on the backdrop, the others on the
  // parent. None for an unknown kind.
  FBackdropEntity* CreateEntity(const BYTE* record, FDrawingEntity* parent);

  BOOL Reload(const CString& path, DWORD flags, CWnd* progress);
  // As a chart reads it: cleared, with the tables, reported.
  BOOL Reload(const CString& path) override;
  CString GetFilePath() const override { return FDrawings::GetFilePath(); }
  BOOL ReloadFormats(FLayerFile* file);
  BOOL ReloadTables(FLayerFile* file);
  // The tables of the file of the last load only.
  BOOL ReloadTablesOnly() override;
  // The layer's features in sublayer order; "strokes" sublayers in a row share a group
  // feature, a run left at the end included.
  void BuildFeatures(ROroLayer* layer, CWnd* progress) override;
  // The stored length of a tables-block payload by the format.
  int GetBufferLength(FBuffer* buffer, const FFieldList* format);

  // The summary of the loaded backdrop in the report file: a title block with the action's
  // text and the path, a block per chart sublayer in sublayer order, the closing heading.
  void Report(UINT actionId, const CString& path);
  // The wider of the polygon and the text column headings.
  int GetHeadingWidth() const override;

  // Writes the backdrop as a layer file at the path: the two formats, the tables block with
  // the document's sublayer definitions and colour schemes, and the entities.
  BOOL Write(const CString& path);
  // The formats a backdrop file carries, as this program writes them.
  static FFieldList* NewEntityFormat();
  static FFieldList* NewTablesFormat();

 private:
  BOOL ReloadEntities(FLayerFile& file, CWnd* progress);
  BOOL ExtractTables(FBuffer* buffer, const FFieldList* format, int depth);
  BOOL AssignTables(FBuffer* buffer, const FFieldList* format);
  BOOL WriteTables(FLayerFile& file);

  FChart* chart_;
};

// Makes every chart's backdrop an FBackdrop from now on; called once at start-up.
void InstallChartBackdropFactory();
