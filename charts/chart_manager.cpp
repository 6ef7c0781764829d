/*
 * Turns the sections of a profile into charts, keeps them in a list and switches which one is
 * loaded. ReadDefinitions makes the profile and empties the list, then Load adds a chart for a
 * section once its definition parses. Select moves the list's mark and swaps the loaded contents.
 * The string and list accessors use the marked chart's name as their section in that same profile,
 * so they need a selected chart.
 */
#include "charts/chart_manager.h"

#include <new>

#include "charts/chart.h"
#include "charts/string_ids.h"
#include "foundation/csv_list.h"
#include "foundation/profile_map.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "messages/message.h"
#include "messages/str_edit.h"
#include "messages/string_ids.h"
#include "platform/sys/file_operations.h"
#include "platform/sys/paths.h"

FChartList::FChartList() = default;

// Defined here because destroying the owned charts needs the complete FChart, which the header
// only forward declares.
FChartList::~FChartList() = default;

void FChartList::Append(std::unique_ptr<FChart> chart) { charts_.push_back(std::move(chart)); }

// Destroys the charts, so pointers handed out earlier dangle. The mark is an index and must be
// reset too, or GetCurrent would index an empty vector.
void FChartList::RemoveAll() {
  charts_.clear();
  current_ = -1;
}

FChart* FChartList::GetCurrent() const { return current_ >= 0 ? GetAt(current_) : nullptr; }

BOOL FChartList::SelectByName(const CString& name) {
  for (int i = 0; i < GetCount(); ++i) {
    if (GetAt(i)->GetName().CompareNoCase(name) == 0) {
      current_ = i;
      return TRUE;
    }
  }
  return FALSE;
}

FChart* FChartList::FindChart(const CString& text, BOOL byName) const {
  for (const auto& chart : charts_) {
    if ((byName ? chart->GetName() : chart->GetChartFolder()) == text) return chart.get();
  }
  return nullptr;
}

void FChartList::GetChartNames(FStringList& names) const {
  for (const auto& chart : charts_) names.Append(chart->GetName());
}

CString FChartList::GetCurrentName() const {
  const FChart* chart = GetCurrent();
  return chart ? chart->GetName() : CString();
}

FChartManager::FChartManager(const CString& definitionsPath, const CString& chartsFolder, const CString& name)
    : definitionsPath_(definitionsPath), chartsFolder_(chartsFolder) {
  SetName(name);
}

FChartManager::~FChartManager() = default;

BOOL FChartManager::ReadDefinitions(const CString& memorySite) {
  chartProfile_.reset(new (std::nothrow) FChartProfileMap);
  if (!chartProfile_) {
    ReportMemory(memorySite, definitionsPath_);
    return FALSE;
  }
  // "Charts.ini" and "charts.ini" are one file: later writes go to the one on disk.
  const CString path = platform::ResolvePath(definitionsPath_);
  const BOOL present = platform::PathIsPresent(path);
  // A missing file does not count as a failed load: the flag stays FALSE, so later writes can
  // still report success.
  loadFailed_ = present && !chartProfile_->Load(path, FALSE);
  if (!present || loadFailed_) {
    if (!present) chartProfile_->Load(path, FALSE);
    FMessage::WithArgument(kIdsProfileLoadError, definitionsPath_).ShowWarning();
  }
  chartList_.RemoveAll();
  return TRUE;
}

BOOL FChartManager::Load() {
  if (!ReadDefinitions("ChrtMgr:Load:E001")) return FALSE;
  FStringList names;
  chartProfile_->GetSectionNames(names);
  for (int i = 0; i < static_cast<int>(names.GetCount()); ++i) {
    const CString name = names.GetAt(i);
    std::unique_ptr<FChart> chart(new (std::nothrow) FChart(this, name));
    // Running out of memory keeps the charts made so far, and Load still returns TRUE.
    if (!chart) break;
    if (chart->ParseDefinition(chartProfile_->GetString(name, "Definition", CString())))
      chartList_.Append(std::move(chart));
  }
  return TRUE;
}

BOOL FChartManager::Select(const CString& name, BOOL withContents) {
  if (name.IsEmpty()) return TRUE;
  // The name is looked up first: an unknown one must not leave the current chart without its
  // heap, which its tiles still draw from.
  FChart* previous = chartList_.GetCurrent();
  if (!chartList_.SelectByName(name)) {
    FMessage::WithArgument(kIdsChartUnknown, name).ShowWarning();
    return FALSE;
  }
  // Selecting the current chart again makes previous the new chart as well, so it is unloaded and
  // then loaded afresh.
  if (previous) previous->Unload();
  chartList_.GetCurrent()->Load(withContents);
  return TRUE;
}

CString FChartManager::ReadChartString(const CString& key, const CString& fallback) const {
  const FChart* chart = chartList_.GetCurrent();
  // The profile can be null while a chart is current: ReadDefinitions returns on a failed
  // allocation before it empties the old list.
  if (!chart || !chartProfile_) return CString();
  return chartProfile_->GetString(chart->GetName(), key, fallback);
}

BOOL FChartManager::WriteChartString(const CString& key, const CString& value) {
  const FChart* chart = chartList_.GetCurrent();
  if (!chart || !chartProfile_) return FALSE;
  const BOOL written = chartProfile_->WriteString(chart->GetName(), key, value);
  return written && !loadFailed_;
}

void FChartManager::ReadChartList(const CString& key, const CString& fallback, FStringList& list) const {
  CString text = ReadChartString(key, fallback);
  StrStripParentheses(text, false);
  const FCSVList parts(text, FALSE);
  // "(track,photo)" adds two entries here; whatever the list already held stays in front of them.
  for (int i = 0; i < static_cast<int>(parts.GetCount()); ++i) list.Append(parts.GetAt(i));
}

BOOL FChartManager::WriteChartList(const CString& key, const FStringList& list) {
  return WriteChartString(key, list.GetCount() ? list.GetCSVLine(TRUE, FALSE) : CString());
}
