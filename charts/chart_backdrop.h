#pragma once
// What a chart asks of its vector backdrop. The backdrop model in map/ implements it and
// installs its factory at start-up; until one is installed a chart has no backdrop.
#include <memory>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CWnd;
class FChart;
class ROroLayer;

class FChartBackdrop {
 public:
  virtual ~FChartBackdrop() = default;
  // Everything read again from the layer file; 0 when it cannot be read.
  virtual BOOL Reload(const CString& path) = 0;
  // Only the sublayer and colour tables read again from the backdrop's own file.
  virtual BOOL ReloadTablesOnly() = 0;
  // The file the backdrop was read from; empty before.
  virtual CString GetFilePath() const = 0;
  // The layer's features made from the backdrop's entities; none until the model has them.
  virtual void BuildFeatures(ROroLayer* layer, CWnd* progress) { (void)layer, (void)progress; }
};

using FChartBackdropFactory = std::unique_ptr<FChartBackdrop> (*)(FChart& chart);
// Installs the factory (null removes it) and gives back the one before.
FChartBackdropFactory SetChartBackdropFactory(FChartBackdropFactory factory);
FChartBackdropFactory GetChartBackdropFactory();
