// The style keys of the map layers and the backdrop modes: the flight document's commands that
// change how the active layer or the backdrop is drawn, with the update rules of the mode items.
#include "app/layer_styles.h"
#include "app/skorvelan_doc.h"
#include "app/string_ids.h"
#include "charts/chart.h"
#include "foundation/colour.h"
#include "foundation/colour_pair.h"
#include "foundation/nested_csv_list.h"
#include "foundation/string_option.h"
#include "foundation/colour_pair_lists.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/mfc/cmd_target.h"
#include "platform/mfc/win_app.h"
#include "platform/win/message_box.h"
#include "shell/main_frame.h"

namespace {

constexpr BYTE kPaletteBrightness = 40;

const char kBackdropStyles[] = "track,briefing";
const char kBackdropFilters[] = "text,nothing";

// The bracketed default matches no entry of kBackdropStyles, so the first key press with nothing
// stored yields the list's first style, "track".
FStringOption BackdropStyle() { return FStringOption("MAP LAYER STYLES", "Backdrop", "(track)"); }
FStringOption BackdropFilter() { return FStringOption("MAP LAYER FILTERS", "Backdrop", "text"); }

void Beep() { ::MessageBeep(0); }

}  // namespace

// Posting returns at once, so the hint is handled after the command has finished. Without a main
// window the hint is dropped.
void FSkorvelanDoc::PostLayerHint(LPARAM hint, LONG layerId) {
  if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
    main->PostMessage(WM_POST_UPDATE_HINT, static_cast<WPARAM>(hint), layerId);
}

// Copies the stored pair into four consecutive colour ids. The text holds the second colour ahead
// of the first: with firstColourId 3 and "((9,9,9),(1,2,3)),(3,3,3),1", ids 3 and 5 get (1,2,3),
// id 4 gets (9,9,9) and id 6 a brightness variation of (1,2,3). A missing entry is parsed as an
// empty string.
void FSkorvelanDoc::SetLayerStyleColour(const FLayerStyle& style) {
  FStringList entries;
  entries.SplitNested(GetLayerStyleValue(style), TRUE, TRUE);
  FStringList pair;
  if (!entries.IsEmpty()) pair.SplitNested(entries.GetHead(), TRUE, TRUE);
  const FColour second = FColour::Parse(pair.IsEmpty() ? CString() : pair.GetHead());
  const FColour first = FColour::Parse(pair.GetCount() > 1 ? pair.GetAt(1) : CString());
  SetColour(style.firstColourId, first.GetRGB());
  SetColour(style.firstColourId + 1, second.GetRGB());
  SetColour(style.firstColourId + 2, first.GetRGB());
  SetColour(style.firstColourId + 3, FColour(first.GetRGB(), 255).VaryBrightness(224));
}

// The result of FindLayerStyle is dereferenced unchecked, so a layer named here must have a style
// entry.
void FSkorvelanDoc::SetLayerStyleColours() {
  for (const LONG layer : {kLayerFlight, kLayerWaypoints, kLayerTask}) SetLayerStyleColour(*FindLayerStyle(layer));
}

void FSkorvelanDoc::CycleLayerColour() {
  const LONG layer = GetActiveLayer();
  if (layer == kLayerBackdrop) {
    // The backdrop stores a style name instead of a colour pair, so it steps through a word list
    // and leaves the colour ids alone.
    const FStringOption option = BackdropStyle();
    option.SetValue(NextInList(option.GetValue(), kBackdropStyles, FALSE));
    PostLayerHint(kHintLayerStyle, layer);
    return;
  }
  const FLayerStyle* style = FindLayerStyle(layer);
  if (!style) return Beep();
  FColourPair chosen(0, 0);
  // Airspace has a palette of its own. The result is the whole style text with the pair replaced,
  // so line style and later entries survive.
  const CString value = layer == kLayerAirspace
                            ? CycleColourPair(GetLayerStyleValue(*style), FAirLineColours(), chosen)
                            : CycleColourPair(GetLayerStyleValue(*style), FLayerColours(kPaletteBrightness), chosen);
  SetLayerStyleValue(*style, value);
  // Must follow SetLayerStyleValue, because SetLayerStyleColour reads the stored text back. A
  // firstColourId of 0 marks a layer without colour ids, as with airspace.
  if (style->firstColourId) SetLayerStyleColour(*style);
  PostLayerHint(kHintLayerColour, layer);
}

void FSkorvelanDoc::CycleLayerLine() {
  const LONG layer = GetActiveLayer();
  const FLayerStyle* style = FindLayerStyle(layer);
  if (!style || !style->lineStyles) return Beep();
  // Entry 1 is the line style, and the other entries are written back around it: for the flight,
  // (2,2,2) becomes (3,3,2) while the pair and the trailing 2 stay. With fewer than two entries,
  // the step starts from an empty string and SetAtGrow makes room for the result.
  FNestedCSVList entries(GetLayerStyleValue(*style), TRUE, TRUE);
  entries.SetAtGrow(1, NextInList(entries.GetCount() > 1 ? entries.GetAt(1) : CString(), style->lineStyles, TRUE));
  SetLayerStyleValue(*style, entries.GetText());
  PostLayerHint(kHintLayerLine, layer);
}

void FSkorvelanDoc::CycleLayerShading() {
  const LONG layer = GetActiveLayer();
  if (layer != kLayerFlight && layer != kLayerAirspace) return Beep();
  // Nothing is stored here; the hint alone tells the receivers to change the shading.
  PostLayerHint(kHintLayerShading, layer);
}

void FSkorvelanDoc::CycleLayerFilter() {
  const LONG layer = GetActiveLayer();
  switch (layer) {
    case kLayerTask:
    case kLayerWaypoints:
    case kLayerAirspace:
      PostLayerHint(kHintLayerFilter, layer);
      return;
    case kLayerBackdrop:
      // Outside photographic mode the backdrop leaves the switch and beeps, with its stored filter
      // unchanged.
      if (IsBackdropMode(kBackdropPhoto, TRUE)) {
        const FStringOption option = BackdropFilter();
        option.SetValue(NextInList(option.GetValue(), kBackdropFilters, FALSE));
        PostLayerHint(kHintLayerStyle, layer);
        return;
      }
      break;
    default:
      break;
  }
  Beep();
}

void FSkorvelanDoc::CycleLayerEmphasis() { PostLayerHint(kHintLayerEmphasis, 0); }

void FSkorvelanDoc::ChooseBackdropMode(LONG mode) {
  // The object argument carries the layer id cast to a pointer, so a view receiving this hint must
  // read it as a number and not dereference it. An unsuccessful selection updates no view.
  if (SelectBackdropMode(mode))
    CallUpdateAllViews(nullptr, kHintLayerStyle, reinterpret_cast<CObject*>(static_cast<LPARAM>(kLayerBackdrop)));
}

void FSkorvelanDoc::StepBackdropMode(BOOL forward) {
  const FChart* chart = GetCurrentChart();
  // The menu items do not test for photo tiles on stepping, so the test is made here: no chart, or
  // one without the flag, beeps and keeps the mode.
  if (!chart || !(chart->GetId() & FChart::kHasPhotoTiles)) return Beep();
  if (forward)
    NextBackdropMode();
  else
    PreviousBackdropMode();
  PostLayerHint(kHintLayerStyle, kLayerBackdrop);
}

void FSkorvelanDoc::AddLayerStyleCommands() {
  OnCommandId(kCmdCycleLayerColour, [this] { CycleLayerColour(); });
  OnCommandId(kCmdCycleLayerLine, [this] { CycleLayerLine(); });
  OnCommandId(kCmdCycleLayerShading, [this] { CycleLayerShading(); });
  OnCommandId(kCmdCycleLayerFilter, [this] { CycleLayerFilter(); });
  OnCommandId(kCmdCycleLayerEmphasis, [this] { CycleLayerEmphasis(); });
  for (const auto& [command, mode] : {std::pair{kCmdBackdropAuto, kBackdropAuto}, std::pair{kCmdBackdropPhoto, kBackdropPhoto},
                                      std::pair{kCmdBackdropTopo, kBackdropTopo}}) {
    // The mode is captured by value because the handlers outlive the loop; a reference would
    // dangle.
    OnCommandId(command, [this, mode] { ChooseBackdropMode(mode); });
    OnUpdateCommandUI(command, [this, mode](CCmdUI* ui) {
      if (!FMainFrame::IsReady()) return;
      const FChart* chart = GetCurrentChart();
      const BOOL photo = chart && (chart->GetId() & FChart::kHasPhotoTiles);
      const BOOL current = IsBackdropMode(mode, FALSE);
      // Topographic depends on the list of available modes, the other two on the chart's photo
      // tiles.
      const BOOL offered = mode == kBackdropTopo ? GetBackdropModes().ContainsId(mode) : photo;
      // The current mode is ticked but disabled. Without photo tiles and with topographic current,
      // all three items are therefore disabled and topographic alone is ticked.
      ui->Enable(offered && !current);
      ui->SetCheck(current);
    });
  }
  OnCommandId(kCmdNextBackdropMode, [this] { StepBackdropMode(TRUE); });
  OnCommandId(kCmdPreviousBackdropMode, [this] { StepBackdropMode(FALSE); });
}
