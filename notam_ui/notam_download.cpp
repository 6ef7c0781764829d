/*
 * Runs the download script in a modal dialog that fills a stream, saves that stream as a text file
 * in the archive, records the path in the chart's settings and hands the file to the merge. Each
 * step is reached only when the one before it succeeded, so an early return leaves the setting and
 * the NOTAMs untouched. Reload goes straight to the same merge with an empty path.
 */
#include "notam_ui/notam_download.h"

#include "airspace/airspace_document.h"
#include "charts/chart_manager.h"
#include "foundation/date.h"
#include "foundation/file_type_ids.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "notam/http_script.h"
#include "notam/notam_reference_files.h"
#include "notam_ui/notam_source_merge.h"
#include "notam_ui/script_dialog.h"
#include "notam/string_ids.h"
#include "storage/stream_file.h"
#include "ui/box_report_sink.h"
#include "ui/status_bar_progress.h"

namespace {

constexpr char kDownloadSetting[] = "NOTAMDownload";
constexpr char kEmptyName[] = "bulletin";
constexpr int kLongestName = 64;

void ShowTerminated(UINT reasonId) { FMessage::WithArgument(kIdsCommandTerminated, StrLoad(reasonId)).ShowWarning(); }

bool IsKeptNameByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

CString MakeNotamArchiveName(const CString& resultName, const CTime& when) {
  CString word = resultName;
  // Trailing blanks go first, or the search for the last blank would stop at them and leave an
  // empty word: "Area PIB-2_x " gives "PIB-2_x".
  word.TrimRight(' ');
  if (const int blank = word.ReverseFind(' '); blank >= 0) word = word.Mid(blank + 1);
  CString name;
  for (int i = 0; i < word.GetLength() && name.GetLength() < kLongestName; ++i)
    name += IsKeptNameByte(word[i]) ? word[i] : '_';
  if (name.IsEmpty()) name = kEmptyName;
  return name + " (" + FDate::FromTime(when).FormatYearMonthDay('-') + " " + when.Format("%H-%M") + ")";
}

void DownloadNotams(FAirspace* airspace) {
  if (!airspace) return;
  const CString scriptPath = GetNotamScriptPath();
  if (scriptPath.IsEmpty()) {
    ShowTerminated(kIdsScriptNotFound);
    return;
  }
  FHTTPScript script(scriptPath);
  if (!script.LoadScriptFile()) {
    ShowTerminated(kIdsScriptFailedToLoad);
    return;
  }
  FStreamFile stream{CString()};
  FScriptDialog dialog(&script, &stream);
  // No message here: after a cancel or a network error the box has already been shown when DoModal
  // returns.
  if (dialog.DoModal() != FScriptDialog::kScriptDone) return;
  if (stream.GetUsedLength() <= 0) {
    FMessage::WithArgument(kIdsPageHasNoContent, script.GetHost()).ShowWarning();
    return;
  }

  const CString path = MakeNotamArchiveFilePath(MakeNotamArchiveName(script.GetResultName(), CTime::GetCurrentTime()), kFileTypeText);
  if (path.IsEmpty()) return;
  // Written whole, so a failed write leaves the bulletin saved before under this name.
  if (!stream.SaveText(path)) {
    ShowTerminated(kIdsSavingToFileFailed);
    return;
  }
  // Without a chart manager only the setting is skipped; the merge still runs.
  if (FChartManager* manager = CurrentChartManager())
    manager->WriteChartString(kDownloadSetting, path);
  FMessage::WithTwoArguments(kIdsPibDownloaded, script.GetResultName(), path).ShowInformation();
  MergeNotamSource(airspace, path, BoxReportSink(), StatusBarProgress());
}

void ReloadNotams(FAirspace* airspace) { MergeNotamSource(airspace, CString(), BoxReportSink(), StatusBarProgress()); }
