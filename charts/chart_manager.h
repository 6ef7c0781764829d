#pragma once
// FChartManager: the chart definitions file, the charts folder and the list of charts read
// from it, one of which may be current. The per-chart settings other subsystems keep live in
// the current chart's section of the definitions file.
#include <memory>
#include <vector>

#include "foundation/item.h"

class FChart;
class FChartProfileMap;
class FStringList;

// The charts in the definitions file's order; the current mark is the current chart.
class FChartList {
 public:
  FChartList();
  ~FChartList();
  FChartList(const FChartList&) = delete;
  FChartList& operator=(const FChartList&) = delete;

  void Append(std::unique_ptr<FChart> chart);
  void RemoveAll();
  int GetCount() const { return static_cast<int>(charts_.size()); }
  FChart* GetAt(int index) const { return charts_[static_cast<std::size_t>(index)].get(); }
  FChart* GetCurrent() const;
  // Moves the mark to the first chart of that name, case ignored; FALSE (mark kept) when none.
  BOOL SelectByName(const CString& name);
  // The first chart whose name (byName) or folder equals the text exactly; the mark stays.
  FChart* FindChart(const CString& text, BOOL byName) const;
  void GetChartNames(FStringList& names) const;
  CString GetCurrentName() const;

 private:
  std::vector<std::unique_ptr<FChart>> charts_;
  int current_ = -1;
};

class FChartManager : public FItem {
 public:
  FChartManager(const CString& definitionsPath, const CString& chartsFolder, const CString& name);
  ~FChartManager() override;
  FChartManager(const FChartManager&) = delete;
  FChartManager& operator=(const FChartManager&) = delete;

  // Reads the definitions file (E0701 when it cannot be) and makes a chart of every valid
  // section, in the file's order. 0 only when the profile could not be made.
  virtual BOOL Load();
  // Unloads the current chart and loads the named one (case ignored) as current. An empty name
  // does nothing; an unknown one shows E0450 and returns 0, leaving the current chart loaded.
  virtual BOOL Select(const CString& name, BOOL withContents);

  const CString& GetDefinitionsPath() const { return definitionsPath_; }
  const CString& GetChartsFolder() const { return chartsFolder_; }
  FChartProfileMap* GetChartProfile() const { return chartProfile_.get(); }
  FChartList& GetChartList() { return chartList_; }
  const FChartList& GetChartList() const { return chartList_; }
  FChart* GetCurrentChart() const { return chartList_.GetCurrent(); }

  // The key of the current chart's section; empty without a current chart, whatever the
  // fallback.
  CString ReadChartString(const CString& key, const CString& fallback) const;
  // Sets the key in the current chart's section and rewrites the definitions file. 0 without a
  // current chart; after the file failed to load, memory only and 0, so that the charts it
  // holds are never overwritten.
  BOOL WriteChartString(const CString& key, const CString& value);
  // The value without one pair of surrounding brackets, split at commas.
  void ReadChartList(const CString& key, const CString& fallback, FStringList& list) const;
  // Joined as one CSV line in brackets; an empty list writes an empty value.
  BOOL WriteChartList(const CString& key, const FStringList& list);

 protected:
  // A new profile read from the definitions file (E0701 when it cannot be, and a file that
  // failed to load is never written) and an empty chart list; 0 when the profile cannot be made.
  BOOL ReadDefinitions(const CString& memorySite);

  CString definitionsPath_;
  CString chartsFolder_;
  std::unique_ptr<FChartProfileMap> chartProfile_;
  FChartList chartList_;
  BOOL loadFailed_ = FALSE;
};
