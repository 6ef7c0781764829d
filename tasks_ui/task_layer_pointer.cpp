// The task layer under the pointer: the Inspect tool names the leg under the pointer and a
// click inspects it; the task-building tool of the new-task dialog shows a rubber band from the
// neighbours of the edited place to the pointer. Windows are posted to, except the new-task
// dialog, whose answers are needed at once.
#include <new>

#include "foundation/reporting.h"
#include "graphics/draw_font.h"
#include "graphics/oro_context.h"
#include "map/map_document.h"
#include "map/oro_window.h"
#include "map/posted_feature.h"
#include "messages/private_messages.h"
#include "messages/value_describers.h"
#include "platform/win/message_pointer.h"
#include "platform/win/window_messages.h"
#include "shell/main_frame.h"
#include "shell/shell_document.h"
#include "shell/tool_manager.h"
#include "tasks/task.h"
#include "tasks_ui/new_task_dialog.h"
#include "tasks_ui/task_layer.h"
#include "tasks_ui/task_legs_feature.h"
#include "tasks_ui/task_point_dialog.h"
#include "tasks_ui/task_stretch_drawing.h"
#include "tasks_ui/task_vertex_feature.h"

namespace {

// Bits of OnPointerMove's answer. They are independent: a label newly shown gives 0x30, the same
// label under a pointer that stays on its leg 0x10, and moving off the leg 0x20, as the old label
// must go but nothing new is drawn.
constexpr DWORD kOverlayChanged = 0x20;
constexpr DWORD kOverlayDrawn = 0x10;

int ToolKind() {
  const ROroDocument* document = GetActiveMapDocument();
  const FToolManager* tools = document ? document->GetToolManager() : nullptr;
  return tools ? tools->GetToolKind() : FToolManager::kToolNone;
}

int ProcessKind() {
  const FShellDocument* document = GetShellDocument();
  const FProcessManager* processes = document ? document->GetProcessManager() : nullptr;
  return processes ? processes->GetProcessKind() : FProcessManager::kProcessNone;
}

FNewTaskDialog* OpenNewTaskDialog() { return FNewTaskDialog::FindOpen(); }

// Sent, not posted, because the caller needs the index at once. An index of -1 means there is no
// such point: when a point is added after the last one, nothing follows it.
int AskEditIndex(FNewTaskDialog* dialog, int which) {
  return static_cast<int>(dialog->SendMessage(WM_QUERY_TASK_EDIT_POINT, static_cast<WPARAM>(which), 0));
}

// Does nothing without a live window. Only the address travels, so the object may be gone when the
// message arrives and the receiver has to look it up before reading it.
void Post(CWnd* window, UINT message, WPARAM wParam, const void* lParam) {
  if (window && window->GetSafeHwnd()) window->PostMessage(message, wParam, reinterpret_cast<LPARAM>(lParam));
}

// A zone dialog's edited zone is kept by the layer until the dialog shows another.
bool IsEditedZone(const ROroFeature* feature) { return dynamic_cast<const FVertexEditFeature*>(feature) != nullptr; }

}  // namespace

// The Inspect tool counts only while this layer is both visible and active. The press matters to
// task building alone, since inspecting acts on the release.
BOOL FTaskLayer::HandlesMouseMessage(UINT message) const {
  const int tool = ToolKind();
  const int process = ProcessKind();
  const bool inspecting = tool == FToolManager::kToolInspect && !IsHidden(-1) && IsActive(-1);
  const bool defining = process == FProcessManager::kProcessTaskDefinition;
  switch (message) {
    case WM_MOUSEMOVE:
      return inspecting || tool == FToolManager::kToolTaskVertices || (tool != FToolManager::kToolInspect && defining);
    case WM_LBUTTONDOWN:
      return defining && tool == FToolManager::kToolTaskVertices;
    case WM_LBUTTONUP:
      return inspecting || (tool != FToolManager::kToolInspect && defining);
    default:
      return FALSE;
  }
}

DWORD FTaskLayer::OnPointerMove(ROroContext* context, const FPoint& pixel, BOOL leftDown, BOOL shiftDown) {
  (void)shiftDown;
  const int tool = ToolKind();
  DWORD result = 0;
  // A rubber band left over from the task-building tool goes as soon as another tool is in use. An
  // edited zone stays, as its dialog decides when it ends.
  if (tool != FToolManager::kToolTaskVertices && GetTransientFeature() && !IsEditedZone(GetTransientFeature())) {
    DeleteTransientFeature();
    result = kOverlayChanged;
  }
  if (!context) return result;
  PushStyle(context);
  context->SetSymbolsBitmap(&GetSymbolsBitmap());
  FTaskLegsFeature* legs = GetLegsFeature();
  if (tool == FToolManager::kToolInspect && !IsHidden(-1) && IsActive(-1) && legs) {
    FDrawFont* font = FindFont(context);
    if (font) context->PushGdiObject(font->GetNormalFont());
    DWORD bits = legs->UpdateInspectLabel(context, pixel) ? kOverlayChanged : 0;
    if (legs->DrawInspectLabel(context)) bits |= kOverlayDrawn;
    if (font) context->PopGdiObject();
    result = bits;
  } else if (tool == FToolManager::kToolTaskVertices) {
    SetSymbolColours(context);
    // The edit step may create or delete the transient, so the transient is fetched only
    // afterwards.
    DWORD bits = DoEditMouseMove(context, pixel, leftDown) ? kOverlayChanged : 0;
    if (ROroFeature* transient = GetTransientFeature()) {
      transient->DrawHighlighted(context);
      bits |= kOverlayDrawn;
    }
    result = bits;
  }
  GetSymbolsBitmap().ReleaseMasks();
  context->ClearSymbolsBitmaps();
  PopStyle(context);
  return result;
}

// Returns non-zero when the overlay needs redrawing. With the button up, the band appears, follows
// or vanishes according to what lies under the pointer; with it down, an existing band is pulled
// along.
DWORD FTaskLayer::DoEditMouseMove(ROroContext* context, const FPoint& pixel, BOOL leftDown) {
  FTask* task = GetTask();
  FNewTaskDialog* dialog = OpenNewTaskDialog();
  if (!task || !dialog || !context) return 1;
  auto* band = dynamic_cast<FTaskStretchDrawing*>(GetTransientFeature());
  // No hit test during a drag, so the pointer may leave the legs freely. A drag that began away
  // from the edited place has no band and changes nothing.
  if (leftDown) {
    if (!band) return 0;
    band->StretchTo(context, pixel);
    dialog->SetPointedPosition(context->PixelToGrid(pixel));
    return 1;
  }
  const int previous = AskEditIndex(dialog, FNewTaskDialog::kEditPrevious);
  const int current = AskEditIndex(dialog, FNewTaskDialog::kEditCurrent);
  const int next = AskEditIndex(dialog, FNewTaskDialog::kEditNext);
  FTaskLegsFeature* legs = GetLegsFeature();
  // Replacing the middle point of A-B-C asks with 0, 1, 2, and either leg of B is a hit; adding
  // after C asks with 2, -1, -1, and only C itself is.
  if (!legs || !legs->HitVertex(context, pixel, previous, current, next)) return band ? DeleteTransientFeature() : 0;
  if (!band) {
    // The band is anchored at the neighbours, not at the edited point: replacing B draws lines
    // from A and from C to the pointer.
    band = new (std::nothrow)
        FTaskStretchDrawing(this, context->PixelToGrid(pixel), task->GetGridPoint(previous), task->GetGridPoint(next));
    if (!band) {
      ReportMemory("TskLyr:DoEdtMseMve:E001", StrDescribePoint(pixel));
      return 0;
    }
    SetTransientFeature(band);
    band->ScaleFeature(context, context->GetGridRect());
  }
  return band->MoveToPixel(context, pixel) ? 1 : 0;
}

// Runs the move step as if the button were up, so a press at the edited place creates the band
// even without a move before it. Later moves with the button down then find a band to stretch.
void FTaskLayer::OnPointerDown(ROroContext* context, FPoint& pixel, DWORD& keyState, BOOL shiftDown) {
  (void)keyState, (void)shiftDown;
  if (ProcessKind() == FProcessManager::kProcessTaskDefinition && ToolKind() == FToolManager::kToolTaskVertices)
    DoEditMouseMove(context, pixel, FALSE);
}

int FTaskLayer::OnPointerUp(ROroContext* context, const FPoint& pixel, BOOL shiftDown, BOOL ctrlDown) {
  (void)shiftDown, (void)ctrlDown;
  FTaskLegsFeature* legs = GetLegsFeature();
  if (ToolKind() == FToolManager::kToolInspect && !IsHidden(-1) && IsActive(-1) && legs) {
    if (!context) return 0;
    // The same value decides the push and the pop, which keeps the context's style stack balanced.
    const BOOL styled = !(context->GetFlags() & 0x40);
    if (styled) PushStyle(context);
    FDrawFont* font = FindFont(context);
    if (font) context->PushGdiObject(font->GetNormalFont());
    const FTaskInspectLabel* label = legs->TakeClick(context, pixel);
    if (font) context->PopGdiObject();
    if (styled) PopStyle(context);
    Post(GetWindow(), WM_INSPECT_FEATURE, PostedFeatureWParam(kLayerId, label), label);
  } else if (FNewTaskDialog* dialog = OpenNewTaskDialog()) {
    // An undefined point tells the dialog that the drag is over and nothing is pointed at any
    // more.
    dialog->SetPointedPosition(FGridPoint());
  }
  return 0;
}

void FTaskLayer::ResetTransients(ROroContext* context, BOOL keepHitFeature) {
  const bool keep = ToolKind() == FToolManager::kToolTaskVertices || IsEditedZone(GetTransientFeature());
  // The transient is taken out before the base class resets and put back after, so a band or an
  // edited zone survives the layer being prepared again.
  ROroFeature* kept = keep ? TakeTransientFeature() : nullptr;
  ROroLayer::ResetTransients(context, keepHitFeature);
  if (kept) SetTransientFeature(kept);
  if (FTaskLegsFeature* legs = GetLegsFeature()) legs->DropInspectLabel();
}

void FTaskLayer::OnLayersMessage(ROroContext* context, WPARAM wParam, LPARAM lParam) {
  // A label built since the post may have taken the posted address: the serial tells.
  auto* posted = platform::PostedPointer<ROroFeature>(lParam);
  FTaskLegsFeature* legs = GetLegsFeature();
  // The address is only compared with the labels the legs hold now, not followed; PostedFeature
  // then checks the serial.
  ROroFeature* found = legs && posted ? legs->GetChildFeatures().FindFeature(posted) : nullptr;
  OnInspectFeature(context, PostedLayerId(wParam), PostedFeature(found, wParam));
}

void FTaskLayer::OnInspectFeature(ROroContext* context, LONG layerId, ROroFeature* feature) {
  if (layerId != kLayerId) return;
  FTask* task = GetTask();
  FTaskLegsFeature* legs = GetLegsFeature();
  // A label posted before a rebuild or a later click may be gone: only one the legs still hold
  // is read.
  const auto* label =
      legs && feature ? dynamic_cast<const FTaskInspectLabel*>(legs->GetChildFeatures().FindFeature(feature)) : nullptr;
  // The label may outlast its task point, so the entry is used only if the task still has it.
  FTaskEntry* entry = label && task && task->FindEntry(label->GetEntry()) ? label->GetEntry() : nullptr;
  if (legs) SelectFeature(context, legs, TRUE);
  // A window already open is told even when the entry is null, unlike the case below, where a new
  // one opens only for a real leg.
  if (CWnd* shown = GetLayerWindow(-1)) {
    Post(shown, WM_INSPECT_OBJECT, 0, entry);
    return;
  }
  // Off a leg there is nothing to inspect: no window opens.
  if (!entry) return;
  // A non-null entry implies that the feature was found among the legs' labels, so its position
  // can be read here.
  new FTaskInspectDialog(task, entry, static_cast<DWORD>(VerticalSideOfPoint(feature->GetPixelPosition())));
}
