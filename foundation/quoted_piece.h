#pragma once
// The quoted piece of the CSV readers: an opening double quote, the text up to the closing
// one, a doubled quote inside standing for one. Commas, CR and LF inside are ordinary
// characters; an unterminated quote takes the rest of the text.
#include <string>
#include <string_view>

// text[position] is the opening quote; position moves past the closing quote (or to the end).
// With removeQuotes the piece loses its quotes and its doubled quotes become single; without,
// it is taken as written.
std::string TakeQuotedPiece(std::string_view text, std::size_t& position, bool removeQuotes);
