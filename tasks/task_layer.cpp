/*
 * Draws a task's legs as two-coloured lines on a map. GetTask chooses the task at each drawing, so
 * a layer without its own follows the document's current one. DrawFeatures takes both colours from
 * the document through TaskColour and then paints all legs twice.
 */
#include "tasks/task_layer.h"

#include <utility>

#include "app/skorvelan_doc.h"
#include "geo/dec_line.h"
#include "graphics/colour.h"
#include "map/map_document.h"
#include "map/oro_context.h"
#include "tasks/task.h"

namespace {

// The document's colours of the task style: the line and the colour under it.
constexpr LONG kTaskLineColourId = 11;
constexpr LONG kTaskSecondColourId = 12;
constexpr COLORREF kTaskLineFallback = RGB(255, 0, 255);
constexpr COLORREF kTaskSecondFallback = RGB(0, 0, 0);
constexpr DWORD kFixedGroup = 0x10000000;

COLORREF TaskColour(LONG id, COLORREF fallback) {
  const FSkorvelanDoc* document = GetSkorvelanDoc();
  if (!document) return fallback;
  const FColour colour = document->LookupColour(id);
  // A fully transparent or absent colour would leave the legs invisible, so the fallback takes
  // over.
  return colour.GetAlpha() == 0 || colour.IsNone() ? fallback : colour.GetRGB();
}

}  // namespace

FTaskLayer::FTaskLayer(ROroWindow* window, const FTask* task, DWORD flags)
    : ROroLayer(window, kLayerTask, 0), task_(task) {
  SetLayerFlags(GetLayerFlags() | flags | kFixedGroup);
}

const FTask* FTaskLayer::GetTask() const {
  if (task_) return task_;
  const FSkorvelanDoc* document = GetSkorvelanDoc();
  return document ? document->GetCurrentTask() : nullptr;
}

int FTaskLayer::DrawFeatures(ROroContext* context, const FRect&) {
  const FTask* task = GetTask();
  if (!context || !task || task->GetPointCount() < 2 || IsHidden(-1)) return 0;
  const COLORREF line = TaskColour(kTaskLineColourId, kTaskLineFallback);
  const COLORREF second = TaskColour(kTaskSecondColourId, kTaskSecondFallback);
  // The second colour wider, under the line, so the legs stand out on any background.
  for (const auto& [colour, width] : {std::pair{second, 4}, std::pair{line, 2}}) {
    // Each pass covers every leg before the next begins, so the wide pen of one leg never covers
    // the narrow line of another. Widths 4 and 2 leave a rim of about 1 on each side.
    context->PushPens(colour, static_cast<COLORREF>(-1), colour, PS_SOLID, PS_SOLID, width);
    // Starts at 1 as each leg is drawn from the point before: three points give two lines.
    for (int i = 1; i < task->GetPointCount(); ++i)
      context->DrawLineWithPens(FDecLine(task->GetGridPoint(i - 1), task->GetGridPoint(i)), FALSE, TRUE);
    context->PopPens();
  }
  return 1;
}

DWORD FTaskLayer::OnUpdateHint(ROroContext*, LPARAM hint, CObject*) {
  switch (hint) {
    case 31:
    case 32:
    case 48:
    case 49:
      return 1;
    default:
      return 0;
  }
}
