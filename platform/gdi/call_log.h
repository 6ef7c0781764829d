#pragma once
// The log of a recording device context: each drawing or attribute call with its arguments in
// logical units, for tests of what a feature draws. Standard C++ only, so tests of any
// subsystem can read it.
#include <mutex>
#include <string>
#include <vector>

namespace platform::gdi {

struct GdiCall {
  std::string name;             // the call's Windows name: "LineTo", "SelectObject" ...
  std::vector<long long> args;  // integer arguments in call order (points as x, y)
  std::string text;             // the text drawn, or a description of a selected object

  // "LineTo(10, 20)", "TextOut(5, 5, \"Hello\")", "SelectObject(pen PS_SOLID 1 #FF0000)".
  std::string ToString() const;
};

class CallLog {
 public:
  void Add(GdiCall call);
  std::vector<GdiCall> Calls() const;
  // The calls as text, one per entry.
  std::vector<std::string> Lines() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<GdiCall> calls_;
};

}  // namespace platform::gdi
