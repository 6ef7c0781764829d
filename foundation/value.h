#pragma once
// FValue: a value object that carries a state word (0 defined, negative undefined; the library
// sets -2), a caption text that travels with it (formatting never reads it) and its own digit
// picture (digit_picture.h), and formats itself by a picture. Values are small and passed by
// copy; none stores itself in a block buffer.
#include "foundation/object.h"

constexpr LONG kValueUndefined = -2;

class FValue : public FObject {
 public:
  FValue(LONG state, const CString& text, const CString& picture) : State(state), Text(text), Picture(picture) {}
  FValue(const FValue&) = default;
  FValue& operator=(const FValue&) = default;
  ~FValue() override = default;

  // The formatted value by the picture, or by the own picture when it is empty; an undefined
  // value gives an empty text.
  virtual CString GetString(const CString& picture) const = 0;
  // A non-empty picture first becomes the own one; a non-empty result comes in parentheses.
  CString GetBracketedString(const CString& picture);

  LONG GetState() const { return State; }
  BOOL IsDefined() const { return State >= 0; }
  const CString& GetText() const { return Text; }
  const CString& GetPicture() const { return Picture; }
  void SetState(LONG state) { State = state; }
  void SetText(const CString& text) { Text = text; }
  void SetPicture(const CString& picture) { Picture = picture; }

 protected:
  LONG State = kValueUndefined;
  CString Text;
  CString Picture;
};
