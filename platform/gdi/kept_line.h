#pragma once
// What a caller that draws one line of text again and again (a map label) keeps of it: its width
// and where its glyphs go, laid from the thread's kept glyph coverage, found again at the next
// drawing by the realised font, the spacing, the format and the text themselves rather than by
// hashing the text into the thread's stores, and a few bytes a glyph. Empty until the line is
// first measured for placing (kept_text_extent.h) or drawn, and found again only by the thread
// that laid it out; a copy keeps nothing. Used by one thread at a time, as the owner's drawing is.
#include <memory>

namespace platform::gdi {

class KeptLineState;

class KeptLine {
 public:
  KeptLine();
  ~KeptLine();
  KeptLine(const KeptLine&);
  KeptLine& operator=(const KeptLine&);

  // Forgets the line (its text changed).
  void Clear();

 private:
  friend class DeviceContext;
  std::unique_ptr<KeptLineState> state_;
};

}  // namespace platform::gdi
