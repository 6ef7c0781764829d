#include "airspace_formats/openair_coordinate.h"

#include <optional>
#include <string_view>

#include "foundation/string_list.h"
#include "messages/str_numeric.h"
#include "messages/str_search.h"
#include "platform/core/text_format.h"

namespace {

// Degrees, minutes and seconds split at blanks, the sense letter last.
constexpr int kCoordinateFormat = 1 | 4 | 8;

// Whether the second of the blank-separated words, the minutes, reads as 60.
bool MinutesReadSixty(std::string_view text) {
  const std::size_t gap = text.find(' ', text.find_first_not_of(' '));
  const std::size_t start = text.find_first_not_of(' ', gap);
  if (start == std::string_view::npos) return false;
  const std::string_view minutes = text.substr(start, text.find(' ', start) - start);
  // Most minutes have no 6, which any way of writing 60 has: they are not read as numbers.
  return minutes.find('6') != std::string_view::npos && StrIsNumeric(CString(minutes), false) &&
         platform::ParseDouble(minutes) == 60;
}

// Minutes of 60 without seconds are the next degree ("50 60 00" is 51 0 0); with seconds the
// parser refuses them, as it refuses minutes and seconds above 60 (60 seconds it reads as the
// next minute).
CString CarrySixtyMinutes(const CString& text) {
  // Nearly all coordinates have neither: they go unsplit.
  if (text.Find('"') < 0 && !MinutesReadSixty(text.view())) return text;
  const FStringList parts = FStringList::SplitAt(text, " ", FALSE);
  const auto numberAt = [&](int index) {
    const CString part = parts.GetAt(index);
    return StrIsNumeric(part, false) ? platform::ParseDouble(part.view()) : -1.0;
  };
  const CString seconds = parts.GetAt(2);
  if (parts.GetCount() <= 3 && StrIsDigits(parts.GetAt(0)) && parts.GetAt(0).GetLength() <= 3 && numberAt(1) == 60 &&
      (seconds.IsEmpty() || numberAt(2) == 0)) {
    CString carried;
    carried.Format("%d 0", static_cast<int>(platform::ParseDouble(parts.GetAt(0).view())) + 1);
    return seconds.IsEmpty() ? carried : carried + " 0";
  }
  return text;
}

// "D:M:S" of whole numbers with a one-letter sense, as nearly every point of a file is written:
// the value the general reader gives it (the same sum of the same doubles), without the texts
// it builds on the way. None for any other form, and for fields or a value that reader would
// refuse or carry, which it then reads itself.
std::optional<double> ReadWholeDegreesMinutesSeconds(std::string_view number, std::string_view sense, bool latitude) {
  if (sense.size() != 1) return std::nullopt;
  const char letter = platform::AsciiToUpper(sense[0]);
  const char positive = latitude ? 'N' : 'E';
  const char negative = latitude ? 'S' : 'W';
  if (letter != positive && letter != negative) return std::nullopt;
  int fields[3] = {0, 0, 0};
  std::size_t at = 0;
  for (int field = 0; field < 3; ++field) {
    if (field > 0) {
      if (at >= number.size() || number[at] != ':') return std::nullopt;
      ++at;
    }
    const std::size_t start = at;
    const std::size_t widest = field == 0 ? 3u : 2u;
    for (; at < number.size() && platform::IsAsciiDigit(static_cast<unsigned char>(number[at])); ++at) {
      // A longer run is another form: stop before it could overflow.
      if (at - start == widest) return std::nullopt;
      fields[field] = fields[field] * 10 + (number[at] - '0');
    }
    if (at == start) return std::nullopt;
  }
  const double limit = latitude ? 90 : 180;
  if (at != number.size() || fields[0] > limit || fields[1] >= 60 || fields[2] > 60) return std::nullopt;
  const double value = static_cast<double>(fields[0]) + static_cast<double>(fields[1]) / 60 +
                       static_cast<double>(fields[2]) / 3600;
  if (value > limit) return std::nullopt;
  return letter == positive ? value : -value;
}

}  // namespace

// A coordinate's number with its parts split by blanks: "52:10:30" as written, and the forms
// without colons that real files use, "521030", "0012030" and "5210.5" (degrees, minutes, and
// from six digits on seconds, the last part with its fraction).
CString OpenAirCoordinateText(const CString& number) {
  CString text = number;
  const int point = text.Find('.');
  const int whole = point < 0 ? text.GetLength() : point;
  if (text.Find(':') < 0 && whole >= 4 && StrIsDigits(text.Left(whole))) {
    // Degrees take what the minutes (and from six digits on, the seconds) leave.
    const int seconds = whole >= 6 ? 2 : 0;
    const int degrees = whole - 2 - seconds;
    text = text.Left(degrees) + " " + text.Mid(degrees, 2) + (seconds ? " " + text.Mid(degrees + 2) : text.Mid(degrees + 2));
  }
  text.Replace(':', ' ');
  return text;
}

FGeoCoordinate ReadOpenAirCoordinate(const CString& number, const CString& sense, bool latitude) {
  if (const std::optional<double> value = ReadWholeDegreesMinutesSeconds(number.view(), sense.view(), latitude))
    return FGeoCoordinate(latitude ? 'N' : 'E', *value);
  const CString text = CarrySixtyMinutes(OpenAirCoordinateText(number)) + sense;
  return latitude ? FGeoCoordinate::ParseLatitude(text, kCoordinateFormat)
                  : FGeoCoordinate::ParseLongitude(text, kCoordinateFormat);
}

