#pragma once

// Number texts as the device's language library writes and reads them: a
// 32-bit float in the general format with seven significant digits, and plain
// integers. They never consult the C library's locale (which may be set to
// anything in the process); the decimal and group separators come from a
// NumberFormat instead, by default the current one, which stands for the
// device's locale.

#include <string>
#include <string_view>

namespace engine {

struct NumberFormat {
  char decimal_separator = '.';
  char group_separator = ',';
};

// The device's number format; "." and "," until something sets it.
NumberFormat currentNumberFormat();
void setCurrentNumberFormat(const NumberFormat& format);

// The general format with at most seven significant digits, as C's "%.7G"
// writes the value: correctly rounded (ties to even), no trailing zeros, no
// separator for a whole number, and the exponent form "d.ddddddE+XX" when the
// decimal exponent is below -4 or at least 7:
//   754.2813f -> "754.2813", 60.0f -> "60", 1e7f -> "1E+07",
//   0.0001f -> "0.0001", 0.00001f -> "1E-05", -0.0f -> "-0".
// Infinities and NaN give "INF", "-INF" and "NAN".
std::string formatFloat(float value);
std::string formatFloat(float value, const NumberFormat& format);

// The general format with at most six significant digits and "." whatever the locale, as C's
// "%.6g" writes the value in the C locale: 0.392157f -> "0.392157", 1080.0f -> "1080",
// 1e6f -> "1e+06", 0.00001f -> "1e-05"; "inf", "-inf", "nan". Short enough for the view that
// front ends read, and exact: the same value always gives the same text.
std::string formatShortFloat(float value);
// The same, written at the end of out.
void appendShortFloat(std::string& out, float value);

// Decimal digits with a leading "-" for negatives, no grouping.
std::string formatInt(int value);

// Reads a 32-bit integer: white space around it and one leading "+" or "-"
// are allowed, nothing else. Empty text, a decimal point, a group separator or
// a value outside the 32-bit range does not read. On failure `out` is left
// as it was.
bool parseInt(std::string_view text, int& out);

// Reads a decimal float: white space around it, an optional leading sign,
// digits with at most one decimal separator (at least one digit in all), and
// an optional exponent ("e" or "E", optional sign, digits). Group separators
// are accepted and skipped anywhere in the integer part after its first
// digit. The result is the float nearest to the text (ties to even); values
// too small for a float read as zero, values too large for one do not read.
// "INF", "NAN" and hexadecimal texts do not read. If the two separators are the
// same character it counts as the decimal separator. On failure `out` is left
// as it was.
bool parseFloat(std::string_view text, float& out);
bool parseFloat(std::string_view text, float& out, const NumberFormat& format);

}  // namespace engine
