// The image saved as a BMP file, and the capture report of the diagnostic switches.
#include "foundation/file_type_ids.h"
#include "foundation/paths.h"
#include "foundation/reporting.h"
#include "foundation/timing_stamp.h"
#include "graphics/codec_list.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/image.h"
#include "graphics/string_ids.h"
#include "graphics/application.h"
#include "messages/labelled_text.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"
#include "messages/trace_text.h"
#include "storage/wide_path.h"

// The path keeps its case (paths on disk are case-sensitive here).
int FImage::SaveAsBMP(const CString& path) const {
  if (!GdiPlusAvailable() || !bitmap_) return 0;
  FCodecList codecs;
  CLSID encoder{};
  if (codecs.FindEncoder(ImageFormatBMP, &encoder) != 0) {
    ReportLogic("Img:SveAsBMP:E001", CString());
    return 0;
  }
  const FWidePath wide(PathReplaceTypeExtension(path, kFileTypeBitmap));
  return GdipSaveImageToFile(bitmap_->GetNative(), wide.Get(), &encoder, nullptr) == Ok ? 1 : 0;
}

// Only a file that was written is named as the result: an empty text tells the caller that
// nothing lies at the path.
CString FImage::ReportImage(const CString& title) {
  const FApplication* app = GetApplication();
  const CString capture = app ? app->GetCapturePath() : CString();
  const CString path = PathReplaceTypeExtension(PathReplaceTitle(capture, title), kFileTypeBitmap);
  const int saved = SaveAsBMP(path);
  WriteUnstampedTraceLine(StrLabelled(StrJoinIds(kIdsImageWord, kIdsCaptureTitle), path, true) + " - " +
                          MakeTimingStamp(CString(), ':').Text);
  return saved ? path : CString();
}
