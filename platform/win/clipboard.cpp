/*
 * Implements the Win32 clipboard calls on top of Qt's clipboard, with one static state that
 * records who has it open, what was put on it and which handles it must free. Setting data copies
 * the content out of the caller's handle and hands Qt a complete new set of formats. Getting data
 * reads Qt's current content, whichever program put it there, and wraps it in a fresh handle. A
 * caller opens first and closes last; setting, getting and emptying fail unless the calling thread
 * has the clipboard open.
 */
#include "platform/win/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/object_table.h"
#include "platform/sys/threads.h"
#include "platform/win/gui_thread.h"
#include "platform/win/window.h"

namespace platform {

namespace {

// openedBy lasts from open to close; owner is set by emptying and outlives the close.
struct ClipboardState {
  bool open = false;
  DWORD thread = 0;
  HWND openedBy = nullptr;
  HWND owner = nullptr;
  // What was put on it since it was last emptied, so a second format joins the first.
  std::optional<QString> text;
  std::optional<QImage> image;
  // Handles that belong to the clipboard: given to it, or made for GetClipboardData.
  std::vector<HGLOBAL> blocks;
  std::vector<HGDIOBJ> bitmaps;
};

// The user-interface thread's alone, like Qt's clipboard.
ClipboardState& State() {
  static ClipboardState state;
  return state;
}

QClipboard* QtClipboard() {
  return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
}

bool OpenedHere() { return State().open && State().thread == GetCurrentThreadId(); }

// Only the handles end here. The content lives on, because text and image are copies and Qt has
// its own data.
void FreeHandles() {
  ClipboardState& s = State();
  for (HGLOBAL block : s.blocks) GlobalFree(block);
  for (HGDIOBJ bitmap : s.bitmaps) DeleteObject(bitmap);
  s.blocks.clear();
  s.bitmaps.clear();
}

// setMimeData replaces the whole content, so both stored formats are sent each time: adding an
// image after a text publishes the two together. Qt takes ownership of data; without a clipboard
// it is deleted here.
void Publish() {
  ClipboardState& s = State();
  auto* data = new QMimeData;
  if (s.text) data->setText(*s.text);
  if (s.image) data->setImageData(*s.image);
  if (QClipboard* qt = QtClipboard()) qt->setMimeData(data);
  else delete data;
}

std::optional<QString> TextOf(HGLOBAL block) {
  const char* bytes = static_cast<const char*>(GlobalLock(block));
  if (!bytes) return std::nullopt;
  SIZE_T size = GlobalSize(block);
  // The search for the zero stops at the block's size, so a block without one is read to its end
  // and no further.
  std::string text(bytes, strnlen(bytes, size));
  GlobalUnlock(block);
  return QString::fromStdString(text);
}

std::optional<QImage> ImageOf(HANDLE bitmap) {
  auto object = gdi::ObjectTable::Instance().FindAs<gdi::Bitmap>(static_cast<HGDIOBJ>(bitmap), OBJ_BITMAP);
  if (!object) return std::nullopt;
  // A deep copy, since the bitmap itself is deleted when the clipboard closes.
  return object->Image().copy();
}

HGLOBAL BlockOf(const QString& text) {
  std::string bytes = text.toStdString();
  // One byte more for the zero that c_str() supplies: "abc" takes 4 bytes.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
  if (!block) return nullptr;
  std::memcpy(GlobalLock(block), bytes.c_str(), bytes.size() + 1);
  GlobalUnlock(block);
  return block;
}

HGDIOBJ BitmapOf(const QImage& image) {
  QImage colour = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (colour.isNull()) return nullptr;
  for (int y = 0; y < colour.height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(colour.scanLine(y));
    for (int x = 0; x < colour.width(); ++x) row[x] |= 0xFF000000u;  // device pixels are opaque
  }
  return gdi::ObjectTable::Instance().Add(std::make_shared<gdi::Bitmap>(colour, 32));
}

}  // namespace

namespace detail {

void ResetClipboard() {
  ClipboardState& s = State();
  // Must come before the state is replaced, or the lists of handles would be lost unfreed.
  FreeHandles();
  s = ClipboardState{};
  if (QClipboard* qt = QtClipboard()) qt->clear();
}

}  // namespace detail

}  // namespace platform

using platform::State;

BOOL OpenClipboard(HWND hwnd) {
  if (!platform::IsGuiThread() || !platform::QtClipboard()) return FALSE;
  platform::ClipboardState& s = State();
  // The same window may open it again on the same thread. Opens are not counted, so a single close
  // ends them.
  if (s.open && (s.thread != platform::GetCurrentThreadId() || s.openedBy != hwnd)) return FALSE;
  s.open = true;
  s.thread = platform::GetCurrentThreadId();
  s.openedBy = hwnd;
  return TRUE;
}

BOOL CloseClipboard() {
  if (!platform::OpenedHere()) return FALSE;
  platform::ClipboardState& s = State();
  s.open = false;
  s.openedBy = nullptr;
  platform::FreeHandles();
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!platform::OpenedHere()) return FALSE;
  platform::ClipboardState& s = State();
  platform::FreeHandles();
  s.text.reset();
  s.image.reset();
  // Null when the clipboard was opened without a window.
  s.owner = s.openedBy;
  platform::QtClipboard()->clear();
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  if (!platform::OpenedHere() || !data) return nullptr;
  platform::ClipboardState& s = State();
  switch (format) {
    case CF_TEXT: {
      // The content is copied before the handle is recorded. On failure the handle is not taken
      // over and stays the caller's to free.
      auto text = platform::TextOf(data);
      if (!text) return nullptr;
      s.text = *text;
      s.blocks.push_back(data);
      break;
    }
    case CF_BITMAP: {
      auto image = platform::ImageOf(data);
      if (!image) return nullptr;
      s.image = *image;
      s.bitmaps.push_back(static_cast<HGDIOBJ>(data));
      break;
    }
    default:
      return nullptr;
  }
  platform::Publish();
  return data;
}

HANDLE GetClipboardData(UINT format) {
  if (!platform::OpenedHere()) return nullptr;
  platform::ClipboardState& s = State();
  const QMimeData* data = platform::QtClipboard()->mimeData();
  if (!data) return nullptr;
  switch (format) {
    case CF_TEXT: {
      if (!data->hasText()) return nullptr;
      // Each call makes a new block, which the clipboard keeps and frees at the next empty or
      // close.
      HANDLE block = platform::BlockOf(data->text());
      if (block) s.blocks.push_back(block);
      return block;
    }
    case CF_BITMAP: {
      if (!data->hasImage()) return nullptr;
      HGDIOBJ bitmap = platform::BitmapOf(qvariant_cast<QImage>(data->imageData()));
      if (bitmap) s.bitmaps.push_back(bitmap);
      return bitmap;
    }
  }
  return nullptr;
}

// Needs no open clipboard, only the user-interface thread.
BOOL IsClipboardFormatAvailable(UINT format) {
  QClipboard* qt = platform::IsGuiThread() ? platform::QtClipboard() : nullptr;
  const QMimeData* data = qt ? qt->mimeData() : nullptr;
  if (!data) return FALSE;
  if (format == CF_TEXT) return data->hasText() ? TRUE : FALSE;
  if (format == CF_BITMAP) return data->hasImage() ? TRUE : FALSE;
  return FALSE;
}

// The owner may have been destroyed since it emptied the clipboard; then there is none.
HWND GetClipboardOwner() { return IsWindow(State().owner) ? State().owner : nullptr; }

// Null also while it is held open without a window, so null does not prove it closed.
HWND GetOpenClipboardWindow() { return State().open ? State().openedBy : nullptr; }
