#pragma once
// FProgressBar: the setup pages' own progress display, a child window laid over a placeholder
// item of a dialog. It takes the progress messages the main program's status bar takes, plus a
// begin message with the caption as text, and shows a filled bar with the caption and the
// percentage, the text inverted over the filled part. It repaints at once, before the message
// returns, so it advances while the sender keeps the thread busy; a step that changes neither
// the text nor the fill does not repaint, and one that moves only the fill repaints the strip
// between the old edge and the new.
#include "platform/core/cstring.h"
#include "ui/window.h"

class FDialog;

class FProgressBar : public FWindow {
 public:
  static constexpr COLORREF kNoColour = static_cast<COLORREF>(-1);

  FProgressBar(COLORREF background, COLORREF bar) : background_(background), bar_(bar) {}
  ~FProgressBar() override = default;

  // The visible child "Progress Bar" over the dialog's item, with its id; a colour other than
  // kNoColour replaces the stored one. 0 after "PrgsBar:Crte:E001" (no dialog) or the window's
  // own creation error.
  int Create(FDialog* dialog, int controlId, COLORREF background, COLORREF bar);
  // A new progress of total steps at position 0, shown at once.
  void Begin(int total, const CString& caption);
  // The total grows by the steps and the position starts again at 0.
  void AddToTotal(int steps);

  int GetTotal() const { return total_; }
  int GetPosition() const { return position_; }
  const CString& GetCaption() const { return caption_; }
  // The caption and the percentage ("Copying 50%"); empty while idle.
  const CString& GetText() const { return text_; }
  // The colours painted with: those given, else the window and highlight colours.
  COLORREF GetBackgroundColour() const;
  COLORREF GetBarColour() const;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Moves to the position (at most the total) and repaints when that shows.
  void MoveTo(LONGLONG position);
  // The text for the caption, position and total, kept in text_ whenever one of them changes:
  // a step formats the percentage once.
  CString MakeText() const;
  // The width of the filled part in a client area this wide.
  int GetFillWidth(int width) const;
  void OnPaint();

  COLORREF background_;
  COLORREF bar_;
  int total_ = 0;
  int position_ = 0;
  CString caption_;
  CString text_;
};
