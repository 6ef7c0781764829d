/*
 * Implements the edit window class on top of a Qt line edit or plain text edit. Window messages
 * reach EditControl::Handle, which acts on them itself or replays them to the Qt widget through
 * the EditView interface, while the widget ignores the key and mouse events Qt delivers to it
 * directly. Typing, pasting and deleting run through InsertText or ReplaceSelection and end in
 * Changed, which first copies the widget's text to the window object and then notifies. Messages
 * count positions in UTF-8 bytes and the views in QString positions, so values are converted at
 * that border.
 */
#include "platform/win/edit_control.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>

#include "platform/core/cstring.h"
#include "platform/win/control_base.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/dialog.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard.h"
#include "platform/win/message_box.h"
#include "platform/win/pointer.h"
#include "platform/win/virtual_keys.h"

namespace platform {

namespace {

// The largest value limit_ can take. EM_LIMITTEXT clamps to it, which keeps the limit within an
// int for the arithmetic in InsertText.
constexpr int kNoLimit = 0x7FFFFFFE;

// What the edit needs of its Qt widget, one-line or multi-line. Positions are QString
// positions; the control converts them to and from byte offsets.
class EditView {
 public:
  virtual ~EditView() = default;
  virtual QWidget* AsWidget() = 0;
  virtual QString Text() const = 0;
  virtual void SetText(const QString& text) = 0;
  virtual int SelectionStart() const = 0;
  virtual int SelectionEnd() const = 0;
  virtual int Cursor() const = 0;
  // Selects from anchor to cursor (the caret ends at cursor).
  virtual void Select(int anchor, int cursor) = 0;
  virtual void Insert(const QString& text) = 0;  // replaces the selection
  virtual void SetReadOnly(bool readOnly) = 0;
  virtual void SetMargins(int left, int right) = 0;
  virtual void SetAlignment(Qt::Alignment alignment) = 0;
  virtual void SetPassword(bool password) = 0;
  virtual void ScrollToCursor() = 0;
  // Qt's own handling of replayed input and of painting.
  virtual void NativeKey(QKeyEvent* event) = 0;
  virtual void NativeMouse(QMouseEvent* event) = 0;
  virtual void NativePaint() = 0;
  virtual int FirstVisibleLine() const { return 0; }
  virtual void ScrollLines(int) {}
};

template <class Base>
class RoutedEdit : public Base, public EditView {
 public:
  // The Native calls below name Base explicitly. A plain virtual call would land in the overrides
  // further down, which ignore the event.
  RoutedEdit(HWND hwnd, QWidget* parent) : Base(parent), hwnd_(hwnd) {}
  QWidget* AsWidget() override { return this; }
  void NativeKey(QKeyEvent* event) override { Base::keyPressEvent(event); }
  void NativeMouse(QMouseEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        Base::mousePressEvent(event);
        break;
      case QEvent::MouseButtonRelease:
        Base::mouseReleaseEvent(event);
        break;
      case QEvent::MouseButtonDblClick:
        Base::mouseDoubleClickEvent(event);
        break;
      default:
        Base::mouseMoveEvent(event);
        break;
    }
  }
  // Works only while paintEvent is on the stack, because event_ is null at other times and the
  // call then paints nothing.
  void NativePaint() override {
    if (event_) Base::paintEvent(event_);
  }

 protected:
  // Painting takes a detour through WM_PAINT, so the window procedure decides when Qt draws. The
  // event belongs to Qt and ends with this call, so the pointer is cleared before returning.
  void paintEvent(QPaintEvent* event) override {
    event_ = event;
    PaintScope scope(hwnd_, this);
    SendMessage(hwnd_, WM_PAINT, 0, 0);
    event_ = nullptr;
  }
  // Input reaches the edit only as window messages.
  void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
  void mousePressEvent(QMouseEvent* event) override { event->ignore(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->ignore(); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->ignore(); }
  void mouseMoveEvent(QMouseEvent* event) override { event->ignore(); }

  HWND hwnd_;
  QPaintEvent* event_ = nullptr;
};

class LineView : public RoutedEdit<QLineEdit> {
 public:
  using RoutedEdit::RoutedEdit;
  QString Text() const override { return text(); }
  void SetText(const QString& t) override { setText(t); }
  // QLineEdit reports -1 as the selection start when nothing is selected, so the caret position
  // stands in for both ends. Callers can then test start == end for an empty selection.
  int SelectionStart() const override { return hasSelectedText() ? selectionStart() : cursorPosition(); }
  int SelectionEnd() const override { return hasSelectedText() ? selectionEnd() : cursorPosition(); }
  int Cursor() const override { return cursorPosition(); }
  void Select(int anchor, int cursor) override {
    if (anchor == cursor) {
      deselect();
      setCursorPosition(cursor);
    } else {
      // A negative length selects to the left and leaves the caret at the left end: anchor 5 and
      // cursor 2 become setSelection(5, -3), with the caret at 2.
      setSelection(anchor, cursor - anchor);
    }
  }
  void Insert(const QString& t) override { insert(t); }
  void SetReadOnly(bool r) override { setReadOnly(r); }
  void SetMargins(int left, int right) override { setTextMargins(left, 0, right, 0); }
  void SetAlignment(Qt::Alignment a) override { setAlignment(a); }
  void SetPassword(bool p) override { setEchoMode(p ? QLineEdit::Password : QLineEdit::Normal); }
  // QLineEdit keeps its caret in view by itself.
  void ScrollToCursor() override {}
};

class TextView : public RoutedEdit<QPlainTextEdit> {
 public:
  // Text starts a pixel from the top left, as in the system's edits (Qt leaves 4 pixels), so a
  // one-line edit of the font's height shows its line whole.
  TextView(HWND hwnd, QWidget* parent) : RoutedEdit(hwnd, parent) { document()->setDocumentMargin(1); }
  QString Text() const override { return toPlainText(); }
  void SetText(const QString& t) override { setPlainText(t); }
  int SelectionStart() const override { return textCursor().selectionStart(); }
  int SelectionEnd() const override { return textCursor().selectionEnd(); }
  int Cursor() const override { return textCursor().position(); }
  void Select(int anchor, int cursor) override {
    QTextCursor c = textCursor();
    // The first setPosition moves anchor and caret together, the second moves the caret alone.
    // Without KeepAnchor the selection would collapse.
    c.setPosition(anchor);
    c.setPosition(cursor, QTextCursor::KeepAnchor);
    setTextCursor(c);
  }
  void Insert(const QString& t) override { insertPlainText(t); }
  void SetReadOnly(bool r) override { setReadOnly(r); }
  void SetMargins(int left, int right) override { setViewportMargins(left, 0, right, 0); }
  void SetAlignment(Qt::Alignment a) override {
    // Starts from the document's present option so that its other settings survive. The mask drops
    // the vertical flag that ApplyStyle adds for the line edit.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(a & Qt::AlignHorizontal_Mask);
    document()->setDefaultTextOption(option);
  }
  void SetPassword(bool) override {}
  void ScrollToCursor() override { ensureCursorVisible(); }
  // A block is a stretch of text between line breaks, so a wrapped paragraph counts once, in step
  // with the '\n' counting of EM_GETLINECOUNT and EM_LINEINDEX.
  int FirstVisibleLine() const override { return firstVisibleBlock().blockNumber(); }
  // The vertical bar of a QPlainTextEdit counts lines, not pixels, and setValue clamps to the
  // bar's range. Negative values scroll up.
  void ScrollLines(int lines) override { verticalScrollBar()->setValue(verticalScrollBar()->value() + lines); }
};

// QWidget and EditView are unrelated bases of the same object, so only a dynamic_cast can cross
// between them. The result is null for a null widget or one that is not a RoutedEdit, and callers
// have to test for it.
EditView* ViewOf(QWidget* widget) { return dynamic_cast<EditView*>(widget); }

// The Qt key of a virtual key the edit acts on; 0 for others.
int QtKeyOf(WPARAM key) {
  switch (key) {
    case VK_LEFT:
      return Qt::Key_Left;
    case VK_RIGHT:
      return Qt::Key_Right;
    case VK_UP:
      return Qt::Key_Up;
    case VK_DOWN:
      return Qt::Key_Down;
    case VK_HOME:
      return Qt::Key_Home;
    case VK_END:
      return Qt::Key_End;
    case VK_PRIOR:
      return Qt::Key_PageUp;
    case VK_NEXT:
      return Qt::Key_PageDown;
    case VK_DELETE:
      return Qt::Key_Delete;
  }
  return 0;
}

// GetKeyState returns a negative value while the key is down, as the high bit of its result is
// set.
Qt::KeyboardModifiers HeldModifiers() {
  Qt::KeyboardModifiers modifiers;
  if (GetKeyState(static_cast<int>(VK_SHIFT)) < 0) modifiers |= Qt::ShiftModifier;
  if (GetKeyState(static_cast<int>(VK_CONTROL)) < 0) modifiers |= Qt::ControlModifier;
  return modifiers;
}

// The widget owns the text and the selection. This class holds what Qt does not keep in the form
// the messages need: the byte limit, the modified flag, a single undo step, the margins and a
// partly received character.
class EditControl : public Control {
 public:
  using Control::Control;
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PaintWidget(QWidget*) override;

 private:
  bool Multiline() const { return (Style() & ES_MULTILINE) != 0; }
  EditView* View() const { return ViewOf(Widget()); }
  std::string Content() const;
  // Keeps the window text (which other code reads) equal to the content.
  void StoreText();
  void Changed(bool byUser);
  void Remember();
  // Inserts typed or pasted text in place of the selection, within the limit; false when
  // nothing could be inserted.
  bool InsertText(QString text, bool byUser);
  void ReplaceSelection(const QString& text, bool byUser);
  void Cut();
  void Copy();
  void Paste();
  void Clear();
  void Undo();
  LRESULT GetSelection(WPARAM wParam, LPARAM lParam) const;
  void SetSelection(int start, int end);
  void Mouse(QEvent::Type type, WPARAM wParam, LPARAM lParam);
  void ApplyStyle();

  // Counted in UTF-8 bytes. It restrains InsertText only; text set through WM_SETTEXT may be
  // longer.
  int limit_ = kNoLimit;
  bool modified_ = false;
  // True while the three undo fields below hold a state to go back to. Remember sets it;
  // WM_SETTEXT and EM_EMPTYUNDOBUFFER clear it. The two positions are QString positions within
  // undoText_.
  bool undoable_ = false;
  QString undoText_;
  int undoAnchor_ = 0;
  int undoCursor_ = 0;
  int marginLeft_ = 0;
  int marginRight_ = 0;
  // rect_ has a meaning only while this is true. Otherwise EM_GETRECT works the rectangle out from
  // the margins.
  bool hasRect_ = false;
  RECT rect_;
  std::string pending_;  // the first bytes of a character typed
};

// Falls back to the window's stored text when there is no view.
std::string EditControl::Content() const {
  EditView* view = View();
  return view ? view->Text().toStdString() : Text();
}

// Writes the field directly instead of sending WM_SETTEXT, whose handler would move the caret to
// the start and drop the undo step and the modified flag.
void EditControl::StoreText() {
  std::string content = Content();
  Window* w = FindWindowObject(Hwnd());
  if (w && w->text != content) w->text = content;
}

// The text is stored before the notifications go out, so a parent that reads it while handling
// EN_UPDATE or EN_CHANGE gets the new content. With byUser false the modified flag stays as it
// was.
void EditControl::Changed(bool byUser) {
  StoreText();
  if (byUser) modified_ = true;
  Notify(EN_UPDATE);
  Notify(EN_CHANGE);
}

// Takes a snapshot of the whole text and the selection, replacing the one before. It must run
// before the text changes, otherwise Undo would bring back the changed state.
void EditControl::Remember() {
  EditView* view = View();
  if (!view) return;
  undoText_ = view->Text();
  undoAnchor_ = view->SelectionStart();
  undoCursor_ = view->SelectionEnd();
  undoable_ = true;
}

bool EditControl::InsertText(QString text, bool byUser) {
  EditView* view = View();
  if (!view) return false;
  DWORD style = Style();
  // Only the user is held back by the read-only style. EM_REPLACESEL passes byUser as false and
  // still gets through.
  if (byUser && (style & ES_READONLY)) {
    MessageBeep(0);
    return false;
  }
  if (style & ES_UPPERCASE) text = QString::fromStdString(ToUpperText(text.toStdString()));
  if (style & ES_LOWERCASE) text = QString::fromStdString(ToLowerText(text.toStdString()));
  // A one-line edit takes the text up to the first line break. From "ab\r\ncd" this leaves "ab\r",
  // and the next step removes the carriage return.
  if (!Multiline()) text = text.left(text.indexOf(QLatin1Char('\n')) < 0 ? text.size() : text.indexOf('\n'));
  if (text.endsWith(QLatin1Char('\r'))) text.chop(1);
  // The limit counts bytes of the text (text is UTF-8), a character is never cut.
  std::string now = Content();
  int selected =
      ByteOfQtPosition(view->Text(), view->SelectionEnd()) - ByteOfQtPosition(view->Text(), view->SelectionStart());
  // The selected bytes are about to go, so they count as free. With a limit of 10, a content of 8
  // bytes and 3 of them selected, the room is 10 - (8 - 3) = 5.
  int room = limit_ - (static_cast<int>(now.size()) - selected);
  std::string bytes = text.toStdString();
  if (static_cast<int>(bytes.size()) > room) {
    // The room is negative when the limit was set below the present length, hence the max. The
    // loop steps back while the first byte to be dropped is a UTF-8 continuation byte: for "aé"
    // (61 C3 A9) and a room of 2, A9 is one, so the cut moves to 1 and "a" remains.
    int cut = std::max(0, room);
    while (cut > 0 && cut < static_cast<int>(bytes.size()) &&
           (static_cast<unsigned char>(bytes[static_cast<std::size_t>(cut)]) & 0xC0) == 0x80)
      --cut;
    bytes.resize(static_cast<std::size_t>(cut));
    text = QString::fromStdString(bytes);
    // The parent hears of the overflow before the part that fits goes in. If nothing fits, the
    // selection is left as it is.
    Notify(EN_MAXTEXT);
    if (text.isEmpty()) return false;
  }
  // Comes after the refusals above, so a rejected insertion does not overwrite the earlier undo
  // step.
  if (byUser) Remember();
  view->Insert(text);
  view->ScrollToCursor();
  Changed(byUser);
  return true;
}

// Empty text means deletion, which needs no limit check and sends nothing when there is no
// selection. This branch does not look at the read-only style; Clear and the Backspace and Delete
// keys test it before they call.
void EditControl::ReplaceSelection(const QString& text, bool byUser) {
  EditView* view = View();
  if (!view) return;
  if (text.isEmpty()) {
    if (view->SelectionStart() == view->SelectionEnd()) return;
    if (byUser) Remember();
    view->Insert(QString());
    Changed(byUser);
    return;
  }
  InsertText(text, byUser);
}

void EditControl::Copy() {
  EditView* view = View();
  // The text of a password edit does not reach the clipboard. An empty selection leaves the
  // clipboard's content alone.
  if (!view || (Style() & ES_PASSWORD)) return;
  int start = view->SelectionStart();
  int end = view->SelectionEnd();
  if (start != end) QApplication::clipboard()->setText(view->Text().mid(start, end - start));
}

void EditControl::Cut() {
  if (Style() & ES_READONLY) return;
  Copy();
  Clear();
}

void EditControl::Clear() {
  if (Style() & ES_READONLY) return;
  ReplaceSelection(QString(), true);
}

// Read-only, the case styles and the limit are left to InsertText, so a paste into a read-only
// edit beeps.
void EditControl::Paste() {
  QString text = QApplication::clipboard()->text();
  if (!text.isEmpty()) InsertText(text, true);
}

// Swaps the present state with the remembered one. If "c" was typed after "ab", the first call
// shows "ab" and keeps "abc", and the second shows "abc" again. The present selection is read
// before SetText, which resets it.
void EditControl::Undo() {
  EditView* view = View();
  if (!view || !undoable_) return;
  QString text = view->Text();
  int anchor = view->SelectionStart();
  int cursor = view->SelectionEnd();
  view->SetText(undoText_);
  view->Select(undoAnchor_, undoCursor_);
  // One step: undoing again brings the edit back.
  undoText_ = text;
  undoAnchor_ = anchor;
  undoCursor_ = cursor;
  Changed(true);
}

LRESULT EditControl::GetSelection(WPARAM wParam, LPARAM lParam) const {
  EditView* view = View();
  int start = 0;
  int end = 0;
  if (view) {
    QString text = view->Text();
    // The two counts part at the first character beyond ASCII: in "éa" the QString position 1 is
    // byte 2.
    start = ByteOfQtPosition(text, view->SelectionStart());
    end = ByteOfQtPosition(text, view->SelectionEnd());
  }
  // Either pointer may be null. The pointers receive full 32-bit values, while the packed result
  // has 16 bits for each end and stops at 0xFFFF.
  if (auto* s = reinterpret_cast<DWORD*>(wParam)) *s = static_cast<DWORD>(start);
  if (auto* e = reinterpret_cast<DWORD*>(lParam)) *e = static_cast<DWORD>(end);
  return static_cast<LRESULT>(
      MAKELONG(static_cast<WORD>(std::min(start, 0xFFFF)), static_cast<WORD>(std::min(end, 0xFFFF))));
}

void EditControl::SetSelection(int start, int end) {
  EditView* view = View();
  if (!view) return;
  std::string content = Content();
  int length = static_cast<int>(content.size());
  if (start == -1) {
    // Deselects, leaving the caret where it is.
    int cursor = view->Cursor();
    view->Select(cursor, cursor);
    return;
  }
  // Values out of range mean the end of the text, so 0 and -1 select everything. A start behind
  // the end is not swapped: it becomes the anchor, and the caret goes to the end value.
  if (start < 0 || start > length) start = length;
  if (end < 0 || end > length) end = length;
  view->Select(QtPositionOfByte(content, start), QtPositionOfByte(content, end));
}

void EditControl::Mouse(QEvent::Type type, WPARAM wParam, LPARAM lParam) {
  EditView* view = View();
  if (!view) return;
  // The coordinates are signed 16-bit values. During a captured drag the pointer can be left of or
  // above the window, and 0xFFFB has to become -5, not 65531.
  QPoint point(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
               static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam))));
  RECT client = ClientAreaInWidget(Hwnd());
  point += QPoint(client.left, client.top);
  Qt::MouseButtons buttons = (wParam & 0x0001) ? Qt::LeftButton : Qt::NoButton;
  // Qt names the button that caused an event apart from those held during it. A move has no
  // causing button, and a press must list its own button among the held ones, whatever wParam
  // says.
  Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) buttons |= Qt::LeftButton;
  Qt::KeyboardModifiers modifiers;
  if (wParam & 0x0004) modifiers |= Qt::ShiftModifier;
  if (wParam & 0x0008) modifiers |= Qt::ControlModifier;
  QWidget* target = view->AsWidget();
  // QPlainTextEdit's mouse handlers expect positions relative to the viewport, which the margins
  // shift: with a left margin of 4, x = 10 in the widget is 6 in the viewport.
  if (auto* text = dynamic_cast<QPlainTextEdit*>(target)) point -= text->viewport()->pos();
  QMouseEvent event(type, point, target->mapToGlobal(point), button, buttons, modifiers);
  view->NativeMouse(&event);
}

// Carries the style bits over to the Qt widget. It can run repeatedly, as it sets each property
// from the present style. When both ES_CENTER and ES_RIGHT are set, right wins.
void EditControl::ApplyStyle() {
  EditView* view = View();
  if (!view) return;
  DWORD style = Style();
  view->SetReadOnly((style & ES_READONLY) != 0);
  view->SetPassword((style & ES_PASSWORD) != 0);
  Qt::Alignment alignment = Qt::AlignLeft;
  if (style & ES_CENTER) alignment = Qt::AlignHCenter;
  if (style & ES_RIGHT) alignment = Qt::AlignRight;
  view->SetAlignment(alignment | Qt::AlignVCenter);
  if (auto* line = dynamic_cast<QLineEdit*>(view->AsWidget())) line->setFrame(false);
  if (auto* text = dynamic_cast<QPlainTextEdit*>(view->AsWidget())) {
    text->setFrameShape(QFrame::NoFrame);
    // Either horizontal scrolling style turns wrapping off, even when no scroll bar is shown.
    text->setLineWrapMode(style & (WS_HSCROLL | ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    text->setVerticalScrollBarPolicy(style & WS_VSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    text->setHorizontalScrollBarPolicy(style & WS_HSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  }
  Repaint();
}

LRESULT EditControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  EditView* view = View();
  switch (message) {
    case WM_NCCREATE: {
      LRESULT result = Default(message, wParam, lParam);
      ApplyStyle();
      if (view) {
        // The first text is filled in without Qt signals, and since Changed is not called, without
        // EN_UPDATE or EN_CHANGE either.
        QSignalBlocker block(view->AsWidget());
        view->SetText(QString::fromStdString(Text()));
        view->Select(0, 0);
      }
      return result;
    }
    case WM_SETTEXT: {
      // A null lParam counts as empty text.
      std::string text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      DefWindowProc(Hwnd(), message, wParam, lParam);
      if (view) {
        view->SetText(QString::fromStdString(text));
        view->Select(0, 0);
      }
      // Reset before the notifications, so a parent that asks EM_GETMODIFY or EM_CANUNDO from its
      // handler gets the new state.
      modified_ = false;
      undoable_ = false;
      // Text set by code notifies too, except in a multi-line edit.
      if (!Multiline()) {
        Notify(EN_UPDATE);
        Notify(EN_CHANGE);
      }
      return TRUE;
    }
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPSTR>(lParam);
      if (!buffer || wParam == 0) return 0;
      std::string content = Content();
      // wParam includes the terminating zero. For "aé" (3 bytes) and a buffer of 3, n starts at 2,
      // would split the é and drops to 1; the result is "a" with a return value of 1.
      std::size_t n = std::min(content.size(), static_cast<std::size_t>(wParam) - 1);
      while (n > 0 && n < content.size() && (static_cast<unsigned char>(content[n]) & 0xC0) == 0x80) --n;
      content.copy(buffer, n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(Content().size());
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (Multiline()) {
        code |= DLGC_WANTALLKEYS;
        if (const MSG* msg = reinterpret_cast<const MSG*>(lParam); msg && msg->message == WM_KEYDOWN) {
          bool control = GetKeyState(static_cast<int>(VK_CONTROL)) < 0;
          // A multi-line edit claims all keys, then gives up the claim for Tab without Ctrl,
          // Escape, and Return without ES_WANTRETURN, so that a dialog can use them. This needs
          // the message in lParam; a general query with null keeps the full claim.
          if ((msg->wParam == VK_TAB && !control) || msg->wParam == VK_ESCAPE ||
              (msg->wParam == VK_RETURN && !(Style() & ES_WANTRETURN)))
            code &= ~DLGC_WANTALLKEYS;
        }
      }
      return code;
    }
    case WM_CHAR: {
      auto c = static_cast<std::uint32_t>(wParam);
      switch (c) {
        case 0x01:
          if (view) view->Select(0, view->Text().size());
          return 0;
        case 0x03:
          Copy();
          return 0;
        case 0x16:
          Paste();
          return 0;
        case 0x18:
          Cut();
          return 0;
        case 0x1A:
          Undo();
          return 0;
        case 0x1B:
          return 0;
        case 0x08: {
          if (!view || (Style() & ES_READONLY)) return 0;
          // Without a selection, the position before the caret is selected first, so both cases
          // share ReplaceSelection with its undo step and notifications. At the start of the text
          // nothing happens.
          if (view->SelectionStart() == view->SelectionEnd()) {
            int cursor = view->Cursor();
            if (cursor == 0) return 0;
            view->Select(cursor, cursor - 1);
          }
          ReplaceSelection(QString(), true);
          return 0;
        }
        case 0x0D:
          if (Multiline()) InsertText(QStringLiteral("\n"), true);
          return 0;
        case 0x09:
          if (Multiline()) InsertText(QStringLiteral("\t"), true);
          return 0;
      }
      if (c < 0x20 || c > 0xFF) return 0;
      // A character beyond ASCII comes as its UTF-8 bytes, one WM_CHAR each.
      if (c >= 0x80) {
        // For é the byte C3 has both top bits set and starts pending_, which waits for a second
        // byte; A9 then completes it. A continuation byte without a lead is dropped, and a new
        // lead discards an unfinished sequence.
        bool lead = (c & 0xC0) == 0xC0;
        if (lead) pending_.clear();
        if (!lead && pending_.empty()) return 0;
        pending_ += static_cast<char>(c);
        if (static_cast<int>(pending_.size()) < Utf8SequenceLength(static_cast<unsigned char>(pending_[0]))) return 0;
      } else {
        pending_.assign(1, static_cast<char>(c));
      }
      std::string typed;
      // The swap empties pending_ before anything else runs, so neither the refusal below nor a
      // message handled during a notification finds old bytes in it.
      typed.swap(pending_);
      // Checks typed characters only; Paste calls InsertText directly and is not filtered. A
      // character beyond ASCII fails on its size.
      if ((Style() & ES_NUMBER) && (typed.size() != 1 || c < '0' || c > '9')) {
        MessageBeep(0);
        return 0;
      }
      InsertText(QString::fromStdString(typed), true);
      return 0;
    }
    case WM_KEYDOWN: {
      int key = QtKeyOf(wParam);
      // Other keys end here, as their text arrives through WM_CHAR.
      if (!view || !key) return 0;
      if (key == Qt::Key_Delete) {
        if (Style() & ES_READONLY) return 0;
        if (GetKeyState(static_cast<int>(VK_SHIFT)) < 0) {
          Cut();
          return 0;
        }
        if (view->SelectionStart() == view->SelectionEnd()) {
          int cursor = view->Cursor();
          if (cursor >= view->Text().size()) return 0;
          view->Select(cursor, cursor + 1);
        }
        ReplaceSelection(QString(), true);
        return 0;
      }
      // What remains are keys that move the caret. The modifiers must go along, because Qt extends
      // the selection with Shift. The text does not change, so no notification is needed.
      QKeyEvent event(QEvent::KeyPress, key, HeldModifiers());
      view->NativeKey(&event);
      return 0;
    }
    case WM_LBUTTONDOWN:
      if (!HasFocus()) SetFocus(Hwnd());
      // The capture keeps the moves coming while a selection is dragged outside the window;
      // WM_LBUTTONUP gives it back.
      SetCapture(Hwnd());
      Mouse(QEvent::MouseButtonPress, wParam, lParam);
      return 0;
    case WM_LBUTTONDBLCLK:
      Mouse(QEvent::MouseButtonDblClick, wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      if (wParam & 0x0001) Mouse(QEvent::MouseMove, wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == Hwnd()) ReleaseCapture();
      Mouse(QEvent::MouseButtonRelease, wParam, lParam);
      return 0;
    case WM_SETFOCUS:
      Default(message, wParam, lParam);
      Notify(EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      Notify(EN_KILLFOCUS);
      return 0;
    case WM_CUT:
      Cut();
      return 0;
    case WM_COPY:
      Copy();
      return 0;
    case WM_PASTE:
      Paste();
      return 0;
    case WM_CLEAR:
      Clear();
      return 0;
    case WM_UNDO:
    case EM_UNDO:
      // Undo leaves undoable_ set, so the value returned tells whether there was a step to undo.
      Undo();
      return undoable_ ? TRUE : FALSE;
    case EM_CANUNDO:
      return undoable_ ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
      undoable_ = false;
      return 0;
    case EM_GETSEL:
      return GetSelection(wParam, lParam);
    case EM_SETSEL:
      // The cast through INT_PTR brings a -1 in the unsigned wParam back as a negative number,
      // which SetSelection relies on.
      SetSelection(static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam));
      return 0;
    case EM_REPLACESEL:
      // wParam asks for an undoable change. The snapshot is taken here because ReplaceSelection
      // makes none when byUser is false.
      if (wParam) Remember();
      ReplaceSelection(QString::fromUtf8(lParam ? reinterpret_cast<LPCSTR>(lParam) : ""), false);
      return 0;
    case EM_SCROLLCARET:
      if (view) view->ScrollToCursor();
      return TRUE;
    case EM_SETREADONLY: {
      DWORD style = Style();
      // The style bit is the one record of the read-only state: InsertText and PaintWidget read it
      // from there, and ApplyStyle passes it on to Qt.
      DWORD wanted = wParam ? (style | ES_READONLY) : (style & ~ES_READONLY);
      if (wanted != style) SetWindowLong(Hwnd(), GWL_STYLE, static_cast<LONG>(wanted));
      ApplyStyle();
      return TRUE;
    }
    case EM_LIMITTEXT:
      // Zero lifts the limit. Text already longer than a new limit is kept; it only blocks further
      // insertions.
      limit_ = wParam == 0 ? kNoLimit : static_cast<int>(std::min<WPARAM>(wParam, kNoLimit));
      return 0;
    case EM_GETLIMITTEXT:
      return limit_;
    case EM_GETMODIFY:
      return modified_ ? TRUE : FALSE;
    case EM_SETMODIFY:
      modified_ = wParam != 0;
      return 0;
    case EM_SETMARGINS: {
      int left = LOWORD(static_cast<std::uintptr_t>(lParam));
      int right = HIWORD(static_cast<std::uintptr_t>(lParam));
      // EC_USEFONTINFO contains both margin bits, so the two tests below store zero on both sides.
      // With a single bit set, the other margin keeps its value.
      if (wParam == EC_USEFONTINFO) left = right = 0;
      if (wParam & EC_LEFTMARGIN) marginLeft_ = left;
      if (wParam & EC_RIGHTMARGIN) marginRight_ = right;
      if (view) view->SetMargins(marginLeft_, marginRight_);
      return 0;
    }
    case EM_GETMARGINS:
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(marginLeft_), static_cast<WORD>(marginRight_)));
    case EM_SETRECT:
    case EM_SETRECTNP: {
      QSize size = ClientSize();
      if (!lParam) {
        hasRect_ = false;
        marginLeft_ = marginRight_ = 0;
      } else {
        rect_ = *reinterpret_cast<const RECT*>(lParam);
        hasRect_ = true;
        // The rectangle's horizontal edges become margins: in a client area 200 wide, left 4 and
        // right 190 give margins of 4 and 10. Edges outside the area give 0.
        marginLeft_ = std::max(0, static_cast<int>(rect_.left));
        marginRight_ = std::max(0, size.width() - static_cast<int>(rect_.right));
      }
      if (view) view->SetMargins(marginLeft_, marginRight_);
      if (message == EM_SETRECT) Repaint();
      return 0;
    }
    case EM_GETRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return 0;
      QSize size = ClientSize();
      *r = hasRect_ ? rect_ : RECT{marginLeft_, 0, size.width() - marginRight_, size.height()};
      return 0;
    }
    case EM_GETLINECOUNT:
      return view ? static_cast<LRESULT>(view->Text().count(QLatin1Char('\n')) + 1) : 1;
    case EM_GETFIRSTVISIBLELINE:
      return view ? view->FirstVisibleLine() : 0;
    case EM_LINESCROLL:
      if (view) view->ScrollLines(static_cast<int>(lParam));
      return TRUE;
    case EM_LINEINDEX: {
      std::string content = Content();
      int line = static_cast<int>(static_cast<INT_PTR>(wParam));
      if (line < 0 && view) {
        QString text = view->Text();
        line = static_cast<int>(text.left(view->Cursor()).count(QLatin1Char('\n')));
      }
      std::size_t at = 0;
      for (int i = 0; i < line; ++i) {
        at = content.find('\n', at);
        if (at == std::string::npos) return -1;
        ++at;
      }
      return static_cast<LRESULT>(at);
    }
    case EM_LINEFROMCHAR: {
      std::string content = Content();
      auto at = static_cast<std::size_t>(std::min<WPARAM>(wParam, content.size()));
      // As an unsigned number a negative wParam is huge and was clamped to the end above, so the
      // start of the selection replaces it here.
      if (static_cast<INT_PTR>(wParam) < 0 && view) {
        at = static_cast<std::size_t>(ByteOfQtPosition(view->Text(), view->SelectionStart()));
      }
      return static_cast<LRESULT>(std::count(content.begin(), content.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    }
    case EM_LINELENGTH: {
      std::string content = Content();
      auto at = static_cast<std::size_t>(std::min<WPARAM>(wParam, content.size()));
      // The search begins one byte before the position, so a break at that very place ends its
      // line instead of starting the next. In "ab\ncd" byte 2 belongs to "ab" and byte 3 to "cd".
      std::size_t start = content.rfind('\n', at == 0 ? 0 : at - 1);
      start = (start == std::string::npos || (at == 0)) ? 0 : start + 1;
      std::size_t end = content.find('\n', start);
      return static_cast<LRESULT>((end == std::string::npos ? content.size() : end) - start);
    }
    case EM_GETLINE: {
      auto* buffer = reinterpret_cast<LPSTR>(lParam);
      if (!buffer) return 0;
      // The caller puts the buffer's size in its first WORD, which has to be read before the copy
      // overwrites it. No terminating zero is added, so the caller must use the returned length.
      std::size_t size = *reinterpret_cast<const WORD*>(buffer);
      std::string content = Content();
      std::size_t start = 0;
      for (WPARAM i = 0; i < wParam; ++i) {
        start = content.find('\n', start);
        if (start == std::string::npos) return 0;
        ++start;
      }
      std::size_t end = content.find('\n', start);
      std::string line = content.substr(start, (end == std::string::npos ? content.size() : end) - start);
      std::size_t n = std::min(line.size(), size);
      line.copy(buffer, n);
      return static_cast<LRESULT>(n);
    }
    case WM_STYLECHANGED:
      ApplyStyle();
      return 0;
  }
  return Default(message, wParam, lParam);
}

void EditControl::PaintWidget(QWidget*) {
  EditView* view = View();
  if (!view) return;
  // Read-only and disabled edits are coloured as statics.
  bool asStatic = (Style() & ES_READONLY) || !IsEnabled();
  ControlColours colours = AskControlColours(Hwnd(), asStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  QWidget* widget = view->AsWidget();
  QPalette palette = widget->palette();
  QBrush background = colours.brush.style() == Qt::NoBrush ? QBrush(colours.background) : colours.brush;
  // Compared first because setPalette asks for a repaint; setting it on each paint would make the
  // edit repaint without end.
  if (palette.brush(QPalette::Base) != background || palette.color(QPalette::Text) != colours.text) {
    palette.setBrush(QPalette::Base, background);
    palette.setColor(QPalette::Text, colours.text);
    widget->setPalette(palette);
    // The text is drawn on the viewport, a widget of its own, so it gets the palette too.
    if (auto* text = dynamic_cast<QPlainTextEdit*>(widget)) text->viewport()->setPalette(palette);
  }
  view->NativePaint();
}

std::unique_ptr<Control> MakeEdit(HWND hwnd) { return std::make_unique<EditControl>(hwnd); }

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return ControlClassProc(hwnd, message, wParam, lParam, MakeEdit);
}

}  // namespace

void RegisterEditClass() {
  WNDCLASS c;
  // Without CS_DBLCLKS the second click would come as another WM_LBUTTONDOWN, and WM_LBUTTONDBLCLK
  // would not arrive.
  c.style = CS_DBLCLKS | CS_PARENTDC;
  c.lpfnWndProc = EditProc;
  c.lpszClassName = WC_EDIT;
  RegisterWidgetClass(&c, [](HWND hwnd, QWidget* parent) -> QWidget* {
    Window* w = FindWindowObject(hwnd);
    // The kind of widget is settled here, at creation. ApplyStyle does not exchange it if
    // ES_MULTILINE changes later.
    if (w && (w->style & ES_MULTILINE)) return new TextView(hwnd, parent);
    return new LineView(hwnd, parent);
  });
}

}  // namespace platform
