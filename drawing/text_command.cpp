/*
 * Reads a placed text from its record, copies it, and writes it back. Both directions take the
 * parts in one order: head, placement points, lines, then an image if there is one, so a change to
 * one side needs the same change on the other. RecordLength adds up those same parts; WriteRecord
 * uses the sum as the room it needs and as the length it stores, and the reading constructor tells
 * from that stored length whether an image follows.
 */
#include "drawing/text_command.h"

#include <new>

#include "shapes/command_record.h"
#include "shapes/draw_command_names.h"
#include "foundation/block_buffer.h"
#include "foundation/reporting.h"
#include "graphics/alpha_image.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"

FTextCommand::FTextCommand(FGridEntity* owner, FBuffer* buffer) : FCommand(buffer), owner_(owner) {
  FCommandRecord record(kHeadLength);
  if (!record.Read(buffer, "TxtCmd:Cstr2:E001", FALSE)) return;
  // The scale's low word is at least 1 from here on: a stored 0 or -5 counts as 1.
  const LONG low = record.GetInt(8);
  scale_ = FScale(static_cast<DWORD>(record.GetInt(12)), static_cast<DWORD>(low < 1 ? 1 : low));
  alignment_ = FTextAlignment(static_cast<DWORD>(record.GetInt(16)), static_cast<DWORD>(record.GetInt(20)));
  // Everything after the head is read within the record, so that a bad part never runs into
  // the next record.
  FBuffer body;
  record.TakeBody(buffer, body);
  if (!points_.ReadPacked(&body)) {
    ReportCorruptIn(buffer, "TxtCmd:Cstr2:E002", CString());
    return;
  }
  if (!lines_.ExtractFrom(&body, 0)) {
    ReportCorruptIn(buffer, "TxtCmd:Cstr2:E003", CString());
    return;
  }
  // No flag marks an image, only spare length. If points and lines took 40 bytes they end at 64: a
  // record of 64 has no image, one of 100 leaves 36 bytes for it.
  if (kHeadLength + body.GetPosition() < record.GetLength()) {
    std::unique_ptr<FAlphaImage> image(new (std::nothrow) FAlphaImage());
    if (!image) {
      ReportMemory("TxtCmd:Cstr2:E004", lines_.GetLines());
      return;
    }
    if (!image->DecompressFrom(&body)) return;
    image_ = std::move(image);
  }
  // Checked last, so a cut record is reported but keeps the parts that could be read.
  if (record.IsCut()) {
    ReportCorruptIn(buffer, "TxtCmd:Cstr2:E001", StrJoin(StrTraceInt(record.GetLength()), DescribeBuffer(buffer)));
  }
}

// The image stays null here, so Clone loses it too and the copy's RecordLength can be shorter than
// the source's.
FTextCommand::FTextCommand(const FTextCommand& other)
    : FCommand(other),
      owner_(other.owner_),
      scale_(other.scale_),
      points_(other.points_),
      lines_(other.lines_),
      alignment_(other.alignment_) {}

FTextCommand::FTextCommand(const FTextCommand& other, const FScale& scale) : FTextCommand(other) { scale_ = scale; }

// Defined here because the header only declares FAlphaImage, and unique_ptr needs the whole type
// to delete it.
FTextCommand::~FTextCommand() = default;

FCommand* FTextCommand::Clone() const { return new (std::nothrow) FTextCommand(*this); }

int FTextCommand::RecordLength() const {
  return kHeadLength + points_.GetPackedLength() + lines_.GetBufferLength() +
         (image_ ? image_->GetItemBufferLength() : 0);
}

int FTextCommand::WriteRecord(FBuffer* buffer) const {
  const int length = RecordLength();
  // Room for the whole record is checked first, so a buffer that is too small is left untouched.
  if (!buffer || buffer->GetRemaining() < length) return 0;
  FCommandRecord record(kHeadLength, GetType(), length);
  record.SetInt(8, static_cast<LONG>(scale_.GetLow()));
  record.SetInt(12, static_cast<LONG>(scale_.GetHigh()));
  record.SetInt(16, static_cast<LONG>(alignment_.GetLow()));
  record.SetInt(20, static_cast<LONG>(alignment_.GetHigh()));
  if (!record.Write(buffer) || !points_.WritePacked(buffer) || !lines_.AssignTo(buffer, 0)) return 0;
  return !image_ || image_->CompressTo(buffer) ? 1 : 0;
}
