#pragma once
// FNotamWords: the words of a NOTAM text as the patterns read them. A long text is searched
// once per phrase found, by every pattern, from each position: the words are reached by index
// in constant time, and the aerodrome named at a position is looked up once, however often
// the searches come back to it. Made for one parse: the list must stay unchanged and the chart
// airspace the same while it is used.
#include <memory>
#include <utility>
#include <vector>

#include "foundation/string_list_index.h"
#include "notam/word_searches.h"

class FAirspace;
class FAirspaceEntity;

class FNotamWords {
 public:
  // The longest aerodrome key beginning at a position that names an aerodrome; no entity when
  // none does.
  struct Aerodrome {
    FAirspaceEntity* entity = nullptr;
    CString key;
    int keyWords = 0;  // the words of the key
    int lookedUp = 0;  // the words of the text looked up for it
  };

  explicit FNotamWords(const FStringList& words);
  ~FNotamWords();

  const FStringList& GetList() const { return list_; }
  int GetCount() const { return index_.GetCount(); }
  const CString& GetAt(int index) const { return index_.GetAt(index); }
  // The first word at or after the start equal to the text; -1 when none. Answered as
  // FWordSearches answers: the patterns search for a word from each position in turn.
  int FindFrom(int start, const CString& text, BOOL exactCase);

  const Aerodrome& AerodromeAt(const FAirspace& airspace, int position);

  // The first word at or after the position that closes a bracket (ends with ')'); -1 when
  // none does. Found once for the whole text: a bracket opened and never closed would otherwise
  // be walked to the end at every position every pattern tries.
  int ClosingBracketFrom(int position);
  // True the first time it is asked: a bracket left open is told once for the text.
  bool TakeUnmatchedBracketWarning() { return !std::exchange(unmatchedTold_, true); }

 private:
  const FStringList& list_;
  FStringListIndex index_;
  const FAirspace* aerodromesOf_ = nullptr;
  std::vector<std::unique_ptr<Aerodrome>> aerodromes_;  // by position, null until looked up
  Aerodrome beforeStart_;
  std::vector<int> closingFrom_;  // by position, with one past the end; empty until asked
  FWordSearches searches_;
  bool unmatchedTold_ = false;
};

// The words of a name key ("saint mary" 2).
int CountKeyWords(const CString& key);
