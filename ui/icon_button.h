#pragma once
// FIconButton: a push button that shows an icon resource in place of a caption.
#include "ui/button.h"

class FIconButton : public FButton {
 public:
  // A visible child icon button showing the icon. No report.
  BOOL Create(UINT id, CWnd* parent, UINT iconId, const RECT& rect, int alignment);
  // SubclassItemAligned, then SetIcon.
  BOOL SubclassItem(UINT id, CWnd* parent, UINT iconId, int alignment);
  // Records the id, shows the icon and empties the window text.
  void SetIcon(UINT iconId);
  using FButton::SetIcon;
  UINT GetIconId() const { return iconId_; }
};
