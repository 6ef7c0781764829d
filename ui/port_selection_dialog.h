#pragma once
// FPortSelectionDialog: asks which serial port to talk to a recorder on, offering the ports
// found, and remembers the choice under the caller's section and key (with the "NO PROMPTS"
// tick of the key). The ports are probed when the dialog object is made; the caller calls
// SelectPort once and destroys it.
#include "platform/core/cstring.h"
#include "ui/dialog.h"
#include "ui/item_combo.h"
#include "ui/serial_ports.h"

class FPortSelectionDialog : public FDialog {
 public:
  FPortSelectionDialog(const CString& section, const CString& key);
  ~FPortSelectionDialog() override = default;

  // The port id: the only port without asking; the stored one without asking when "NO PROMPTS"
  // is set and it is present; else the dialog's choice (stored, 0 for none); -2 without ports,
  // -3 when cancelled. Without allowAll "< all >" is not offered.
  LONG SelectPort(BOOL allowAll);

  CString GetSection() const { return section_; }
  CString GetKey() const { return key_; }
  const FSerialPorts& GetPorts() const { return ports_; }

  BOOL OnInitDialog() override;
  void OnOK() override;

  static constexpr int kComboItem = 10268;
  static constexpr int kNoPromptItem = 10269;

 private:
  FSerialPorts ports_;
  CString section_;
  CString key_;
  LONG selectedPort_ = FSerialPorts::kCancelled;
  int dontPrompt_ = 0;
  FItemCombo portCombo_;
};
