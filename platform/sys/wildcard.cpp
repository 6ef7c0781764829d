/*
 * Matches names by lower-casing both texts and running a glob that walks them once, going back
 * just to the most recent star. Literals compare byte by byte, while '?' and a retried star
 * advance by whole UTF-8 sequences.
 */
#include "platform/sys/wildcard.h"

#include <string>

#include "platform/core/cstring.h"

namespace platform {

namespace {

// Iterative glob with one backtracking point per star; both texts are lower case.
std::size_t NextChar(std::string_view text, std::size_t at) {
  std::size_t step = static_cast<std::size_t>(Utf8SequenceLength(static_cast<unsigned char>(text[at])));
  // A sequence cut off by the end of the text stops at its size.
  return at + step < text.size() ? at + step : text.size();
}

bool Match(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      // The star first takes nothing. For "aaab" and "*a*b" the second star starts at index 1 and
      // grows twice until 'b' meets 'b'.
      starP = ++p;
      starN = n;
      continue;
    }
    if (p < pattern.size() && pattern[p] == '?') {
      n = NextChar(name, n);
      ++p;
      continue;
    }
    if (p < pattern.size() && pattern[p] == name[n]) {
      ++n;
      ++p;
      continue;
    }
    if (starP == std::string_view::npos) return false;
    // Let the last star take one more character and retry from there.
    starN = NextChar(name, starN);
    n = starN;
    p = starP;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  std::string lowerName = ToLowerText(name);
  std::string lowerPattern = ToLowerText(pattern);
  if (Match(lowerName, lowerPattern)) return true;
  // "README" has no dot for "READ*.*", but matches the remaining "read*".
  if (lowerPattern.ends_with(".*"))
    return Match(lowerName, std::string_view(lowerPattern).substr(0, lowerPattern.size() - 2));
  return false;
}

bool HasWildcards(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

}  // namespace platform
