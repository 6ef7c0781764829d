#pragma once
// FChartContents: a part of the current chart's reference data (its airspace, its waypoints),
// which the chart manager holds and reads anew for each chart it selects. The folders that own
// the data make the parts; the document hands them to its chart manager.
class FChartContents {
 public:
  virtual ~FChartContents() = default;
  // Before another chart is selected: the part offers its unsaved changes for saving.
  virtual void QuerySaveChanges() {}
  // The part of the current chart read anew; the read's result.
  virtual int Load() = 0;
};
