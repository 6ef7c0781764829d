#pragma once
// The recorder library's results for failures of its own, for the library and the program that
// reads them; a recorder's refusal carries the recorder's own code.
namespace vldown {

inline constexpr int kNotOpen = -1;
// The port's device could not be opened.
inline constexpr int kNoDevice = -2;
// Nothing answered on the line in time: no recorder, or one switched off.
inline constexpr int kNoAnswer = -3;
inline constexpr int kBadAnswer = -4;
inline constexpr int kFileNotWritten = -5;
inline constexpr int kBadPort = -6;

}  // namespace vldown
