/*
 * Attaches a heading and its field statics to the items of a form view. SubclassItem binds the
 * heading first, then asks the view for its column list and adds the column, and only then wraps
 * the fields. The list of statics is set to own them, so removing them also ends their wrappers.
 */
#include "ui/heading_static.h"

#include "graphics/application.h"
#include "messages/private_messages.h"
#include "ui/column_heading.h"
#include "ui/form_view.h"

namespace {

constexpr int kCentred = 16;

// A field static is a plain wrapper the heading owns.
class FFieldStatic : public FStatic, public FObject {};

}  // namespace

FHeadingStatic::FHeadingStatic() { fieldStatics_.SetOwnsElements(TRUE); }

FHeadingStatic::~FHeadingStatic() { fieldStatics_.RemoveAll(); }

BOOL FHeadingStatic::SubclassItem(UINT headingId, FFormView* view, FIntegerList fieldIds, int referenceId) {
  if (!FStatic::SubclassItem(headingId, view, kCentred) || !m_hWnd) return FALSE;
  auto* columns = reinterpret_cast<FColumnHeadingList*>(view->SendMessage(WM_GET_PARENT_TABLE));
  if (!columns) {
    if (FApplication* app = GetApplication()) app->ReportDefinitionError("HdgSttc:Sub:E001", CString());
    return FALSE;
  }
  columns->Add(FColumnHeading::FColumnHeadingInView(view, static_cast<int>(headingId), fieldIds, referenceId));
  for (int k = 0; k < fieldIds.GetCount(); ++k) {
    auto* field = new FFieldStatic;
    // A field item that cannot be attached is dropped without a report, and the heading still
    // succeeds, so the static count may be less than the number of ids.
    if (field->FStatic::SubclassItem(static_cast<UINT>(fieldIds.GetValueAt(k)), view, kCentred) && field->m_hWnd)
      fieldStatics_.Add(field);
    else
      delete field;
  }
  return TRUE;
}
