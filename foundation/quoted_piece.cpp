/*
 * Jumps from quote to quote and copies the stretch between in one go, so commas and line breaks
 * need no test.
 */
#include "foundation/quoted_piece.h"

std::string TakeQuotedPiece(std::string_view text, std::size_t& position, bool removeQuotes) {
  std::string piece;
  if (!removeQuotes) piece += '"';
  ++position;
  for (;;) {
    const std::size_t close = text.find('"', position);
    if (close == std::string_view::npos) {
      piece.append(text.substr(position));
      position = text.size();
      return piece;
    }
    piece.append(text.substr(position, close - position));
    // In "a""b", the quote at 2 is doubled, so the search resumes at 4 and ends at 5.
    if (close + 1 < text.size() && text[close + 1] == '"') {
      piece += removeQuotes ? "\"" : "\"\"";
      position = close + 2;
      continue;
    }
    if (!removeQuotes) piece += '"';
    position = close + 1;
    return piece;
  }
}
