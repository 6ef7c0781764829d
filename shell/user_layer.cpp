/*
 * Runs a measurement on the map as a state machine driven by the pointer. Moving places a marker
 * as the transient feature, pressing turns it into a stretch, moving with the button down draws it
 * out, and releasing completes it and passes it to the layer's features, with hitMeasurement_
 * pointing at it. A press on a snap symbol of the completed measurement makes it transient again,
 * to be dragged or stretched anew. The state is read from the measurement's own flags, and the
 * tool's window is told of the steps through the tool manager.
 */
#include "shell/user_layer.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "foundation/colour_list.h"
#include "foundation/dword_list.h"
#include "foundation/integer_list.h"
#include "foundation/reporting.h"
#include "foundation/ularge_list.h"
#include "graphics/oro_context.h"
#include "graphics/symbol_image.h"
#include "map/map_document.h"
#include "map/master_layers.h"
#include "map/measure_drawing.h"
#include "messages/object_describers.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "shell/measure_dialog.h"
#include "shell/tool_manager.h"

namespace {

constexpr DWORD kUserFixedGroup = 0x10000000;
constexpr DWORD kUserRefreshPointer = 0x10;
constexpr DWORD kUserShowPointer = 0x20;
constexpr DWORD kUserRedrawSelections = 8;
constexpr int kUserImageStep = 4;
constexpr int kUserSnapImageSize = 24;
constexpr COLORREF kUserBlack = RGB(0, 0, 0);
constexpr COLORREF kUserWhite = RGB(255, 255, 255);

// The look pushed for the measurement in hand and for the completed one: they differ in the
// colours of the inner and outer line and the outer line's opacity.
class UserMeasureLook {
 public:
  // The look lasts as long as this object, so it must be a named local: a temporary would pop
  // everything before the drawing starts.
  UserMeasureLook(ROroContext* context, COLORREF line, COLORREF second, int secondAlpha) : context_(context) {
    context_->PushColours(line, second, 0, kUserWhite);
    context_->PushWidths(2, 6);
    context_->PushAlphas(255, secondAlpha);
    context_->PushStyles(1, 0);
    context_->PushCaps(0x120002);
  }
  ~UserMeasureLook() {
    // Popped in the reverse order of the pushes, on whichever way the scope is left.
    context_->PopCaps();
    context_->PopStyles();
    context_->PopAlphas();
    context_->PopWidths();
    context_->PopColours();
  }
  UserMeasureLook(const UserMeasureLook&) = delete;
  UserMeasureLook& operator=(const UserMeasureLook&) = delete;

 private:
  ROroContext* context_;
};

LONG UserSymbolSizeAt(const ROroDocument& document, int step) {
  const FIntegerList& sizes = document.GetSymbolSizes();
  // A step outside the list gives 0, not an error: with five sizes, steps 0 to 4 are valid and 5
  // or -1 yields 0.
  return step >= 0 && step < sizes.GetCount() ? sizes.GetValueAt(step) : 0;
}

struct UserMeasureImage {
  LONG id;
  const char* name;
  std::initializer_list<DWORD> shapes;
  bool stateSymbol;  // widths (w, 0) at the symbol size; else (0, 10) at 24
  std::initializer_list<std::pair<COLORREF, BYTE>> colours;
};

// One row for each image. The stretch row swaps the black and white of the move row, and the
// complete row looks like the move row, differing in id and name only.
const UserMeasureImage kUserMeasureImages[] = {
    {FMeasureDrawing::kImageMove, "measure move", {503, 102}, true, {{kUserBlack, 160}, {kUserWhite, 255}}},
    {FMeasureDrawing::kImageStretch, "measure stretch", {503, 102}, true, {{kUserWhite, 160}, {kUserBlack, 255}}},
    {FMeasureDrawing::kImageComplete, "measure complete", {503, 102}, true, {{kUserBlack, 160}, {kUserWhite, 255}}},
    {FMeasureDrawing::kImageDragHit, "measure drag hit", {403, 112}, false, {{kUserWhite, 160}, {kUserBlack, 255}}},
    {FMeasureDrawing::kImageDragOrigin, "measure drag origin", {112}, false, {{kUserBlack, 255}}},
    {FMeasureDrawing::kImageRestart, "measure restart", {403, 2}, false, {{kUserWhite, 160}, {kUserBlack, 255}}},
};

}  // namespace

FUserLayer::FUserLayer(ROroWindow* window) : ROroLayer(window, kLayerId, 0) {
  SetLayerFlags(GetLayerFlags() | kUserFixedGroup);
}

// Gives null when memory runs out, so callers must test the result before using it.
FMeasureDrawing* FUserLayer::MakeMeasureDrawing(const FGridPoint& start, DWORD word) {
  return new (std::nothrow) FMeasureDrawing(this, start, word);
}

FToolManager* FUserLayer::GetToolManager() const {
  const ROroDocument* document = GetActiveMapDocument();
  return document ? document->GetToolManager() : nullptr;
}

FMeasureDrawing* FUserLayer::GetTransientMeasurement() const {
  return dynamic_cast<FMeasureDrawing*>(GetTransientFeature());
}

// The order of the questions matters. A hidden layer or another tool means no measuring, even with
// a measurement present; the transient one then counts before the stored one; and with no feature
// at all the layer waits for a first marker.
DWORD FUserLayer::GetMeasureState() const {
  const FToolManager* tools = GetToolManager();
  if (IsHidden(-1) || !tools || tools->GetToolKind() != kMeasuringTool) return FMeasureDrawing::kStateNone;
  if (const FMeasureDrawing* transient = GetTransientMeasurement()) return transient->GetMeasureState();
  if (const ROroFeature* first = GetFeatures().GetFeatureAt(0)) return first->GetFeatureFlags() & FMeasureDrawing::kStateMask;
  return FMeasureDrawing::kStateMove;
}

// The dialog's buttons are asked at each call, so a new measurement follows their present setting.
// Both buttons pressed give both bits; without a dialog the mode is 0.
DWORD FUserLayer::GetMeasureMode() const {
  CWnd* main = AfxGetMainWnd();
  if (!main || !main->GetSafeHwnd()) return 0;
  auto* dialog = reinterpret_cast<CWnd*>(main->SendMessage(WM_GET_DIALOG_OF_KIND, kMeasuringTool, 0));
  if (!dialog || !dialog->GetSafeHwnd()) return 0;
  DWORD mode = 0;
  if (dialog->SendMessage(WM_QUERY_TOGGLE_BUTTON, 0, FMeasureDialog::kLineButton)) mode |= FMeasureDrawing::kDrawLine;
  if (dialog->SendMessage(WM_QUERY_TOGGLE_BUTTON, 0, FMeasureDialog::kCircleButton)) mode |= FMeasureDrawing::kDrawCircle;
  return mode;
}

FMeasureDrawing* FUserLayer::GetMeasurement() const {
  if (FMeasureDrawing* transient = GetTransientMeasurement()) return transient;
  // hitMeasurement_ does not own its feature. It is looked up in the layer's list before being
  // handed out, so a measurement removed by other means is not returned.
  return hitMeasurement_ && GetFeatures().FindFeature(hitMeasurement_) ? hitMeasurement_ : nullptr;
}

void FUserLayer::ResetMeasuring() {
  // Cleared before the features go, so that nothing called during the removal can be given the old
  // pointer.
  hitMeasurement_ = nullptr;
  RemoveAllFeatures(TRUE);
}

void FUserLayer::PostToMainWindow(WPARAM hint, LPARAM data) const {
  if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd()) main->PostMessage(WM_POST_UPDATE_HINT, hint, data);
}

LONG FUserLayer::GetMeasureImageWidth(LONG symbolSize) {
  LONG width = FULarge::FromText("(1,4)").Zoom(symbolSize);
  // Rounds an odd width away from zero: 5 becomes 6, -5 becomes -6, and 4 stays. The comparison
  // with 0 also catches negative odd values, whose remainder is -1.
  if (width % 2 != 0) width += width > 0 ? 1 : -1;
  return width;
}

void FUserLayer::BuildMeasureImages(ROroContext* context) {
  const ROroDocument* document = GetActiveMapDocument();
  if (!context || !document) {
    DeferImages(nullptr);
    return;
  }
  LONG size = UserSymbolSizeAt(*document, context->GetScaleStep());
  // The size at step 4 is the lower limit: if step 2 has 16 and step 4 has 24, step 2 uses 24,
  // while a step with 30 keeps 30.
  size = std::max(size, UserSymbolSizeAt(*document, kUserImageStep));
  const LONG width = GetMeasureImageWidth(size);
  // Made when the measuring tool first draws one, not at every preparation of every map.
  DeferImages([size, width] {
    // Runs after BuildMeasureImages has returned, so it relies on the copied size and width and
    // must not touch the context or the document.
    std::vector<std::unique_ptr<FSymbolImage>> images;
    for (const UserMeasureImage& made : kUserMeasureImages) {
      FDWORDList shapes;
      for (DWORD shape : made.shapes) shapes.AddValue(shape);
      FColourList colours;
      for (const auto& [colour, alpha] : made.colours) colours.AddColour(colour, alpha);
      const FIntegerList widths =
          made.stateSymbol ? FIntegerList::FromValues(width, 0) : FIntegerList::FromValues(0, 10);
      images.push_back(std::make_unique<FSymbolImage>(FItem(made.id, made.name),
                                                      made.stateSymbol ? size : kUserSnapImageSize, shapes, widths,
                                                      colours, FULargeList()));
    }
    return images;
  });
}

void FUserLayer::Prepare(ROroContext* context) {
  if (!context) return;
  BuildMeasureImages(context);
  ResetTransients(context, FALSE);
  ScaleFeatures(context, context->GetGridRect());
  // The transient measurement joins the layer's features only in CompleteMeasure, so it has to be
  // scaled separately.
  if (ROroFeature* transient = GetTransientFeature()) transient->ScaleFeature(context, context->GetGridRect());
}

int FUserLayer::DrawFeatures(ROroContext* context, const FRect& pixels) {
  (void)context, (void)pixels;
  // Nothing is painted here: a completed measurement is selected and drawn by DrawSelection, and
  // the one in hand is drawn by OnPointerMove.
  return 0;
}

int FUserLayer::DrawSelection(ROroContext* context, const FRect& pixels) {
  if (!context || IsHidden(-1)) return ROroLayer::DrawSelection(context, pixels);
  // White inside black for the completed measurement, the reverse of the one in hand. The object
  // must live until the base class has drawn.
  const UserMeasureLook look(context, kUserWhite, kUserBlack, 120);
  return ROroLayer::DrawSelection(context, pixels);
}

BOOL FUserLayer::HandlesMouseMessage(UINT message) const {
  (void)message;
  return TRUE;
}

// Advances the measurement by one pointer position and returns the pointer bits gathered on the
// way. The switch updates the feature for the current state, and the common end draws whatever is
// transient.
DWORD FUserLayer::OnPointerMove(ROroContext* context, const FPoint& pixel, BOOL leftDown, BOOL shiftDown) {
  (void)shiftDown;
  const DWORD state = context ? GetMeasureState() : FMeasureDrawing::kStateNone;
  if (state == FMeasureDrawing::kStateNone) {
    // Reached when the tool has changed or the layer is hidden: the measurement is dropped at the
    // next pointer move.
    ResetMeasuring();
    return 0;
  }
  FToolManager* tools = GetToolManager();
  DWORD result = 0;
  switch (state) {
    case FMeasureDrawing::kStateStretch:
      if (leftDown) {
        StretchTransient(context, pixel);
      } else {
        // The button went up outside the map: the measurement is abandoned.
        if (tools) tools->PostMeasureChanged(kLayerId, 0);
        // Posted, so the transient survives this call and is still drawn below. OnUpdateHint
        // clears the layer when this hint arrives with zero data.
        PostToMainWindow(static_cast<WPARAM>(kHintMeasure), 0);
      }
      result = kUserShowPointer;
      break;
    case FMeasureDrawing::kStateComplete:
      if (FMeasureDrawing* measurement = GetMeasurement()) {
        // Two separate results: a changed symbol asks for the pointer to be shown, a drawn one for
        // its refresh. Either can occur without the other.
        if (measurement->UpdateSnapSymbol(context, pixel)) result |= kUserShowPointer;
        if (measurement->DrawSnapSymbol(context)) result |= kUserRefreshPointer;
      }
      break;
    case FMeasureDrawing::kStateDrag: {
      FMeasureDrawing* transient = GetTransientMeasurement();
      const BOOL moved = transient && transient->MoveToPixel(context, pixel);
      // Sent even when the pixel did not change; without a transient measurement the window
      // receives 0.
      if (tools) tools->PostMeasureStart(kLayerId, reinterpret_cast<LPARAM>(transient));
      if (moved) result = kUserShowPointer;
      break;
    }
    default: {
      const ROroFeature* transient = GetTransientFeature();
      // A repeated move at the same pixel keeps the marker instead of making a new one and posting
      // another notice; it is still drawn below.
      if (transient && transient->GetPixelPosition() == pixel) break;
      FMeasureDrawing* marker = MakeMeasureDrawing(context->PixelToGrid(pixel), state | GetMeasureMode());
      SetTransientFeature(marker);
      if (marker) marker->ScaleFeature(context, context->GetGridRect());
      if (tools) tools->PostMeasureStart(kLayerId, reinterpret_cast<LPARAM>(marker));
      result = kUserShowPointer;
      break;
    }
  }
  if (ROroFeature* transient = GetTransientFeature()) {
    const UserMeasureLook look(context, kUserBlack, kUserWhite, 144);
    transient->Draw(context, context->GetPixelRect());
    result |= kUserRefreshPointer;
  }
  return result;
}

void FUserLayer::OnPointerDown(ROroContext* context, FPoint& pixel, DWORD& keyState, BOOL shiftDown) {
  (void)keyState, (void)shiftDown;
  switch (GetMeasureState()) {
    case FMeasureDrawing::kStateNone:
      DeleteTransientFeature();
      break;
    case FMeasureDrawing::kStateMove:
      if (ROroFeature* transient = GetTransientFeature()) {
        // The mask confines the change to the state bits, so the line and circle bits stay. The
        // marker itself becomes the stretch, beginning where it stood.
        transient->SetFeatureFlags(FMeasureDrawing::kStateStretch, FMeasureDrawing::kStateMask);
        if (context) transient->ScaleFeature(context, context->GetGridRect());
      }
      break;
    case FMeasureDrawing::kStateComplete:
      BeginChange(context, pixel);
      break;
    default:
      break;
  }
}

// The release position is ignored: the end point is the one set by the last pointer move. A press
// and release with no move between them still completes the measurement, without any stretching.
int FUserLayer::OnPointerUp(ROroContext* context, const FPoint& pixel, BOOL shiftDown, BOOL ctrlDown) {
  (void)pixel, (void)shiftDown, (void)ctrlDown;
  const DWORD state = GetMeasureState();
  if (state == FMeasureDrawing::kStateNone) {
    DeleteTransientFeature();
  } else if (state == FMeasureDrawing::kStateStretch || state == FMeasureDrawing::kStateDrag) {
    CompleteMeasure(context);
  }
  return 0;
}

BOOL FUserLayer::StretchTransient(ROroContext* context, const FPoint& pixel) {
  if (!context) return FALSE;
  const DWORD word = FMeasureDrawing::kStateStretch | GetMeasureMode();
  BOOL changed = FALSE;
  FMeasureDrawing* transient = GetTransientMeasurement();
  if (!transient) {
    // Without a transient the measurement starts at this very pixel, and StretchTo is then given
    // the same pixel as its end.
    transient = MakeMeasureDrawing(context->PixelToGrid(pixel), word);
    if (!transient) {
      ReportMemory("UserLyr:StchTrans:E001", StrJoin(StrTraceHex(word), StrDescribeItem(this)));
      return FALSE;
    }
    SetTransientFeature(transient);
    changed = TRUE;
  }
  transient->ScaleFeature(context, context->GetGridRect());
  if (transient->StretchTo(context, pixel)) changed = TRUE;
  // Posted whether or not the end point changed; the return value alone tells the caller about a
  // change.
  if (FToolManager* tools = GetToolManager()) tools->PostMeasureEnd(kLayerId, reinterpret_cast<LPARAM>(transient));
  return changed;
}

void FUserLayer::CompleteMeasure(ROroContext* context) {
  FMeasureDrawing* transient = GetTransientMeasurement();
  if (!context || !transient) return;
  // Set before the feature leaves the transient slot, because GetMeasureState reads the flags of
  // the stored feature from then on.
  transient->SetFeatureFlags(FMeasureDrawing::kStateComplete, FMeasureDrawing::kStateMask);
  transient->ScaleFeature(context, context->GetGridRect());
  // The object changes places without being deleted, so the pointer stays usable for the hit and
  // the selection below.
  InsertFeature(TakeTransientFeature(), TRUE);
  hitMeasurement_ = transient;
  // Needed for display as well, since the completed measurement is painted as a selection; the
  // notice that follows also takes its feature from there.
  SelectFeature(context, transient, TRUE);
  if (FToolManager* tools = GetToolManager())
    tools->PostMeasureChanged(kLayerId, reinterpret_cast<LPARAM>(GetSelection().GetFeatureAt(0)));
}

// The way back from CompleteMeasure: the stored measurement becomes the transient one in the given
// state. A missing measurement is reported under the site name and leaves the selection and the
// transient slot alone.
BOOL FUserLayer::TakeHitMeasurement(ROroContext* context, DWORD state, const char* site) {
  FMeasureDrawing* measurement = hitMeasurement_ ? dynamic_cast<FMeasureDrawing*>(TakeFeature(hitMeasurement_)) : nullptr;
  if (!measurement) {
    ReportLogic(site, StrJoin(StrTraceLong(static_cast<LONG>(GetMeasureState())), StrDescribeItem(hitMeasurement_),
                              StrDescribePointerList(&GetFeatures())));
    return FALSE;
  }
  // The feature has left the layer's list, so it must not stay selected while it is handled as the
  // transient one.
  ClearSelection(context);
  hitMeasurement_ = nullptr;
  SetTransientFeature(measurement);
  measurement->SetFeatureFlags(state, FMeasureDrawing::kStateMask);
  if (context) measurement->ScaleFeature(context, context->GetGridRect());
  return TRUE;
}

void FUserLayer::StartDrag(ROroContext* context, const FPoint& pixel) {
  (void)pixel;
  // Only the state changes here; the pressed pixel is not used, and the shift begins with the next
  // pointer move.
  TakeHitMeasurement(context, FMeasureDrawing::kStateDrag, "UserLyr:StrtDrag:E001");
}

void FUserLayer::RestartStretch(ROroContext* context, const FPoint& pixel) {
  // The check matters: with no transient measurement, StretchTransient would start a new one at
  // the pressed pixel.
  if (TakeHitMeasurement(context, FMeasureDrawing::kStateStretch, "UserLyr:RstrtStrch:E001"))
    StretchTransient(context, pixel);
}

void FUserLayer::BeginChange(ROroContext* context, const FPoint& pixel) {
  ClearTransients(FALSE);
  FMeasureDrawing* measurement = GetMeasurement();
  // The snap symbol decides what the press does: the drag symbol moves the whole measurement, the
  // restart symbol stretches it again, and anything else leaves it as it is.
  switch (measurement ? measurement->TakeSnapSymbolId() : 0) {
    case FMeasureDrawing::kImageDragHit:
      StartDrag(context, pixel);
      break;
    case FMeasureDrawing::kImageRestart:
      RestartStretch(context, pixel);
      break;
    default:
      break;
  }
}

void FUserLayer::ResetTransients(ROroContext* context, BOOL keepHitFeature) {
  const DWORD state = GetMeasureState();
  if (state == FMeasureDrawing::kStateNone) return;
  if (state == FMeasureDrawing::kStateStretch) {
    // A stretch in progress is set aside while the other transients are cleared and then put back,
    // so that preparing the map again does not end it.
    ROroFeature* stretch = TakeTransientFeature();
    ClearTransients(keepHitFeature);
    SetTransientFeature(stretch);
  } else {
    ClearTransients(keepHitFeature);
  }
  if (FMeasureDrawing* measurement = GetMeasurement()) measurement->UpdateSnapSymbol(context, FPoint());
}

DWORD FUserLayer::OnUpdateHint(ROroContext* context, LPARAM hint, CObject* data) {
  if (hint != kHintMeasure) return 0;
  // The data pointer carries a number, not an object, and must never be dereferenced.
  const auto value = static_cast<DWORD>(reinterpret_cast<INT_PTR>(data));
  if (value == 0) {
    ResetMeasuring();
    return kUserRedrawSelections;
  }
  // A value with nothing in its high word is ignored: 3 stops here, 0x10000 goes on.
  if (!(value & 0xFFFF0000u)) return 0;
  if (FMeasureDrawing* measurement = GetMeasurement()) {
    // The hint's value is only a trigger. The full mask replaces all flags with the present state
    // and the dialog's mode, and scaling follows only if SetFeatureFlags reports success.
    if (measurement->SetFeatureFlags(GetMeasureState() | GetMeasureMode(), 0xFFFFFFFFu) && context)
      measurement->ScaleFeature(context, context->GetGridRect());
  }
  return kUserRedrawSelections;
}

void InstallUserLayerPlace() {
  // Registers a maker, not a layer: each call builds a new one for its window and gives null when
  // memory runs out.
  GetMasterLayerPlaces().user = [](ROroWindow* window) -> ROroLayer* { return new (std::nothrow) FUserLayer(window); };
}
