/*
 * Creates GDI bitmaps, copies their bits to and from memory and draws them plainly, through masks
 * that leave one key colour out, or with colours replaced. Creating a bitmap ends with reading its
 * header from GDI, and byte counts and mask sizes come from that header. Colour replacements are
 * kept as a list of overlays and drawn after the bitmap itself. GDI lets a bitmap be selected into
 * only one memory DC at a time, so the order and scope of the selections matter.
 */
#include "graphics/bitmap.h"

#include "foundation/colour_list.h"
#include "graphics/device_contexts.h"
#include "graphics/graphics_describers.h"
#include "graphics/string_ids.h"
#include "graphics/application.h"
#include "messages/message.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"
#include "messages/system_info.h"
#include "messages/trace_format.h"
#include "platform/core/last_error.h"
#include "platform/mfc/wnd.h"
#include "platform/win/application_state.h"
#include "platform/win/window.h"

namespace {

CString DescribeRect(const FRect &r) {
  return StrJoin(r.TopLeft().ToTextOrNull(TRUE), "-", r.BottomRight().ToTextOrNull(TRUE));
}

// Selects a bitmap into a DC for the scope; the previous object goes back at
// its end.
class Selection {
 public:
  // SelectObject gives null when it fails, for instance when another DC holds the bitmap; the
  // destructor then has nothing to put back.
  Selection(CDC &dc, HGDIOBJ bitmap) : dc_(dc), previous_(::SelectObject(dc.m_hDC, bitmap)) {}
  ~Selection() {
    if (previous_) ::SelectObject(dc_.m_hDC, previous_);
  }
  Selection(const Selection &) = delete;
  Selection &operator=(const Selection &) = delete;
  HGDIOBJ Previous() const { return previous_; }
  // Puts the previous object back now; false when that failed.
  bool Release() {
    HGDIOBJ previous = previous_;
    previous_ = nullptr;
    return previous && ::SelectObject(dc_.m_hDC, previous) != nullptr;
  }

 private:
  CDC &dc_;
  HGDIOBJ previous_;
};

}  // namespace

int FWindowBits::CopyFrom(const FWindowBits &other) {
  if (!FVirtual::CopyFrom(other)) return 0;
  rect = other.rect;
  return 1;
}

FBitmap::FBitmap(int resourceId) {
  if (resourceId != 0) LoadResource(resourceId);
}

FBitmap::~FBitmap() {
  DeleteMasks();
  ClearOverlays();
}

CString FBitmap::Describe() const { return StrDescribeBitmapFields(*this); }

void FBitmap::ReportSystem(const char *site, const CString &detail) const {
  if (FApplication *application = GetApplication()) application->ReportSystemError(site, StrJoin(Describe(), detail));
}

int FBitmap::LoadResource(int id) {
  // The id is kept even when the load fails. Id 0 returns before DeleteObject, so the present
  // bitmap stays.
  resourceId_ = id;
  if (id == 0) return 0;
  DeleteObject();
  if (!LoadBitmap(static_cast<UINT>(id))) {
    ReportSystem("Bmp:LoadRes:E001", StrTraceInt(id));
    return 0;
  }
  if (!GetObject(sizeof header_, &header_)) {
    ReportSystem("Bmp:LoadRes:E002", StrTraceInt(id));
    return 0;
  }
  return 1;
}

int FBitmap::SetHeader() {
  // Cleared first so that a failed read leaves a size of 0 by 0, which AssignBits refuses, and not
  // the sizes of an earlier bitmap.
  header_ = BITMAP{};
  if (!GetObject(sizeof header_, &header_)) {
    ReportSystem("Bmp:SetHdr:E001", CString());
    return 0;
  }
  return 1;
}

int FBitmap::Create(CDC *dc, const FRect &rect) {
  DeleteObject();
  if (!RectWithinCoordinateLimits(rect)) return 0;
  creationError_ = 0;
  // Clearing the error ties the code read below to this call; with no DC nothing is called, the
  // code is 0 and the failure goes to the system report.
  SetLastError(0);
  const BOOL made = dc && CreateCompatibleBitmap(dc, rect.right - rect.left, rect.bottom - rect.top);
  creationError_ = GetLastError();
  rectangle_ = made ? rect : FRect();
  if (m_hObject) SetHeader();
  if (made) return 1;
  if (creationError_ == ERROR_NOT_ENOUGH_MEMORY) {
    FMessage::FromId(kIdsGraphicsMemory).ShowWarning();
  } else {
    ReportSystem("Bmp:Crt:E001",
                 StrJoin(DescribeRect(rect), StrDescribeDC(dc), StrTraceInt(static_cast<int>(creationError_))));
  }
  return 0;
}

int FBitmap::Capture(CDC *dc, const FRect &rect) {
  if (!Create(dc, rect)) return 0;
  FMemoryDC memory(dc);
  {
    Selection selected(memory, m_hObject);
    memory.BitBlt(0, 0, header_.bmWidth, header_.bmHeight, dc, rect.left, rect.top, SRCCOPY);
  }
  SetHeader();
  return 1;
}

void FBitmap::Reset() {
  header_ = BITMAP{};
  rectangle_ = FRect(0, 0, 0, 0);
  DeleteObject();
  ClearOverlays();
  DeleteMasks();
}

BOOL FBitmap::IsUsable() const { return m_hObject && RectWithinCoordinateLimits(rectangle_); }

// Snapshots.

int FBitmap::AssignBits(FWindowBits *snapshot) {
  const DWORD bytes = GetByteSize();
  if (!snapshot || !m_hObject || bytes == 0) return 0;
  // A block of the right size is used again, so repeated snapshots need no new memory; the next
  // line tests again because Allocate can fail.
  if (static_cast<DWORD>(snapshot->GetSize()) != bytes || !snapshot->GetBlock()) snapshot->Allocate(bytes);
  if (!snapshot->GetBlock() || static_cast<DWORD>(snapshot->GetSize()) != bytes) return 0;
  const DWORD read = GetBitmapBits(bytes, snapshot->GetBlock());
  if (read != bytes) {
    ReportSystem("Bmp:AsgnBits:E001", StrJoin(StrTraceHex(read), StrTraceHex(bytes)));
    return 0;
  }
  snapshot->rect = GetRect();
  return 1;
}

int FBitmap::CopyFromBits(const FWindowBits *snapshot) {
  if (!m_hObject) {
    ReportSystem("Bmp:CpyFrom1:E001A", CString());
    return 0;
  }
  if (!snapshot || !snapshot->GetBlock()) {
    ReportSystem("Bmp:CpyFrom1:E001B", CString());
    return 0;
  }
  const DWORD bytes = GetByteSize();
  if (static_cast<DWORD>(snapshot->GetSize()) != bytes) {
    ReportSystem("Bmp:CpyFrom1:E001C",
                 StrJoin(StrTraceHex(static_cast<DWORD>(snapshot->GetSize())), StrTraceHex(bytes)));
    return 0;
  }
  const DWORD written = SetBitmapBits(bytes, snapshot->GetBlock());
  if (written != bytes) {
    ReportSystem("Bmp:CpyFrom1:E002", StrJoin(StrTraceHex(written), StrTraceHex(bytes)));
    return 0;
  }
  return 1;
}

int FBitmap::CopyFromBitmap(const FBitmap *source) {
  if (!m_hObject) {
    ReportSystem("Bmp:CpyFrom2:E001A", CString());
    return 0;
  }
  if (IsNull(source)) {
    ReportSystem("Bmp:CpyFrom2:E001B", CString());
    return 0;
  }
  const DWORD bytes = GetByteSize();
  // Only the byte counts are compared. At 32 bits a pixel 640 by 480 and 480 by 640 both take
  // 1228800 bytes, so the caller has to pair bitmaps of the same shape and depth.
  if (source->GetByteSize() != bytes) {
    ReportSystem("Bmp:CpyFrom2:E001C", source->Describe());
    return 0;
  }
  FVirtual buffer(bytes);
  if (!buffer.GetBlock()) {
    if (FApplication *application = GetApplication()) {
      FMemoryStatus status;
      application->ReportMemoryError("Bmp:CpyFrom2:E002", status.Dump(StrJoin(Describe(), StrTraceHex(bytes))));
    }
    return 0;
  }
  if (source->GetBitmapBits(bytes, buffer.GetBlock()) != bytes) {
    FMemoryStatus status;
    ReportSystem("Bmp:CpyFrom2:E003", status.Dump(source->Describe()));
    return 0;
  }
  if (SetBitmapBits(bytes, buffer.GetBlock()) != bytes) {
    FMemoryStatus status;
    ReportSystem("Bmp:CpyFrom2:E004", status.Dump(StrTraceHex(bytes)));
    return 0;
  }
  return 1;
}

// Drawing.

int FBitmap::Restore(CDC *dc, const FPoint &point, const FRect &source) {
  if (!dc) return 0;
  FBitmapDC bits(this, FRect());
  const FPoint size = source.Size();
  if (dc->BitBlt(point.x, point.y, size.x, size.y, &bits, source.left, source.top, SRCCOPY)) return 1;
  // Copies fail harmlessly while another program is in front.
  if (platform::IsApplicationActive()) ReportSystem("Bmp:Rest1:E001", DescribeRect(source));
  return 0;
}

int FBitmap::PaintArea(CDC *dc, const FRect &area) {
  if (!dc || !IsUsable()) return 0;
  FRect painted = rectangle_;
  // An undefined area asks for the whole rectangle; an area outside it leaves nothing to paint,
  // which counts as done.
  if (!area.IsUndefined()) painted.SetToIntersection(area, rectangle_);
  if (painted.IsEmpty()) return 1;
  FMemoryDC memory(dc);
  Selection selected(memory, m_hObject);
  const char *copied = "";
  BOOL done = FALSE;
  if (selected.Previous()) {
    const FPoint size = painted.Size();
    // Places on the DC become places in the bitmap by taking off the rectangle's corner: with a
    // rectangle from 100,50 to 300,250 and an area from 150,60 to 200,100, 50 by 40 pixels go from
    // 50,10 in the bitmap to 150,60.
    done = dc->BitBlt(painted.left, painted.top, size.x, size.y, &memory, painted.left - rectangle_.left,
                      painted.top - rectangle_.top, SRCCOPY);
    copied = done ? "1" : "0";
  }
  if (done) return 1;
  if (FApplication *application = GetApplication()) {
    const FMessage message = FMessage::WithThreeArguments(kIdsRestoreFailed, platform::IsApplicationActive() ? "1" : "0",
                                                          StrTracePointer(selected.Previous()), copied);
    application->WriteLog(message.LogLine(FMessage::kTimed), 0, 0);
  }
  return 0;
}

int FBitmap::DrawRect(CDC *dc, const FRect &destination, const FRect &source, COLORREF from, COLORREF to, BOOL remove) {
  if (!dc) return 0;
  BOOL done;
  {
    // The bitmap must be out of this DC before the replacements are drawn: building an
    // FColourReplace selects the same bitmap into a DC of its own.
    FMemoryDC memory(dc);
    Selection selected(memory, m_hObject);
    const FPoint size = source.Size();
    done = dc->BitBlt(destination.left, destination.top, size.x, size.y, &memory, source.left, source.top, SRCCOPY);
    if (!done) ReportSystem("Bmp:Drw2:E001A", StrJoin(DescribeRect(destination), DescribeRect(source)));
    if (!selected.Release()) ReportSystem("Bmp:Drw2:E001B", CString());
  }
  if (!done) return 0;
  DrawColourReplacements(dc, destination, source, from, to);
  if (remove) ClearOverlays();
  return 1;
}

int FBitmap::Draw(CDC *dc, const FRect &destination, COLORREF from, COLORREF to) {
  const FRect placed = RectWithinCoordinateLimits(destination) ? destination : rectangle_;
  return DrawRect(dc, placed, GetRect(), from, to, TRUE);
}

int FBitmap::DrawAt(CDC *dc, const FPoint &point, COLORREF from, COLORREF to) {
  FRect placed = GetRect();
  placed.OffsetBy(point);
  return Draw(dc, placed, from, to);
}

int FBitmap::DrawAndRelease(CDC *dc, COLORREF from, COLORREF to) {
  if (!IsUsable()) return 0;
  const int done = Draw(dc, rectangle_, from, to);
  // The bitmap goes even when the draw failed, so the call cannot be repeated; an unusable one
  // returns above and is left alone.
  DeleteObject();
  return done;
}

int FBitmap::DrawTransparentRect(CDC *dc, const FRect &destination, const FRect &source, COLORREF from, COLORREF to) {
  if (!dc || !m_hObject) return 0;
  // Masks made beforehand, as by PrepareMasks, are kept; those made here go again before the
  // return.
  const bool forThisCall = !xorMask_;
  if (forThisCall) MakeMasks(dc);
  const FPoint size = source.Size();
  // Take a screen value of 200. At the key colour the AND keeps 200 and the XOR with 0 keeps it
  // again; elsewhere the AND gives 0 and the XOR with a bitmap value of 90 gives 90. The AND
  // therefore has to come first.
  BOOL done = andMask_ && xorMask_;
  if (done) {
    // The AND mask blackens all but the key colour's pixels; the XOR mask
    // paints the bitmap there.
    done =
        dc->BitBlt(destination.left, destination.top, size.x, size.y, andMask_.get(), source.left, source.top, SRCAND) &&
        dc->BitBlt(destination.left, destination.top, size.x, size.y, xorMask_.get(), source.left, source.top,
                   SRCINVERT);
  }
  DrawColourReplacements(dc, destination, source, from, to);
  if (forThisCall) DeleteMasks();
  return done ? 1 : 0;
}

int FBitmap::DrawTransparent(CDC *dc, const FRect &destination, COLORREF from, COLORREF to) {
  return DrawTransparentRect(dc, destination, GetRect(), from, to);
}

void FBitmap::MakeMasks(CDC *dc) {
  if (xorMask_ && andMask_) return;
  if (!dc || !m_hObject) return;
  FMemoryDC memory(dc);
  Selection selected(memory, m_hObject);
  xorMask_.reset();
  xorMask_ = std::make_unique<FXORMaskDC>(&memory, this);
  andMask_.reset();
  andMask_ = std::make_unique<FANDMaskDC>(&memory, this, keyColour_);
  // The key colour's pixels of the colour copy turn black.
  FInvANDMaskDC inverse(andMask_.get(), this);
  // Without this step the key pixels would hold 128 in each channel, and the XOR in
  // DrawTransparentRect would turn a screen value of 200 into 72.
  xorMask_->BitBlt(0, 0, header_.bmWidth, header_.bmHeight, &inverse, 0, 0, SRCAND);
}

void FBitmap::DeleteMasks() {
  xorMask_.reset();
  andMask_.reset();
}

void FBitmap::PrepareTransparency(CDC *dc, FColourList *colours) {
  MakeMasks(dc);
  AddColourReplacements(dc, colours);
}

void FBitmap::PrepareMasks(CDC *dc, const FColourList &colours) {
  // MakeMasks keeps masks it finds and replacements add up, so both are cleared first. The pairs
  // are copied because AddColourReplacements takes the colours out of the list it reads.
  ReleaseMasks();
  FColourList pairs(colours);
  PrepareTransparency(dc, &pairs);
}

void FBitmap::ReleaseMasks() {
  DeleteMasks();
  ClearOverlays();
}

void FBitmap::AddColourReplacements(CDC *dc, FColourList *colours) {
  if (!colours) return;
  // Two statements fix the order, from before to. With three colours in the list one replacement
  // is made and the third stays in it.
  while (colours->GetCount() >= 2) {
    const COLORREF from = colours->RemoveHeadRGB();
    const COLORREF to = colours->RemoveHeadRGB();
    replacements_.Add(new FColourReplace(dc, this, from, to));
  }
}

void FBitmap::DrawColourReplacements(CDC *dc, const FRect &destination, const FRect &source, COLORREF from,
                                     COLORREF to) {
  // The pair passed in counts only when the list is empty, and a from of 0, black, means no
  // replacement. A replacement made here stays in the list, so later calls use it and ignore their
  // own pair until ClearOverlays.
  if (replacements_.IsEmpty()) {
    if (from == 0) return;
    replacements_.Add(new FColourReplace(dc, this, from, to));
  }
  // Each replacement was found in the bitmap itself, not in what earlier ones drew, so red to
  // green together with green to red swaps the two colours.
  for (FColourReplaceCursor cursor(this); cursor.Next();) cursor.GetCurrent()->Draw(dc, destination, source);
}

FColourReplace *FColourReplaceCursor::GetCurrent() const {
  // The cast holds because the code here adds only FColourReplace objects; whatever is added
  // through GetReplacements must be one too.
  return static_cast<FColourReplace *>(FListCursor::GetCurrent());
}

// Window bitmaps.

int FWindowBitmap::CreateForDisplay(const FRect &rect) {
  DeleteObject();
  SetRectangle(rect);
  if (rect.IsEmpty()) {
    ReportSystem("WndBmp:Crt1:E001", DescribeRect(rect));
    return 0;
  }
  FDisplayDC display;
  const FPoint size = rect.Size();
  if (!display.m_hDC || !CreateCompatibleBitmap(&display, size.x, size.y)) {
    ReportSystem("WndBmp:Crt1:E002", DescribeRect(rect));
    return 0;
  }
  return SetHeader();
}

int FWindowBitmap::CreateForWindow(CWnd *window, const FRect &rect) {
  DeleteObject();
  SetRectangle(FRect());
  FRect area = rect;
  if (!RectWithinCoordinateLimits(rect)) {
    const HWND handle = platform::SafeHwnd(window);
    RECT client{};
    area = handle && ::GetClientRect(handle, &client) ? FRect(client) : FRect();
  }
  FClientDC client(window);
  // The size is right by bottom, not width by height: 20,10 to 220,110 makes a bitmap of 220 by
  // 110.
  if (!window || !client.m_hDC || !CreateCompatibleBitmap(&client, area.right, area.bottom)) {
    ReportSystem("WndBmp:Crt1:E001", DescribeRect(area));
    return 0;
  }
  SetRectangle(area);
  return SetHeader();
}

// Colour replacement.

FColourReplace::FColourReplace(CDC *dc, FBitmap *bitmap, COLORREF from, COLORREF to) {
  if (!dc || FBitmap::IsNull(bitmap)) return;
  width_ = bitmap->GetHeader().bmWidth;
  height_ = bitmap->GetHeader().bmHeight;
  FMemoryDC memory(dc);
  // The bitmap stays selected to the end of the constructor, as colour_ is made compatible with
  // this DC. A new memory DC holds a monochrome bitmap, and CreateCompatibleBitmap would then give
  // a monochrome one with no room for the new colour.
  Selection selected(memory, bitmap->m_hObject);
  FANDMaskDC found(&memory, bitmap, from);
  // The mask: 0 where the colour was found, 1 elsewhere.
  if (mask_.CreateBitmap(width_, height_, 1, 1, nullptr)) {
    mask_.SetHeader();
    FMemoryDC masking(&memory);
    Selection held(masking, mask_.m_hObject);
    masking.BitBlt(0, 0, width_, height_, &found, 0, 0, NOTSRCCOPY);
  }
  // The colour: the new colour where it was found, black elsewhere.
  if (colour_.CreateCompatibleBitmap(&memory, width_, height_)) {
    colour_.SetHeader();
    FMemoryDC colouring(&memory);
    Selection held(colouring, colour_.m_hObject);
    // In a copy from monochrome to colour GDI turns 1 bits into the background colour and 0 bits
    // into the text colour, so found pixels get the new colour and the rest black.
    colouring.SetBkColor(to);
    colouring.SetTextColor(RGB(0, 0, 0));
    colouring.BitBlt(0, 0, width_, height_, &found, 0, 0, SRCCOPY);
  }
}

int FColourReplace::Draw(CDC *dc, const FRect &destination, const FRect &source) {
  if (!dc || !mask_.m_hObject || !colour_.m_hObject) return 0;
  const FPoint size = source.Size();
  FMemoryDC memory(dc);
  BOOL done;
  {
    Selection held(memory, mask_.m_hObject);
    // White and black make the mask's 1 bits keep the DC's pixels and its 0 bits clear them to
    // black, where the XOR below can then paint the new colour. The caller's two colours are put
    // back after the copy.
    const COLORREF background = dc->SetBkColor(RGB(255, 255, 255));
    const COLORREF text = dc->SetTextColor(RGB(0, 0, 0));
    done = dc->BitBlt(destination.left, destination.top, size.x, size.y, &memory, source.left, source.top, SRCAND);
    dc->SetBkColor(background);
    dc->SetTextColor(text);
  }
  if (done) {
    Selection held(memory, colour_.m_hObject);
    done = dc->BitBlt(destination.left, destination.top, size.x, size.y, &memory, source.left, source.top, SRCINVERT);
  }
  return done ? 1 : 0;
}
