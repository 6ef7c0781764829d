#pragma once
// Reference data kept in dialog templates, read by running the template as a dialog that ends
// itself during initialisation, before it is ever shown: every static of the template reaches
// the static hook of the initialisation pass. FStaticExtractDialog makes an item of each (id and
// text); FRecordDefinitionDialog makes a record format whose fields follow the statics from the
// top of the template to its bottom. The pass runs only under an overlapped main window.
#include <memory>

#include "foundation/item_list.h"
#include "ui/dialog.h"

class FFieldList;

class FStaticExtractDialog : public FDialog {
 public:
  explicit FStaticExtractDialog(UINT templateId);

  // Runs the dialog: a copy of the extract; for a template that cannot be made
  // "SttcXtrctDlg:GetXtrct:E001" (the template id as detail) and an empty list.
  FItemList GetExtract();

  BOOL OnInitDialog() override;
  void SubclassStatic(int id) override;

 private:
  // An item list with a name of its own.
  class Extract : public FItemList {
   public:
    explicit Extract(const CString& name) { Item.SetName(name); }
  };

  Extract extract_;
};

class FRecordDefinitionDialog : public FDialog {
 public:
  FRecordDefinitionDialog(UINT templateId, const CString& formatName);
  ~FRecordDefinitionDialog() override;

  // Runs the dialog and hands over the format (empty for a template that cannot be made); the
  // caller owns it. Null when it was handed over already.
  FFieldList* GetDefinition();

  BOOL OnInitDialog() override;
  // A field of the control id and the static's text, ordered by the static's top edge in the
  // client area (equal tops keep the order of the walk).
  void SubclassStatic(int id) override;

 private:
  std::unique_ptr<FFieldList> format_;
};
