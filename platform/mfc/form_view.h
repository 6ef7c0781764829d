#pragma once
// CFormView: a view laid out by a dialog template. Its window is a child dialog made from the
// template (caption and frame styles dropped) in the place the frame gives the pane; the
// template's client size becomes the scroll view's total size, so ResizeParentToFit fits the
// frame to the form. Keys go through the dialog manager, so Tab and the mnemonics work.
#include "platform/mfc/scroll_view.h"

namespace platform {
struct DialogTemplate;
}

class CFormView : public CScrollView {
 public:
  explicit CFormView(UINT templateId) : templateId_(templateId) {}
  UINT GetTemplateId() const { return templateId_; }
  // A template made in code stands in for the id's (it must outlive the window's creation).
  void UseTemplate(const platform::DialogTemplate* form) { template_ = form; }

  // Makes the form's window; param is the frame's CCreateContext (its document gets the view).
  BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr) override;
  using CWnd::CreateEx;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  UINT templateId_;
  const platform::DialogTemplate* template_ = nullptr;
};
