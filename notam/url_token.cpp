/*
 * Encodes text for forms by walking it in alternating runs: a run of permitted characters is
 * copied whole, then the bytes up to the next permitted one are escaped singly.
 */
#include "notam/url_token.h"

#include <algorithm>
#include <string_view>

#include "messages/trace_text.h"

namespace {

// A NUL is outside it: the search stops at the array's terminator.
constexpr char kFormAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz _-";

}  // namespace

void MakeUrlTokenString(CString& target, const CString& source) {
  const std::string_view text = source.view();
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t run = std::min(text.find_first_not_of(kFormAlphabet, at), text.size());
    target += CString(text.substr(at, run - at));
    at = std::min(text.find_first_of(kFormAlphabet, run), text.size());
    for (std::size_t byte = run; byte < at; ++byte) {
      target += '%';
      target += StrHexByte(static_cast<unsigned char>(text[byte]));
    }
  }
  // Comes last, when a "+" of the source has already become "%2B", so a "+" made from a blank
  // can't be confused with it.
  target.Replace(' ', '+');
}

CString MakeUrlToken(const CString& text) {
  CString target;
  MakeUrlTokenString(target, text);
  return target;
}
