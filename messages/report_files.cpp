// The report files: analyses append their reports to a text file beside the log, but only
// when the user has created it.
#include <algorithm>

#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/string_ids.h"
#include "foundation/string_option.h"
#include "foundation/text_file.h"
#include "messages/run_log.h"
#include "messages/str_build.h"
#include "messages/str_framed_line.h"
#include "messages/string_ids.h"

namespace {

// GroupReportText cuts each group to this many parts before it fills the kIdsThirtyCells message.
constexpr int kPartsPerLine = 30;
constexpr int kLinesWriteBuffer = 524288;

// Counts characters, not bytes, so that a letter stored as two UTF-8 bytes takes one column when
// lines are measured and underlined.
int Width(const CString& text) { return platform::Utf8CharCount(text.view()); }

// The report, opened at its end when something exists at its path; closed when done.
class ReportFile {
 public:
  explicit ReportFile(const CString& path, int writeBuffer = 0) : file_(path, FTextFile::kStandardBufferSize) {
    // Existence is tested before the open, so a run whose user made no report file leaves none
    // behind.
    open_ = !path.IsEmpty() && PathExists(path) && file_.OpenForAppend(writeBuffer);
  }
  ~ReportFile() {
    if (open_) file_.Close();
  }
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  bool IsOpen() const { return open_; }
  void WriteLine(const CString& text) {
    // Without an open report the call does nothing, which lets most callers write without asking
    // IsOpen first.
    if (open_) file_.WriteLine(text, 0);
  }
  void WriteLines(const FStringList& lines, BOOL progress) {
    if (open_) file_.WriteLines(lines, progress);
  }

 private:
  FTextFile file_;
  bool open_ = false;
};

// A rule of exactly width characters from the pattern.
CString RuleOf(const CString& givenPattern, int width) {
  width = std::max(width, 0);
  CString pattern = givenPattern.IsEmpty() ? StrRepeatChar('-', width) : givenPattern;
  // At least ten characters, so two or more are left to repeat once both marks are cut off.
  const bool framed = pattern.GetLength() > 9 && pattern.Left(4) == "////" && pattern.Right(4) == "////";
  if (framed) pattern = pattern.Mid(4, pattern.GetLength() - 8);
  while (!pattern.IsEmpty() && pattern.GetLength() < width) pattern += pattern;
  // For "////ab////" and width 12, "ab" has doubled to 16 characters and is cut to 12 here; the
  // framed case then keeps 12 - 8 = 4 of them, "abab", between the two marks.
  CString rule = pattern.Left(width);
  if (framed) rule = "////" + rule.Mid(std::min(4, rule.GetLength()), std::max(0, rule.GetLength() - 8)) + "////";
  return rule;
}

}  // namespace

CString FRunLog::GetReportPath() const {
  // The path derived from the log is only the default: a "Report" entry under PATHS in the profile
  // replaces it.
  return FStringOption("PATHS", "Report", PathReplaceTitle(LogPath, StrLoad(kIdsReportWord))).GetValue();
}

CString FRunLog::GetCapturePath() const {
  return FStringOption("PATHS", "Capture", PathReplaceTitle(LogPath, StrLoad(kIdsCaptureTitle))).GetValue();
}

void FRunLog::WriteReportLine(const CString& text) {
  ReportFile report(GetReportPath());
  report.WriteLine(text);
}

void FRunLog::WriteReportLines(const FStringList* lines, int progress) {
  // WriteReportLinesIfAny passes its list on unchecked, so null has to be accepted here.
  if (!lines) return;
  ReportFile report(GetReportPath(), kLinesWriteBuffer);
  report.WriteLines(*lines, progress);
}

void FRunLog::WriteReportHeading(const CString& text, int width) {
  ReportFile report(GetReportPath());
  const CString line = StrFramedLine(text, width);
  report.WriteLine(line);
  // Measured from the finished line, not taken from width, so the rule is as long as the heading
  // really is.
  report.WriteLine(StrRepeatChar('/', Width(line)));
}

void FRunLog::WriteReportRule(const CString& pattern, int width) {
  ReportFile report(GetReportPath());
  report.WriteLine(RuleOf(pattern, width));
}

FStringList FRunLog::GroupReportText(const FStringList* parts) {
  FStringList lines;
  if (!parts) return lines;
  const CString mark = StrLoad(kIdsFrameMark);
  std::vector<CString> group;
  auto endGroup = [&] {
    // An empty group adds no line, so a "\n" right after a mark or another "\n" leaves no gap.
    if (group.empty()) return;
    // Parts past the thirtieth are dropped, not carried over to a further line.
    if (group.size() > kPartsPerLine) group.resize(kPartsPerLine);
    lines.Append(StrFramedMessage(kIdsThirtyCells, group, 0));
    group.clear();
  };
  for (POSITION pos = parts->GetHeadPosition(); pos;) {
    const CString& part = parts->GetNext(pos);
    if (part == "\n" || part == mark) {
      endGroup();
      if (part == mark) lines.Append(mark);
    } else {
      group.push_back(part);
    }
  }
  // The last group usually has no "\n" or mark after it to end it.
  endGroup();
  return lines;
}

int FRunLog::WriteReportBlock(const FStringList* parts, int width) { return WriteFramedLines(parts, width, true); }

void FRunLog::WriteReportText(const FStringList* parts, int width) { WriteFramedLines(parts, width, false); }

int FRunLog::WriteFramedLines(const FStringList* parts, int width, bool leadingRule) {
  ReportFile report(GetReportPath());
  // Returns before any grouping; the 0 tells the caller of WriteReportBlock that nothing was
  // written.
  if (!report.IsOpen()) return 0;
  const FStringList lines = GroupReportText(parts);
  // The whole list is measured before the first write, because the rule and the padding of each
  // line need the final width. It only grows: a given 4 becomes 13 for "//// a b ////".
  for (POSITION pos = lines.GetHeadPosition(); pos;) width = std::max(width, Width(lines.GetNext(pos)));
  if (leadingRule) {
    // Comes out as a single line break in the file, not two.
    report.WriteLine("\n");
    report.WriteLine(StrRepeatChar('/', width));
  }
  // The lines already carry their frame; StrFramedLine stretches it to the width, so "//// c ////"
  // is padded to 13 and a lone "////" becomes a full rule.
  for (POSITION pos = lines.GetHeadPosition(); pos;) report.WriteLine(StrFramedLine(lines.GetNext(pos), width));
  return width;
}
