#pragma once
// Value kinds: the type codes of record-format fields, which the block buffer's typed
// operations check so that a stored value is never read as another kind.

enum FValueKind : int {
  kKindNone = 0,  // passed to a typed operation: no check
  kKindByte = 1,
  kKindShort = 2,
  kKindWord = 3,
  kKindDword = 4,
  kKindInt = 5,
  kKindDouble = 6,
  kKindValue32 = 7,
  kKindFixedBytes = 8,
  kKindString = 9,
  kKindLarge = 10,
  kKindItem = 11,
  kKindValue64 = 12,
  kKindValue64Second = 13,
  kKindStructure = 256,
  kKindList = 257,
  kKindStringList = 512,
  kKindCompressedList = 513,
  kKindByteBlock = 516,
  kKindGridPolyline = 769,
};
