#pragma once
// For tests of the value lists: their values as vectors, string lists as texts and back, buffers
// filled from bytes and read back, and the error boxes shown so far.
#include <cstring>
#include <string>
#include <vector>

#include "foundation/block_buffer.h"
#include "foundation/dword_list.h"
#include "foundation/integer_list.h"
#include "foundation/string_list.h"
#include "messages/test_run.h"
#include "platform/testing/modal_script.h"

namespace foundation_testing {

inline std::vector<LONG> Values(const FIntegerList& list) {
  std::vector<LONG> values;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    values.push_back(FIntegerList::FromElement(FPointerList::ElementAt(list.GetNext(pos))));
  }
  return values;
}

inline std::vector<DWORD> Values(const FDWORDList& list) {
  std::vector<DWORD> values;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    values.push_back(FDWORDList::FromElement(FPointerList::ElementAt(list.GetNext(pos))));
  }
  return values;
}

inline FIntegerList IntegerList(const std::vector<LONG>& values) {
  FIntegerList list;
  for (LONG value : values) list.AddValue(value);
  return list;
}

using Texts = std::vector<std::string>;

inline Texts Entries(const FStringList& list) {
  Texts out;
  for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos).str());
  return out;
}

inline FStringList ListOf(const Texts& texts) {
  FStringList list;
  for (const auto& text : texts) list.Append(text.c_str());
  return list;
}

// The bytes written so far.
inline std::vector<BYTE> Written(const FBuffer& buffer) {
  return std::vector<BYTE>(buffer.GetData(), buffer.GetData() + buffer.GetPosition());
}

// A buffer holding exactly the bytes, positioned at the start.
inline void Load(FBuffer& buffer, const std::vector<BYTE>& bytes) {
  buffer.Allocate(static_cast<int>(bytes.size()));
  if (!bytes.empty()) std::memcpy(buffer.GetData(), bytes.data(), bytes.size());
}

// The same as a byte string, and a buffer holding exactly such a string (fuzz inputs).
inline std::string WrittenBytes(const FBuffer& buffer) {
  return std::string(reinterpret_cast<const char*>(buffer.GetData()), static_cast<std::size_t>(buffer.GetPosition()));
}
inline void LoadBytes(FBuffer& buffer, const std::string& bytes) {
  buffer.Allocate(static_cast<int>(bytes.size()));
  if (!bytes.empty()) std::memcpy(buffer.GetData(), bytes.data(), bytes.size());
}

// The last box's text, or "" when none was shown (kept by the test's run, else shown by the
// windows).
inline std::string LastBoxText() {
  if (const auto* run = dynamic_cast<const FTestRun*>(GetRunLog())) {
    const auto texts = run->BoxTexts();
    return texts.empty() ? std::string() : texts.back();
  }
  const auto boxes = platform::testing::ShownMessageBoxes();
  return boxes.empty() ? std::string() : boxes.back().text;
}

inline std::string LogicBox(const std::string& site) { return "E0501  Logic error detected at: '" + site + "'"; }
inline std::string CorruptBox(const std::string& site) {
  return "E0507  Corrupt data error detected at: '" + site + "'";
}

}  // namespace foundation_testing
