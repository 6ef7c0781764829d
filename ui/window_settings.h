#pragma once
// FWindowSettings: the placement of one window in the profile, section "SETTINGS", the
// window's name as key ("Mainframe", "Graph", "Panel"), as "(left,top,width,height,state)":
// edges in screen coordinates, or in the parent's client coordinates for a child window;
// state 0 no window, 1 normal, 3 maximised, 6 minimised. A derived class appends values of its
// own after the state. Built on the stack for one read or one save.
#include "foundation/csv_list.h"
#include "foundation/object.h"
#include "platform/win/window_types.h"

class FWindowSettings : public FObject {
 public:
  explicit FWindowSettings(const CString& name);
  ~FWindowSettings() override = default;

  // Writes the window's placement (no window: state 0); a maximised, minimised or missing
  // window keeps the stored normal placement. Non-zero when the profile was written.
  BOOL Save(HWND window);

  // The stored values as read at construction: numbers rounded half away from zero, cut to
  // 16 bits; 0 when missing.
  SHORT GetLeft() const { return GetNumber(0); }
  SHORT GetTop() const { return GetNumber(1); }
  SHORT GetWidth() const { return GetNumber(2); }
  SHORT GetHeight() const { return GetNumber(3); }
  SHORT GetState() const { return GetNumber(4); }
  // The main window: normal (1) for a stored state 1, maximised (3) otherwise.
  int GetShowCommand() const { return GetState() == 1 ? 1 : 3; }
  // Child frames: minimised (6) for a stored state 6, normal (1) otherwise.
  int GetChildShowCommand() const { return GetState() == 6 ? 6 : 1; }

  const CString& GetName() const { return name_; }
  const FCSVList& GetValues() const { return values_; }

 protected:
  // Values a derived class appends after the state.
  virtual void AddValues(FStringList& values);
  SHORT GetNumber(int index) const;

 private:
  CString name_;
  FCSVList values_;
};
