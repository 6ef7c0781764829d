/*
 * Lets the user try an engine noise threshold by slider, by typing or automatically, with a graph
 * and statistics that follow. Slider moves are written into the "active" field, and a change of
 * that field moves the thumb and the graph's threshold and starts a timer. When the timer fires,
 * the threshold is tried and the fields are filled with the result. The tracking flag is off
 * during a fill, which tells program writes from the user's own. Only Apply stores the threshold
 * in the flight and analyses again.
 */
#include "replay/engine_summary_dialog.h"

#include <algorithm>

#include "analysis/engine_noise.h"
#include "analysis/fix_summary_dialog.h"
#include "analysis/performance.h"
#include "analysis/string_ids.h"
#include "flight/flight.h"
#include "foundation/dword_option.h"
#include "foundation/integer_range.h"
#include "foundation/string_map.h"
#include "graphics/application.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/timers.h"
#include "replay/barograph_view.h"
#include "replay/barograph_window.h"
#include "tasks_ui/active_task.h"
#include "ui/box_report_sink.h"
#include "ui/field_edit.h"
#include "ui/field_edit_list.h"
#include "ui/slider.h"
#include "ui/status_bar_progress.h"
#include "ui/toggle_button.h"

namespace {

constexpr DWORD kEngineGraphMode = 8;  // of the overlays only the trial engine runs
constexpr DWORD kScrollButtonStyle = 0x4000000B;  // child, owner-drawn
constexpr LONG kScrollButtonWidth = 18;
constexpr LONG kScrollButtonHeight = 12;

// Ties an edit control to its key in the statistics map, so that LoadAll can fill the field by
// name.
struct EnginePageField {
  UINT id;
  const char* name;
};
constexpr EnginePageField kEnginePageFields[5] = {{FEngineSummaryDialog::kMedianId, "median"},
                                    {FEngineSummaryDialog::kMaximumId, "maximum"},
                                    {FEngineSummaryDialog::kActiveId, "active"},
                                    {FEngineSummaryDialog::kStartsId, "starts"},
                                    {FEngineSummaryDialog::kDurationId, "duration"}};
// Index of the "active" entry in the table above; edits_ has the same order, so both must change
// together.
constexpr int kEngineActiveField = 2;

}  // namespace

FEngineSummaryDialog::FEngineSummaryDialog(CWnd* owner)
    : FTabModeless(kTemplateId, owner, kIdsEngineTab),
      graph_(std::make_unique<FBarographWindow>(kEngineGraphMode)),
      scrollLeft_(std::make_unique<CBarographButton>(TRUE)),
      scrollRight_(std::make_unique<CBarographButton>(FALSE)) {
  OnCommandId(kAutoId, [this] { OnAuto(); });
  OnCommandId(kScrollLeftId, [this] {
    graph_->ScrollEarlier();
    // Scrolling may have reached or left an end, so both buttons are updated after each step.
    EnableButtons();
  });
  OnCommandId(kScrollRightId, [this] {
    graph_->ScrollLater();
    EnableButtons();
  });
  CreateSummaryPage(this, owner, "EngnSmryDlg:Cstr:E001");
}

FEngineSummaryDialog::~FEngineSummaryDialog() = default;

// Null when there is no flight; callers test for this before they use the result.
FEngineNoise* FEngineSummaryDialog::GetEngineNoise() const {
  const CFlight* flight = GetFlight();
  return flight ? flight->GetEngineNoise() : nullptr;
}

// The order matters: the graph is built before the buttons, which depend on its column count, and
// before the slider, whose channel is aligned to it. The slider has its range before Fill places
// the thumb. Tracking stays off until Fill turns it on, so filling the fields does not count as
// typing.
BOOL FEngineSummaryDialog::OnInitDialog() {
  SetTracking(FALSE);
  FTabModeless::OnInitDialog();
  for (int i = 0; i < 5; ++i) {
    edits_[i] = std::make_unique<FFieldEdit>();
    edits_[i]->Attach(kEnginePageFields[i].id, this, kEnginePageFields[i].name, GetFieldEdits());
  }
  auto_ = std::make_unique<QToggleButton>();
  auto_->SubclassItem(kAutoId, this, 0);

  graph_->Create(GetItemRect(kGraphTemplateId), this);
  graph_->Rebuild(TRUE);
  CreateButtons();
  ShowButtons();
  EnableButtons();

  slider_ = std::make_unique<FSlider>();
  slider_->SubclassItem(kSliderId, this, 0);
  ConfigureRange();

  FEngineNoise* noise = GetEngineNoise();
  if (noise) Fill(noise->GetStatistics());
  // A stored threshold of -1 means automatic.
  if (noise && noise->GetThreshold() == -1)
    auto_->Check();
  else
    auto_->Uncheck();
  DisableItem(IDOK);
  SetDefaultButton(IDCANCEL);
  return TRUE;
}

void FEngineSummaryDialog::CreateButtons() {
  if (!scrollLeft_ || !scrollRight_) return;
  const FRect graph = GetItemRect(kGraphTemplateId);
  const FPoint point(graph.left, graph.Centre().y);
  FRect left(0, 0, kScrollButtonWidth, kScrollButtonHeight);
  // Both buttons are aligned to the same point, the middle of the graph's left edge; only the
  // alignment code sets them apart.
  left.AlignToPoint(point, 12);
  FRect right(0, 0, kScrollButtonWidth, kScrollButtonHeight);
  right.AlignToPoint(point, 6);
  scrollLeft_->Create("", kScrollButtonStyle, left, this, kScrollLeftId);
  scrollRight_->Create("", kScrollButtonStyle, right, this, kScrollRightId);
}

void FEngineSummaryDialog::ShowButtons() {
  if (!graph_->IsCreated()) return;
  const FRect client = graph_->GetClientRect();
  // The buttons show only if the columns and both margins exceed the client. In a client 300 wide,
  // 292 columns just fit, as 292 + 8 = 300, and 293 bring up the buttons.
  const bool wider = !client.IsUndefined() &&
                     graph_->GetColumnCount() + 2 * FBarographWindow::kMargin > client.right - client.left;
  for (CBarographButton* button : {scrollLeft_.get(), scrollRight_.get()})
    if (button && button->m_hWnd) button->ShowWindow(wider ? SW_SHOW : SW_HIDE);
}

void FEngineSummaryDialog::EnableButtons() {
  if (scrollLeft_ && scrollLeft_->m_hWnd) scrollLeft_->EnableWindow(!graph_->IsAtLeftEnd());
  if (scrollRight_ && scrollRight_->m_hWnd) scrollRight_->EnableWindow(!graph_->IsAtRightEnd());
}

// Needs the graph to be built already: the channel is aligned to the rows in which the last trace
// is plotted, and is left alone if there are none.
void FEngineSummaryDialog::ConfigureRange() {
  const FEngineNoise* noise = GetEngineNoise();
  if (!noise || !slider_ || !slider_->m_hWnd) return;
  slider_->ConfigureForRange(noise->GetGraphRange(), 0);
  const FIntegerRange plotted = graph_->GetLastTraceVerticalRange();
  if (!plotted.IsUndefined()) slider_->AlignChannelTo(plotted.GetLowInt(), plotted.GetHighInt());
}

int FEngineSummaryDialog::GetRangeSpan() const {
  if (!slider_ || !slider_->m_hWnd) return 0;
  const FIntegerRange range = slider_->GetRange();
  return range.IsUndefined() ? 0 : range.GetHighInt() - range.GetLowInt();
}

// Positions run against the values: with a span of 100, value 30 is at position 70, and position
// 70 gives 30 again. Both conversions must use the same span.
int FEngineSummaryDialog::ValueAtPosition(int position) const { return GetRangeSpan() - position; }

int FEngineSummaryDialog::PositionOfValue(int value) const { return GetRangeSpan() - value; }

// Shows a set of statistics without treating the field changes as the user's. A map without
// "active" puts the threshold at 0. Tracking is on afterwards, whatever it was before.
void FEngineSummaryDialog::Fill(const FStringMap& map) {
  SetTracking(FALSE);
  GetFieldEdits()->LoadAll(map);
  SetThresholdPosition(map.GetIntValue("active", 0));
  SetTracking(TRUE);
}

void FEngineSummaryDialog::SetThresholdPosition(int value) {
  if (slider_ && slider_->m_hWnd) {
    // A typed value beyond the graph's scale leaves the thumb at the nearer end.
    const FIntegerRange range = slider_->GetRange();
    int position = PositionOfValue(value);
    // With a range of 0 to 100, a typed 130 gives position -30, which becomes 0. The graph still
    // gets the 130.
    if (!range.IsUndefined()) position = std::clamp(position, range.GetLowInt(), range.GetHighInt());
    slider_->SetPosition(position);
  }
  graph_->SetThreshold(value);
}

// Writes only the field; its change notice leads to OnActiveChanged, which does the rest. As
// tracking is left on, a slider move counts as the user's change and unticks the automatic button.
void FEngineSummaryDialog::OnSliderMoved(int position) {
  FStringMap map;
  map.SetIntValue("active", ValueAtPosition(position));
  GetFieldEdits()->LoadAll(map);
}

void FEngineSummaryDialog::OnActiveChanged() {
  if (!GetEngineNoise() || !edits_[kEngineActiveField] || !edits_[kEngineActiveField]->m_hWnd) return;
  CString text;
  edits_[kEngineActiveField]->GetWindowText(text);
  text.Trim();
  // A fill that writes the value it found changes nothing, and must not start the timer again.
  if (!IsTracking() && text == activeText_) return;
  activeText_ = text;
  SetThresholdPosition(edits_[kEngineActiveField]->GetInteger());
  MarkChanged();
  if (IsTracking() && auto_) auto_->Uncheck();
  // A running timer is not started again: further typing within the period joins the same trial,
  // which reads the latest position when it fires.
  if (timer_ == 0) timer_ = ::SetTimer(m_hWnd, kTimerId, kTimerPeriod, nullptr);
}

void FEngineSummaryDialog::OnTimer(UINT_PTR id) {
  if (id != kTimerId) return;
  // The timer is used for one shot, so it is stopped on its first message; clearing timer_ below
  // lets the next change start it again.
  if (!::KillTimer(m_hWnd, kTimerId)) {
    if (FApplication* app = GetApplication()) app->ReportSystemError("EngnSmryDlg:nTimer:E001", CString());
    return;
  }
  timer_ = 0;
  FEngineNoise* noise = GetEngineNoise();
  if (!noise) return;
  // The value comes from the slider and not from the field, so a typed value beyond the scale is
  // tried at the scale's nearer end.
  const int threshold = auto_ && auto_->IsChecked() ? -1 : ValueAtPosition(slider_ ? slider_->GetPos() : 0);
  Fill(noise->TryThreshold(threshold));
  if (graph_->IsCreated()) graph_->Invalidate(TRUE);
}

// Ticking the button tries the automatic threshold at once, without the timer. Unticking it leaves
// the shown values as they are, but still marks the dialog as changed.
void FEngineSummaryDialog::OnAuto() {
  FEngineNoise* noise = GetEngineNoise();
  if (!noise) return;
  MarkChanged();
  if (auto_ && auto_->IsChecked()) Fill(noise->TryThreshold(-1));
}

// Stores the threshold first, as the analyses that follow are meant to work with the new engine
// runs. Does nothing if no change is marked.
void FEngineSummaryDialog::Apply() {
  if (!IsChanged()) return;
  CFlight* flight = GetFlight();
  if (FEngineNoise* noise = flight ? flight->GetEngineNoise() : nullptr) {
    const BOOL automatic = auto_ && auto_->IsChecked();
    // Stores -1 for automatic, or else the number in the field, even where the slider could not
    // show it.
    noise->SetThreshold(automatic || !edits_[kEngineActiveField] ? -1 : edits_[kEngineActiveField]->GetInteger());
    // A performance split at the engine runs would keep the old runs: it runs again first,
    // keeping what was set by hand, unless an adjustment is open.
    const FPerformance* performance = flight->GetPerformance();
    if (performance && performance->IsSplitAtEngineRuns() && GetCurrentTask() &&
        flight->GetPerformanceList()->GetCount() == 1)
      flight->AnalysePerformance(GetCurrentTask(), 0, StatusBarProgress());
    flight->AnalyseThermals(GetCurrentTask(), BoxReportSink(), StatusBarProgress());
  }
  // Posted, so the main window handles it only after this function has returned.
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_POST_UPDATE_HINT, kHintAnalysisShown, 0);
  if (GetEngineNoise() && FFlagOption("REPORTS,Analysis,0,engine").IsSet()) GetEngineNoise()->Report(StatusBarProgress());
  ClearChanged();
}

BOOL FEngineSummaryDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    // Every button click reported this way is consumed here, but only OK has an effect.
    case WM_BUTTON_CLICKED:
      if (wParam == IDOK) Apply();
      *result = 0;
      return TRUE;
    // Moving and releasing the thumb are treated alike, with the position in lParam.
    case WM_SLIDER_MOVED:
    case WM_SLIDER_RELEASED:
      OnSliderMoved(static_cast<int>(lParam));
      *result = 0;
      return TRUE;
    case WM_TIMER:
      OnTimer(static_cast<UINT_PTR>(wParam));
      *result = 0;
      return TRUE;
    case WM_GET_CURRENT_FLIGHT:
      *result = reinterpret_cast<LRESULT>(GetFlight());
      return TRUE;
    default:
      return FTabModeless::OnWndMsg(message, wParam, lParam, result);
  }
}

BOOL FEngineSummaryDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  // An edit control sends EN_CHANGE for text set by the program as well as for typing, which is
  // why OnActiveChanged looks at the tracking flag.
  if (id == kActiveId && code == EN_CHANGE) {
    OnActiveChanged();
    return TRUE;
  }
  return FTabModeless::OnCommand(wParam, lParam);
}
