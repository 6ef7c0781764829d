// The map document's backdrop: the mode in force, and the colours of the current chart's
// backdrop schemes.
#include "charts/chart.h"
#include "foundation/string_list.h"
#include "map/map_document.h"
#include "map/oro_window.h"
#include "messages/private_messages.h"
#include "platform/mfc/win_app.h"
#include "platform/sys/threads.h"
#include "platform/win/window.h"

namespace {

// The answer to WM_QUERY_PROCESS by which the view that holds the map is recognised among the
// frame's child windows.
constexpr LRESULT kMasterViewId = 2210;

// Callback for EnumChildWindows: TRUE goes on to the next window, FALSE stops at the first match.
// The parameter carries the address of the caller's HWND, which stays null if no window answers
// with the id.
BOOL FindMasterView(HWND window, LPARAM found) {
  if (SendMessage(window, WM_QUERY_PROCESS, 0, 0) != kMasterViewId) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

}  // namespace

// Gives null off the user-interface thread, without a main window or without a master view, so
// callers need a fallback; GetBackdropMode uses the topo backdrop.
ROroWindow* ROroDocument::GetMainMapWindow() const {
  if (!platform::IsUserInterfaceThread()) return nullptr;
  const CWnd* frame = AfxGetMainWnd();
  if (!frame) return nullptr;
  HWND view = nullptr;
  EnumChildWindows(frame->GetSafeHwnd(), FindMasterView, reinterpret_cast<LPARAM>(&view));
  if (!view) return nullptr;
  return reinterpret_cast<ROroWindow*>(SendMessage(view, WM_GET_MAP_WINDOW, 0, 0));
}

BOOL ROroDocument::SelectBackdropMode(LONG mode) {
  FObject* const start = backdropModes_.GetCurrent();
  if (backdropModes_.SelectId(mode)) return TRUE;
  // Puts back the entry that was current before the search, so a request for an unknown mode
  // leaves the mode in force unchanged.
  backdropModes_.SetCurrent(start);
  return FALSE;
}

FItem* ROroDocument::FindFont(const CString& name) const { return mapFonts_.FindByName(name); }

double ROroDocument::GetPhotoThreshold(const FChart& chart) const { return chart.GetPhotoThreshold(); }

// Resolves the automatic mode from the zoom. With a photo threshold of 2.0, a view at 1.5 metres
// per pixel gets the photo and one at 2.5 the topo map. A window without a transform counts as 0
// metres per pixel, which any threshold of zero or more passes. A chart whose id has bit 0 clear
// gets topo whatever mode is selected.
LONG ROroDocument::GetBackdropMode(BOOL resolveAuto) const {
  const FChart* chart = GetCurrentChart();
  if (!chart || (chart->GetId() & 1) == 0) return kBackdropTopo;
  const LONG mode = backdropModes_.GetCurrentId();
  if (mode != kBackdropAuto || !resolveAuto) return mode;
  const ROroWindow* window = GetMainMapWindow();
  if (!window) return kBackdropTopo;
  const ROroTransform* transform = window->GetMapTransform();
  const double metresPerPixel = transform ? transform->GetMetresPerPixelY() : 0;
  return GetPhotoThreshold(*chart) >= metresPerPixel ? kBackdropPhoto : kBackdropTopo;
}

COLORREF ROroDocument::GetSchemeColour(const CString& scheme, const CString& colourName) const {
  if (colourName == "background") return scheme == "briefing" ? PALETTERGB(238, 234, 209) : PALETTERGB(40, 45, 65);
  int column = backdropColours_.GetColumns().IndexOfName(scheme, TRUE);
  // Column 0 or a negative index does not name a scheme, so an unknown scheme takes its colours
  // from column 1.
  if (column <= 0) column = 1;
  return backdropColours_.GetDefinitionColour(colourName, column);
}

COLORREF ROroDocument::GetBackdropColour(const CString& scheme, LONG sublayerCode, int element) const {
  // Field 5 of the sublayer's definition is a comma-separated list of colour names, and the
  // element picks one of them.
  const FStringList names = FStringList::SplitAtChar(sublayerDefinitions_.GetDefinitionField(sublayerCode, 5), ',', TRUE);
  return GetSchemeColour(scheme, names.GetAt(static_cast<int>(element)));
}
