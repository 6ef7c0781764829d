/*
 * Lists the BMP and JPEG encoders and saves images through them. A caller first asks for the size
 * of the list, allocates that many bytes, and then has them filled with the entries followed by
 * their texts. Saving builds the whole encoded image in memory before anything is written, so an
 * encoding failure leaves the output untouched. Files are saved as BMP alone, while streams take
 * either format.
 */
#include <QBuffer>
#include <QImageWriter>
#include <QString>

#include <cstring>
#include <cwchar>
#include <vector>

#include "platform/gdiplus/gdiplus.h"
#include "platform/gdiplus/gdiplus_objects.h"
#include "platform/gdiplus/qt_text.h"
#include "platform/gdiplus/stream.h"
#include "platform/sys/file.h"

namespace {

// The texts stand in the order GdipGetImageEncoders hands them to ImageCodecInfo: name, format,
// file patterns, MIME type.
struct Encoder {
  CLSID classId;
  GUID format;
  const WCHAR* texts[4];
};

// Count and size of the list follow from this table, but the save functions compare class ids
// themselves, so a new entry also needs a branch there.
const Encoder kEncoders[] = {
    {BmpEncoderClassId, ImageFormatBMP, {L"BMP encoder", L"BMP", L"*.BMP;*.DIB;*.RLE", L"image/bmp"}},
    {JpegEncoderClassId, ImageFormatJPEG, {L"JPEG encoder", L"JPEG", L"*.JPG;*.JPEG;*.JPE;*.JFIF", L"image/jpeg"}},
};
constexpr UINT kEncoderCount = sizeof(kEncoders) / sizeof(kEncoders[0]);
constexpr int kJpegQuality = 75;

// Terminators count too: L"BMP" takes four characters. The sum must match what
// GdipGetImageEncoders copies, or the texts would overrun the caller's buffer.
UINT TextBytes() {
  UINT bytes = 0;
  for (const Encoder& encoder : kEncoders)
    for (const WCHAR* text : encoder.texts) bytes += static_cast<UINT>((std::wcslen(text) + 1) * sizeof(WCHAR));
  return bytes;
}

// Lowest byte first whatever the host's order: 54 in four bytes becomes 54, 0, 0, 0.
void PutLE(std::vector<BYTE>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

// A bottom-up BMP with a 40-byte info header: 1 bit for 1-bit images (black, white), 24 bits
// for 24-bit ones, else 32 bits B, G, R, A.
std::vector<BYTE> EncodeBmp(const GpImage& image) {
  const QImage& source = image.image;
  const int width = source.width();
  const int height = source.height();
  const int depth = image.format == PixelFormat1bppIndexed ? 1 : image.format == PixelFormat24bppRGB ? 24 : 32;
  // BMP rows are padded to a multiple of four bytes. Five pixels at 24 bits are 120 bits, (120 +
  // 31) / 32 gives 4 words, so 16 bytes for 15 of colour.
  const std::uint32_t stride = ((static_cast<std::uint32_t>(width) * depth + 31) / 32) * 4;
  const std::uint32_t tableBytes = depth == 1 ? 8 : 0;
  // Pixels start after the file header, info header and palette: at 54, or at 62 for 1-bit images.
  const std::uint32_t offset = 14 + 40 + tableBytes;
  const std::uint32_t imageBytes = stride * static_cast<std::uint32_t>(height);
  std::vector<BYTE> out;
  out.reserve(offset + imageBytes);
  out.push_back('B');
  out.push_back('M');
  PutLE(out, offset + imageBytes, 4);
  PutLE(out, 0, 4);
  PutLE(out, offset, 4);
  PutLE(out, 40, 4);
  PutLE(out, static_cast<std::uint32_t>(width), 4);
  // A positive height declares the rows bottom-up, which is why the loop below starts from the
  // last one.
  PutLE(out, static_cast<std::uint32_t>(height), 4);
  PutLE(out, 1, 2);
  PutLE(out, static_cast<std::uint32_t>(depth), 2);
  PutLE(out, 0, 4);
  PutLE(out, imageBytes, 4);
  PutLE(out, 3780, 4);  // 96 DPI in pixels per metre
  PutLE(out, 3780, 4);
  PutLE(out, depth == 1 ? 2 : 0, 4);
  PutLE(out, 0, 4);
  if (depth == 1) {
    // Index 0 is black and 1 white. The source's bits are copied unchanged, so they must already
    // carry that meaning.
    PutLE(out, 0x00000000u, 4);
    PutLE(out, 0x00FFFFFFu, 4);
  }
  // ARGB32 holds colours not multiplied by alpha, and gives the loop below one QRgb per pixel
  // whatever the source's format.
  const QImage pixels = depth == 1 ? source : source.convertToFormat(QImage::Format_ARGB32);
  for (int y = height - 1; y >= 0; --y) {
    const std::size_t start = out.size();
    if (depth == 1) {
      const uchar* row = pixels.constScanLine(y);
      // Ten pixels take two bytes here; the resize below brings the row to its four.
      out.insert(out.end(), row, row + (width + 7) / 8);
    } else {
      const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
      for (int x = 0; x < width; ++x) {
        out.push_back(static_cast<BYTE>(qBlue(row[x])));
        out.push_back(static_cast<BYTE>(qGreen(row[x])));
        out.push_back(static_cast<BYTE>(qRed(row[x])));
        if (depth == 32) out.push_back(static_cast<BYTE>(qAlpha(row[x])));
      }
    }
    // Zeros fill the row up to its stride; without them every later row would start at the wrong
    // offset.
    out.resize(start + stride, 0);
  }
  return out;
}

// Baseline JPEG of the opaque pixels; empty when Qt has no JPEG writer.
std::vector<BYTE> EncodeJpeg(const GpImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(kJpegQuality);
  // JPEG stores no alpha, hence RGB32. Any failed write returns an empty vector, which
  // GdipSaveImageToStream reports as GenericError.
  if (!writer.write(image.image.convertToFormat(QImage::Format_RGB32))) return {};
  return std::vector<BYTE>(bytes.begin(), bytes.end());
}

}  // namespace

GpStatus GdipGetImageEncodersSize(UINT* count, UINT* size) {
  if (!count || !size) return InvalidParameter;
  *count = kEncoderCount;
  *size = static_cast<UINT>(kEncoderCount * sizeof(ImageCodecInfo)) + TextBytes();
  return Ok;
}

// Both numbers must equal what GdipGetImageEncodersSize gave, not merely be large enough. The
// entries point into the same buffer, so their texts last only as long as it does.
GpStatus GdipGetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders) {
  UINT expectedCount = 0;
  UINT expectedSize = 0;
  GdipGetImageEncodersSize(&expectedCount, &expectedSize);
  if (!encoders || count != expectedCount || size != expectedSize) return GenericError;
  // The texts begin right behind the last entry and are packed one after another.
  auto* texts = reinterpret_cast<WCHAR*>(reinterpret_cast<BYTE*>(encoders) + kEncoderCount * sizeof(ImageCodecInfo));
  for (UINT e = 0; e < kEncoderCount; ++e) {
    const WCHAR* placed[4];
    for (int i = 0; i < 4; ++i) {
      const std::size_t length = std::wcslen(kEncoders[e].texts[i]) + 1;
      std::memcpy(texts, kEncoders[e].texts[i], length * sizeof(WCHAR));
      placed[i] = texts;
      texts += length;
    }
    encoders[e] = ImageCodecInfo{kEncoders[e].classId, kEncoders[e].format, placed[0], placed[1], placed[2], placed[3], 1, 1};
  }
  return Ok;
}

// The path may use '\\' ('/' separates, case kept). The file is replaced whole.
GpStatus GdipSaveImageToFile(GpImage* image, const WCHAR* path, const CLSID* encoder, const EncoderParameters*) {
  if (!image || !path || !encoder || !*path) return InvalidParameter;
  // The JPEG class id is turned down here as well, before the path is touched.
  if (!(*encoder == BmpEncoderClassId)) return FileNotFound;
  if (image->lock) return WrongState;
  // Encoding comes before Open, since modeCreate would already have emptied an existing file.
  const std::vector<BYTE> bytes = EncodeBmp(*image);
  const CString utf8 = platform::FromQString(QString::fromWCharArray(path).replace('\\', '/'));
  platform::CFile file;
  if (!file.Open(utf8, platform::CFile::modeCreate | platform::CFile::modeWrite)) return Win32Error;
  // The result is kept so that the file is closed whether or not the write succeeded.
  const BOOL written = file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.Close();
  return written ? Ok : Win32Error;
}

GpStatus GdipSaveImageToStream(GpImage* image, IStream* stream, const CLSID* encoder, const EncoderParameters*) {
  if (!image || !stream || !encoder) return InvalidParameter;
  const bool jpeg = *encoder == JpegEncoderClassId;
  if (!jpeg && !(*encoder == BmpEncoderClassId)) return FileNotFound;
  if (image->lock) return WrongState;
  const std::vector<BYTE> bytes = jpeg ? EncodeJpeg(*image) : EncodeBmp(*image);
  if (bytes.empty()) return GenericError;
  ULONG written = 0;
  // A stream may report S_OK after taking only part of the bytes, so the count is compared too.
  if (stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written) != S_OK || written != bytes.size())
    return Win32Error;
  return Ok;
}
