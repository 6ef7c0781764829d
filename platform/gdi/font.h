#pragma once
// Font objects: a LOGFONT, realised on demand at a pixel size as a Qt font on an installed free
// face ("Arial" is Liberation Sans, "Trebuchet MS" DejaVu Sans).
#include <QFont>
#include <QString>

#include <map>
#include <memory>
#include <mutex>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/object_table.h"

namespace platform::gdi {

// A font at one device size. Qt fonts are made from these fields for each thread (MakeQFont,
// ThreadQFont), so that two threads never share one Qt font object.
struct RealisedFont {
  QString family;
  int pixelSize = 0;  // em height in device pixels
  int weight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int stretch = 100;
  bool aliased = false;
  TEXTMETRIC metrics;  // device pixels

  QFont MakeQFont() const;
};

// MakeQFont's font, kept by the calling thread for the last few realisations: a map draws
// hundreds of labels a redraw in a few fonts, and a kept font also keeps what Qt found for it.
// Each thread keeps its own, so no two threads share one.
QFont ThreadQFont(const std::shared_ptr<const RealisedFont>& font);

class Font : public GdiObject {
 public:
  explicit Font(const LOGFONT& log);
  const LOGFONT& Log() const { return log_; }
  const QString& Family() const { return family_; }

  // The font for a device whose logical-to-device scale (vertical and horizontal) is given;
  // aliased for monochrome surfaces and NONANTIALIASED_QUALITY.
  std::shared_ptr<const RealisedFont> Realise(double scaleY, double scaleX, bool aliased) const;

 private:
  LOGFONT log_;
  QString family_;
  mutable std::mutex mutex_;
  mutable std::map<std::tuple<int, int, bool>, std::shared_ptr<const RealisedFont>> cache_;
};

// The installed family that stands for a face name (and pitch and family when the name is
// empty or unknown).
QString FamilyForFace(const char* face, BYTE pitchAndFamily);

std::shared_ptr<Font> StockFont(int id);

// The next count font creations fail (null, ERROR_NOT_ENOUGH_MEMORY), as they do when the
// system's font resources run out; tests reach the callers' failure paths this way. 0 ends it.
void RefuseFontCreations(int count);

}  // namespace platform::gdi
