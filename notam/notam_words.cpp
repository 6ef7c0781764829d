/*
 * Answers what the NOTAM patterns ask of one text's words, such as where a word or a closing
 * bracket comes next and which aerodrome is named at a position. Answers within the text are
 * worked out when first asked for and kept, which holds only while the word list stays as it was;
 * a different airspace empties the aerodrome answers.
 */
#include "notam/notam_words.h"

#include <algorithm>

#include "airspace/aerodrome_name_key.h"
#include "airspace/airspace.h"
#include "messages/str_search.h"

namespace {

// From the most words a key of the first word has, down to one.
FNotamWords::Aerodrome FindAerodromeAt(const FAirspace& airspace, const FNotamWords& words, int position) {
  FNotamWords::Aerodrome found;
  const FStringList first = FStringList::SplitAtChar(FAerodromeNameKey(words.GetAt(position)).GetKey(), ' ', TRUE);
  // Longest first, so a name of two words wins over a shorter one that begins it. A count of 0
  // skips the loop and gives no entity.
  for (int count = static_cast<int>(airspace.GetAerodromeToken(first.GetHead())); count >= 1; --count) {
    FStringList run;
    for (int i = 0; i < count; ++i) run.AddTail(words.GetAt(position + i));
    const FAerodromeNameKey key(run);
    if (FAirspaceEntity* entity = airspace.FindAerodrome(key.GetKey())) {
      found.entity = entity;
      found.key = key.GetKey();
      found.keyWords = CountKeyWords(key.GetKey());
      found.lookedUp = count;
      return found;
    }
  }
  return found;
}

}  // namespace

int CountKeyWords(const CString& key) { return static_cast<int>(FStringList::SplitAtChar(key, ' ', TRUE).GetCount()); }

FNotamWords::FNotamWords(const FStringList& words) : list_(words), index_(words) {}

FNotamWords::~FNotamWords() = default;

int FNotamWords::FindFrom(int start, const CString& text, BOOL exactCase) {
  // The case rule is part of the search's key.
  return searches_.Answer(CString(exactCase ? "=" : "~") + text, start,
                          [&](int from) { return index_.FindFrom(from, text, exactCase); });
}

int FNotamWords::ClosingBracketFrom(int position) {
  if (closingFrom_.empty()) {
    closingFrom_.assign(static_cast<size_t>(GetCount()) + 1, -1);
    // Filled from the end, each slot takes its own index or the next slot's answer: the words
    // "(A", "B)", "C" give 1, 1, -1, -1.
    for (int index = GetCount() - 1; index >= 0; --index)
      closingFrom_[index] = StrEndsWithChar(GetAt(index), ')') ? index : closingFrom_[index + 1];
  }
  return closingFrom_[static_cast<size_t>(std::clamp(position, 0, GetCount()))];
}

const FNotamWords::Aerodrome& FNotamWords::AerodromeAt(const FAirspace& airspace, int position) {
  if (aerodromesOf_ != &airspace) {
    aerodromes_.clear();
    aerodromesOf_ = &airspace;
  }
  if (position < 0) {
    // Positions before the start share one slot that is filled anew, so the next such call
    // overwrites what this reference shows.
    beforeStart_ = FindAerodromeAt(airspace, *this, position);
    return beforeStart_;
  }
  // Every position past the end reads only empty words: they share one slot.
  const size_t slot = static_cast<size_t>(std::min(position, GetCount()));
  // Growing the vector moves only the pointers, so references handed out earlier for this airspace
  // stay valid.
  if (aerodromes_.size() <= slot) aerodromes_.resize(slot + 1);
  if (!aerodromes_[slot]) aerodromes_[slot] = std::make_unique<Aerodrome>(FindAerodromeAt(airspace, *this, position));
  return *aerodromes_[slot];
}
