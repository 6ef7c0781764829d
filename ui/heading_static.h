#pragma once
// FHeadingStatic: a column heading item of a form view. It appends the column to the list the
// view answers WM_GET_PARENT_TABLE with and keeps the statics of its fields.
#include "foundation/integer_list.h"
#include "foundation/pointer_list.h"
#include "ui/static.h"

class FFormView;

class FHeadingStatic : public FStatic {
 public:
  FHeadingStatic();
  ~FHeadingStatic() override;
  using FStatic::SubclassItem;
  // False when the heading cannot be attached, or ("HdgSttc:Sub:E001") when the view has no
  // column list; otherwise the column is added and the field items attached as statics.
  virtual BOOL SubclassItem(UINT headingId, FFormView* view, FIntegerList fieldIds, int referenceId);
  int GetFieldStaticCount() const { return static_cast<int>(fieldStatics_.GetCount()); }

 private:
  FObjectList fieldStatics_;
};
