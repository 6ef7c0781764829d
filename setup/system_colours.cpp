/*
 * Swaps a set of system colours for the application's own and back again. Three lists run in
 * parallel, so one index means the same element in elements_, colours_ and saved_. The applied_
 * flag decides whether Apply saves first and whether Restore has anything to do.
 */
#include "setup/system_colours.h"

#include <new>
#include <utility>

#include "platform/win/system_metrics.h"

FSystemColours::FSystemColours(std::vector<Element> elements) {
  for (const Element& e : elements) {
    elements_.push_back(e.element);
    colours_.push_back(e.colour);
  }
  saved_.resize(elements_.size());
}

BOOL FSystemColours::Apply() {
  // A second activation without a deactivation between must not save the application's own
  // colours over the user's.
  if (!applied_)
    for (std::size_t i = 0; i < elements_.size(); ++i) saved_[i] = GetSysColor(elements_[i]);
  // Set whatever SetSysColors then returns, so a later Restore still puts the saved colours back.
  applied_ = TRUE;
  return SetSysColors(GetCount(), elements_.data(), colours_.data());
}

BOOL FSystemColours::Restore() {
  if (!applied_) return TRUE;
  applied_ = FALSE;
  return SetSysColors(GetCount(), elements_.data(), saved_.data());
}

FSystemColours* NewSetupColours() {
  constexpr COLORREF kTeal = 0x02606030;
  // The caller owns the object; nullptr when there is no memory for it.
  return new (std::nothrow) FSystemColours({{COLOR_ACTIVEBORDER, kTeal},
                                            {COLOR_ACTIVECAPTION, kTeal},
                                            {COLOR_INACTIVEBORDER, kTeal},
                                            {COLOR_INACTIVECAPTION, 0x808080},
                                            {COLOR_HIGHLIGHT, kTeal}});
}
