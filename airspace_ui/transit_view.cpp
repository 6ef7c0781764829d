/*
 * Shows the airspace transits of one flight, one at a time, and marks the current one on the map.
 * WM_SHOW_TRANSITS brings the flight, OnShowTransits copies the analysis's transit pointers into
 * transits_ and picks current_, and Refresh carries that choice to the row, the caption, the map
 * and the buttons. Buttons and keys both move through Step, which ends in Refresh. The list does
 * not hold copies of the transits, so it must be emptied before the analysis is rebuilt.
 */
#include "airspace_ui/transit_view.h"

#include "airspace/airspace.h"
#include "airspace/airspace_entity.h"
#include "airspace/flight_transits.h"
#include "airspace/string_ids.h"
#include "airspace/transit_analysis.h"
#include "airspace/transit_result.h"
#include "flight_ui/active_flight_document.h"
#include "flight/flight.h"
#include "flight/flight_document.h"
#include "flight/flight_list.h"
#include "flight/flight_ticket.h"
#include "foundation/integer_list.h"
#include "foundation/string_ids.h"
#include "foundation/time_of_day.h"
#include "map/map_document.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/update_hints.h"
#include "platform/mfc/framework_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/focus.h"
#include "platform/win/message_box.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"
#include "replay/replay_control.h"
#include "replay/replay_document.h"
#include "shell/frame_settings.h"
#include "shell/main_frame.h"

IMPLEMENT_DYNCREATE(FTransitView)

namespace {

constexpr WPARAM kLayerWindowKind = 1;

// The main frame's layer window when it shows the airspace layer.
CWnd* AirspaceLayerWindow() {
  FMainFrame* main = GetMainFrame();
  // The window pointer travels back as the message's result; without a main frame there is nobody
  // to ask.
  auto* window = main ? reinterpret_cast<CWnd*>(main->SendMessage(WM_GET_DIALOG_OF_KIND, kLayerWindowKind, 0)) : nullptr;
  if (!window || !window->m_hWnd) return nullptr;
  return window->SendMessage(WM_QUERY_WINDOW_SUBJECT, 0, 0) == static_cast<LRESULT>(FAirspace::kLayerNameId) ? window : nullptr;
}

// Posted rather than sent, so the hint is handled after the message now in progress, such as
// WM_DESTROY.
void PostLayerClosed() {
  if (FMainFrame* main = GetMainFrame(); main && main->GetSafeHwnd())
    main->PostMessage(WM_POST_UPDATE_HINT, kHintDialogClosed, FAirspace::kLayerNameId);
}

constexpr int kRowAlignment = 16;
constexpr int kButtonAlignment = 4;
constexpr int kZoneHeading = 1238;
constexpr int kEntryHeading = 365;
constexpr int kExitHeading = 366;
// Runs parallel to kStepIcons: OnInitialUpdate pairs button and icon by index, so both arrays must
// change together.
constexpr int kStepIds[4] = {FTransitView::kTop, FTransitView::kUp, FTransitView::kDown, FTransitView::kBottom};
constexpr UINT kStepIcons[4] = {10200, 10203, 10202, 10201};

}  // namespace

FTransitView::FTransitView() : FFormView(kFormId, kViewId) {
  // The id is captured by value, since the loop variable is gone by the time a button is pressed.
  for (int id : kStepIds) OnCommandId(static_cast<UINT>(id), [this, id] { Step(id); });
  OnCommandId(kSelect, [this] { OnSelect(); });
}

// Null stands for no current transit, both for an index of −1 and for one past the end. Callers
// test the result rather than the index.
FTransitResult* FTransitView::GetCurrent() const {
  if (current_ < 0 || current_ >= GetTransitCount()) return nullptr;
  return static_cast<FTransitResult*>(transits_.GetAt(transits_.FindIndex(current_)));
}

void FTransitView::OnInitialUpdate() {
  FFormView::OnInitialUpdate();
  row_.AttachToForm(kRowList, this, kRowAlignment);
  for (int k = 0; k < 4; ++k) steps_[k].SubclassItem(static_cast<UINT>(kStepIds[k]), this, kStepIcons[k], kButtonAlignment);
  close_.SubclassItemAligned(kCloseButton, this, kButtonAlignment);
  // Each heading covers two fields of the row: zone name with limits, then time with height for
  // entry and for exit.
  headings_[0].SubclassItem(kZoneHeading, this, FIntegerList::FromValues(FTransitResult::kZoneName, FTransitResult::kLimits),
                            kRowList);
  headings_[1].SubclassItem(kEntryHeading, this,
                            FIntegerList::FromValues(FTransitResult::kEntryTime, FTransitResult::kEntryHeight), kRowList);
  headings_[2].SubclassItem(kExitHeading, this, FIntegerList::FromValues(FTransitResult::kExitTime, FTransitResult::kExitHeight),
                            kRowList);
  if (HWND select = ::GetDlgItem(m_hWnd, kSelect)) ::ShowWindow(select, SW_HIDE);
  SetTitle(StrLoad(kIdsAirspaceTransitWord));
  ShowTitle();
  if (ROroDocument* map = GetActiveMapDocument())
    map->ResetItemFlags(FIntegerList::FromValues(static_cast<int>(FAirspace::kLayerNameId)), TRUE, FALSE);
  if (FMainFrame* main = GetMainFrame(); main && main->GetSafeHwnd())
    main->SendMessage(WM_SETMESSAGESTRING, kIdsTransitViewPrompt, 0);
  RECT rect{};
  if (m_hWnd) GetWindowRect(&rect);
  SendFrameSettings(this, kFrameTransits, kFormId, 8, 0, rect.bottom - rect.top);
  UpdateButtons();
}

void FTransitView::Empty() {
  // The row refers to a transit of the analysis too, and a repaint must not reach it.
  if (row_.m_hWnd) row_.ResetContent();
  transits_.RemoveAll();
  current_ = -1;
}

// Empty leaves flight_ alone, which matters because OnUpdate passes flight_ itself as the
// argument. Without a flight or an analysis the list stays empty, and Refresh shows the word for
// none.
void FTransitView::OnShowTransits(const FFlightHandle& flight, LPARAM transit) {
  Empty();
  flight_ = flight;
  CFlight* shown = flight_.Get();
  SetTitle(StrLoad(kIdsAirspaceTransitWord));
  if (shown) SetTitle(GetTitle() + " - " + shown->GetFileName());
  if (const FTransitAnalysis* analysis = shown ? TransitAnalysisOf(*shown) : nullptr) {
    for (int k = 0; k < analysis->GetTransitCount(); ++k) {
      FTransitResult* result = analysis->GetTransitAt(k);
      transits_.Add(result);
      // The wanted transit is only compared by address and not read through, so a pointer that is
      // no longer in the analysis simply finds no match.
      if (transit && reinterpret_cast<LPARAM>(result) == transit) current_ = k;
    }
  }
  // With no match the first transit is taken; an empty list keeps −1.
  if (current_ < 0 && !transits_.IsEmpty()) current_ = 0;
  Refresh();
}

void FTransitView::ShowCaption() {
  if (!GetCurrent()) {
    ShowTitle();
    return;
  }
  // current_ counts from 0, so index 1 of 5 transits reads "2/5".
  ShowTitleWith(StrFromInt(current_ + 1) + "/" + StrFromInt(GetTransitCount()), " - ");
}

void FTransitView::Refresh() {
  // Nothing is updated while the parent frame is minimised, neither the map nor the row.
  if (IsParentIconic()) return;
  if (CWnd* layer = AirspaceLayerWindow()) layer->PostMessage(WM_INSPECT_FEATURE, 0, 0);
  ROroDocument* document = GetActiveMapDocument();
  if (FTransitResult* transit = GetCurrent()) {
    if (row_.m_hWnd) row_.ShowOne(transit);
    ShowCaption();
    if (document) {
      document->UpdateAllViews(nullptr, kHintMarkZone, transit->GetZone());
      document->ShowExtent(transit->GetGridRect(), 1);
    }
  } else {
    if (row_.m_hWnd) {
      row_.ResetContent();
      row_.AddItem(StrLoad(kIdsNoneWord), 0);
    }
    ShowCaption();
    if (document) document->UpdateAllViews(nullptr, kHintOfferObject, nullptr);
  }
  UpdateButtons();
}

// Of three transits the first enables only down and bottom, the last only top and up. A single
// transit disables all four.
void FTransitView::UpdateButtons() {
  const bool any = !transits_.IsEmpty() && GetCurrent();
  EnableItem(kTop, any && current_ > 0);
  EnableItem(kUp, any && current_ > 0);
  EnableItem(kDown, any && current_ < GetTransitCount() - 1);
  EnableItem(kBottom, any && current_ < GetTransitCount() - 1);
  EnableItem(kSelect, GetCurrent() != nullptr);
  HWND focus = ::GetFocus();
  // A step can disable the very button that was pressed. A disabled window gets no keyboard input,
  // so the focus moves to the close button.
  if (!focus || !::IsWindowEnabled(focus)) FocusItem(kCloseButton);
}

// Stays within 0 and the last index, so a step past either end leaves the same transit and just
// refreshes it.
void FTransitView::Step(int id) {
  if (transits_.IsEmpty()) return;
  const int last = GetTransitCount() - 1;
  switch (id) {
    case kTop: current_ = 0; break;
    case kBottom: current_ = last; break;
    case kUp: if (current_ > 0) --current_; break;
    case kDown: if (current_ < last) ++current_; break;
    default: return;
  }
  Refresh();
}

void FTransitView::OnSelect() {
  FTransitResult* transit = GetCurrent();
  const FFlightDocument* document = GetFlightDocument();
  FFlightList* flights = document ? document->GetFlightList() : nullptr;
  if (!transit || !flights) return;
  // Cleared first, so that the fixes of this transit are the only ones left selected.
  flights->ClearSelections();
  flights->SelectRange(transit->GetFixRange().GetStartFix(), transit->GetFixRange().GetEndFix());
  if (FMainFrame* main = GetMainFrame()) main->PostMessage(WM_POST_UPDATE_HINT, kHintTrackSelection, 0);
}

void FTransitView::OnUpdate(CView*, LPARAM hint, CObject* hintObject) {
  // The low 16 bits name the kind of hint. The full value is compared further down, where only two
  // of the change notices matter.
  switch (hint & 0xFFFF) {
    case kHintChartChanged:
    case kHintFeaturesGone:
    case kHintFlightsChanged:
      // The pointers are dropped before the frame closes, because the transits may no longer exist
      // after these hints.
      Empty();
      CloseParentFrame();
      break;
    case kHintDialogClosed:
      // For this hint the object parameter carries a layer id, not a pointer, and must not be
      // dereferenced.
      if (reinterpret_cast<INT_PTR>(hintObject) == static_cast<INT_PTR>(FAirspace::kLayerNameId)) Refresh();
      break;
    case kHintChangeNotice:
      if (hint != kHintAirspaceNotice && hint != kHintNotamNotice) break;
      [[fallthrough]];
    case kHintAirspaceReverted:
    case kHintFlightAltitude:
      // The list refers to the analysis's transits: it is rebuilt and copied at once.
      Empty();
      if (CFlight* flight = GetFlight()) {
        MakeTransitAnalysis(*flight);
        // The old transits are gone, so no wanted one is passed and the view starts again at the
        // first.
        OnShowTransits(flight_, 0);
      }
      break;
    default:
      break;
  }
}

BOOL FTransitView::PreTranslateMessage(MSG* msg) {
  const FReplayDocument* document = GetReplayDocument();
  // The replay gets each key first; a key it takes does not step through the transits.
  if (CReplayControl* replay = document ? document->GetReplayControl() : nullptr; replay && replay->PreTranslateKey(msg))
    return TRUE;
  // The codes for page up, page down, end and home are consecutive, so this range holds just these
  // four and the default case below is home.
  if (msg->message == WM_KEYDOWN && msg->wParam >= VK_PRIOR && msg->wParam <= VK_HOME) {
    int id = kTop;
    switch (msg->wParam) {
      case VK_PRIOR: id = kUp; break;
      case VK_NEXT: id = kDown; break;
      case VK_END: id = kBottom; break;
      default: id = kTop; break;
    }
    // A key obeys the same enabled state as its button. It counts as handled even when it only
    // beeps, so it does not go on to the base class.
    if (IsItemEnabled(id)) Step(id);
    else ::MessageBeep(0);
    return TRUE;
  }
  return FFormView::PreTranslateMessage(msg);
}

BOOL FTransitView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_GET_PARENT_TABLE:
      *result = reinterpret_cast<LRESULT>(&columns_);
      return TRUE;
    case WM_QUERY_PROCESS:
      *result = kViewId;
      return TRUE;
    case WM_SHOW_TRANSITS: {
      // A flight that has left its list before the message arrived is dropped with the message.
      const auto ticket = static_cast<FFlightTicket>(wParam);
      FFlightHandle flight = RedeemFlightTicket(ticket);
      // An explicit empty ticket clears the view, while a real ticket whose flight has gone leaves
      // it as it was.
      if (ticket == kNoFlightTicket || flight) OnShowTransits(flight, lParam);
      *result = 0;
      return TRUE;
    }
    case WM_FRAME_MINIMISED:
      // A minimised frame reports the layer as closed only if no layer window still shows it.
      if (static_cast<int>(wParam) == GetParentFrameKind() && !AirspaceLayerWindow()) PostLayerClosed();
      *result = 0;
      return TRUE;
    case WM_DESTROY:
      // A parent receives WM_DESTROY before its children are destroyed, so the row can still be
      // cleared here. The message then goes on to the base class.
      Empty();
      PostLayerClosed();
      break;
    default:
      break;
  }
  return FFormView::OnWndMsg(message, wParam, lParam, result);
}
