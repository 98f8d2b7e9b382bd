#include "engine/text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

// Both directions are done exactly, with small big-number arithmetic, rather
// than through printf/strtof: those follow the process's C locale, and the
// locale-free stream conversions of the two standard libraries we build with
// disagree at the ends of the range (one refuses values that underflow).

namespace engine {

namespace {

NumberFormat g_current_format;

bool isWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view trimWhite(std::string_view text) {
  while (!text.empty() && isWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && isWhite(text.back())) text.remove_suffix(1);
  return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// ---- Writing ---------------------------------------------------------------

// The exact decimal digits of a positive finite float, most significant
// first, with `exponent` the power of ten of the first digit.
void exactDigits(float value, std::string& digits, int& exponent) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  std::uint32_t mantissa = bits & 0x7FFFFF;
  int power_of_two = -149;
  if (biased != 0) {
    mantissa |= 0x800000;
    power_of_two = biased - 150;
  }
  // value = mantissa * 2^power_of_two. With a negative power, multiply by
  // 5^-power instead and move the decimal point: m * 2^-n = m * 5^n / 10^n.
  // The product is kept in base-10^9 limbs, least significant first, and
  // multiplied by as large a power of 2 or 5 as fits a limb step.
  constexpr std::uint32_t kBase = 1000000000;
  std::vector<std::uint32_t> limbs{mantissa};  // below 2^24, one limb
  const bool doubling = power_of_two >= 0;
  for (int left = doubling ? power_of_two : -power_of_two; left > 0;) {
    const int step = std::min(left, 13);  // 5^13 and 2^13 both stay below 2^31
    left -= step;
    std::uint64_t factor = 1;
    for (int i = 0; i < step; ++i) factor *= doubling ? 2 : 5;
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t v = limb * factor + carry;
      limb = static_cast<std::uint32_t>(v % kBase);
      carry = v / kBase;
    }
    while (carry != 0) {
      limbs.push_back(static_cast<std::uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }
  digits = std::to_string(limbs.back());
  for (std::size_t i = limbs.size() - 1; i-- > 0;) {
    const std::string part = std::to_string(limbs[i]);
    digits.append(9 - part.size(), '0');
    digits += part;
  }
  const int point_shift = doubling ? 0 : power_of_two;
  exponent = static_cast<int>(digits.size()) - 1 + point_shift;
}

// Rounds a digit string to `keep` significant digits, ties to even; a carry
// out of the first digit raises `exponent`.
void roundToDigits(std::string& digits, int& exponent, std::size_t keep) {
  if (digits.size() <= keep) return;
  const char next = digits[keep];
  bool beyond = false;
  for (std::size_t i = keep + 1; i < digits.size() && !beyond; ++i) beyond = digits[i] != '0';
  digits.resize(keep);
  const bool odd = (digits.back() - '0') % 2 == 1;
  const bool up = next > '5' || (next == '5' && (beyond || odd));
  if (!up) return;
  std::size_t i = keep;
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i == 0) {
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    ++exponent;
  } else {
    ++digits[i - 1];
  }
}

// ---- Reading ---------------------------------------------------------------

// An unsigned big integer in 32-bit limbs, least significant first; just the
// operations the decimal-to-float reading needs.
class BigNumber {
 public:
  explicit BigNumber(std::uint32_t v = 0) {
    if (v != 0) limbs_.push_back(v);
  }

  void multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t v = static_cast<std::uint64_t>(limb) * factor + carry;
      limb = static_cast<std::uint32_t>(v);
      carry = v >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  void multiplyByPowerOfTen(int n) {
    for (; n >= 9; n -= 9) multiplyAdd(1000000000u, 0);
    static constexpr std::uint32_t kSmall[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    if (n > 0) multiplyAdd(kSmall[n], 0);
  }

  BigNumber shiftedLeft(int bits) const {
    BigNumber r;
    if (limbs_.empty()) return r;
    const int whole = bits / 32, part = bits % 32;
    r.limbs_.assign(static_cast<std::size_t>(whole), 0);
    std::uint32_t carry = 0;
    for (std::uint32_t limb : limbs_) {
      r.limbs_.push_back(part == 0 ? limb : (limb << part) | carry);
      carry = part == 0 ? 0 : limb >> (32 - part);
    }
    if (carry != 0) r.limbs_.push_back(carry);
    return r;
  }

  void halve() {
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      limbs_[i] >>= 1;
      if (i + 1 < limbs_.size()) limbs_[i] |= limbs_[i + 1] << 31;
    }
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  int bitLength() const {
    if (limbs_.empty()) return 0;
    int bits = static_cast<int>(limbs_.size() - 1) * 32;
    for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) ++bits;
    return bits;
  }

  bool isZero() const { return limbs_.empty(); }

  friend int compare(const BigNumber& a, const BigNumber& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
  }

  // *this -= b, where *this >= b.
  void subtract(const BigNumber& b) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t v = static_cast<std::int64_t>(limbs_[i]) - borrow - (i < b.limbs_.size() ? b.limbs_[i] : 0);
      borrow = v < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(v + (borrow << 32));
    }
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

 private:
  std::vector<std::uint32_t> limbs_;
};

struct Quotient {
  std::uint32_t q;
  int half;  // the remainder against half the divisor: -1 below, 0 exactly, 1 above
};

// floor(num / den) for a quotient known to be below 2^26, with how the
// remainder compares with den / 2.
Quotient divide(BigNumber num, const BigNumber& den) {
  std::uint32_t q = 0;
  BigNumber part = den.shiftedLeft(26);
  for (int bit = 26; bit >= 0; --bit, part.halve()) {
    if (compare(num, part) >= 0) {
      num.subtract(part);
      q |= 1u << bit;
    }
  }
  return {q, compare(num.shiftedLeft(1), den)};
}

// Digits kept before the rest is folded into one sticky digit. Any two
// neighbouring floats' midpoint has fewer significant digits than this, so the
// folding never changes which float is nearest.
constexpr std::size_t kKeptDigits = 200;

// The float nearest to digits x 10^exponent (digits: no leading or trailing
// zeros, not empty). False when it is beyond the float range.
bool nearestFloat(const std::string& digits, int exponent, float& magnitude) {
  const int lead = static_cast<int>(digits.size()) - 1 + exponent;  // power of ten of the first digit
  if (lead > 39) return false;
  if (lead < -46) {  // below half the smallest float
    magnitude = 0.0f;
    return true;
  }
  BigNumber num;
  for (char d : digits) num.multiplyAdd(10, static_cast<std::uint32_t>(d - '0'));
  BigNumber den(1);
  if (exponent >= 0)
    num.multiplyByPowerOfTen(exponent);
  else
    den.multiplyByPowerOfTen(-exponent);

  // Find the power of two k that puts the quotient in [2^23, 2^24): 24 bits,
  // a float's significand; below the normal range k stays at the smallest.
  auto scaled = [&](int k) { return k >= 0 ? divide(num, den.shiftedLeft(k)) : divide(num.shiftedLeft(-k), den); };
  int k = num.bitLength() - den.bitLength() - 24;
  Quotient r = scaled(k);
  if (r.q >= (1u << 24)) r = scaled(++k);
  if (k < -149) r = scaled(k = -149);

  std::uint32_t q = r.q;
  if (r.half > 0 || (r.half == 0 && (q & 1) != 0)) ++q;
  if (q == (1u << 24)) {
    q >>= 1;
    ++k;
  }
  if (k > 104) return false;  // 2^24 * 2^104 = 2^128 is past the largest float
  magnitude = std::ldexp(static_cast<float>(q), k);
  return true;
}

}  // namespace

NumberFormat currentNumberFormat() { return g_current_format; }

void setCurrentNumberFormat(const NumberFormat& format) { g_current_format = format; }

std::string formatFloat(float value) { return formatFloat(value, g_current_format); }

namespace {

// The fixed form straight from the binary value, the common case that the view writes many
// times a frame: for a decimal exponent from -4 to below the precision, the value times
// 10^(precision - 1 - exponent) is exact in a double (a float's 24 bits times 5^n for n <= 10 fit
// in 53), so rounding that product to a whole number, ties to even, gives printf's digits.
// False, with text untouched, when the value needs the exponent form or rounds up into the next
// power of ten (the long way settles those).
bool fixedForm(float value, int precision, char decimal, std::string& text) {
  static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
  if (precision < 1 || precision + 3 >= static_cast<int>(std::size(kPowers))) return false;
  const double magnitude = std::fabs(static_cast<double>(value));
  const double low = kPowers[precision - 1], high = kPowers[precision];
  if (magnitude >= high) return false;
  int places = 0;  // digits after the point before trailing zeros are dropped
  double scaled = magnitude;
  while (scaled < low) {
    if (++places > precision + 3) return false;  // below 10^-4: the exponent form
    scaled = magnitude * kPowers[places];
  }
  double whole = std::floor(scaled);
  const double rest = scaled - whole;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  if (whole >= high) return false;
  char digits[16];
  const char* end = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(whole)).ptr;
  const int count = static_cast<int>(end - digits);  // the precision: whole >= low
  const int before = count - places;                 // digits before the point, if any
  if (before > 0) {
    text.append(digits, static_cast<std::size_t>(before));
  } else {
    text += '0';
  }
  const char* fraction = digits + std::max(before, 0);
  while (end > fraction && end[-1] == '0') --end;
  if (end > fraction) {  // always so when the point comes before the first digit
    text += decimal;
    if (before < 0) text.append(static_cast<std::size_t>(-before), '0');
    text.append(fraction, static_cast<std::size_t>(end - fraction));
  }
  return true;
}

// The digits the long way, exactly: the exponent form, and the fixed form of what rounds up into
// the next power of ten.
void exponentOrLongForm(std::string& text, float value, int precision, char decimal, bool upper) {
  std::string digits;
  int exponent = 0;
  exactDigits(std::fabs(value), digits, exponent);
  roundToDigits(digits, exponent, static_cast<std::size_t>(precision));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  if (exponent < -4 || exponent >= precision) {
    text += digits[0];
    if (digits.size() > 1) {
      text += decimal;
      text.append(digits, 1, std::string::npos);
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    text += upper ? 'E' : 'e';
    text += exponent < 0 ? '-' : '+';
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  } else if (exponent < 0) {
    text += '0';
    text += decimal;
    text.append(static_cast<std::size_t>(-exponent - 1), '0');
    text += digits;
  } else {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      text += digits;
      text.append(whole - digits.size(), '0');
    } else {
      text.append(digits, 0, whole);
      text += decimal;
      text.append(digits, whole, std::string::npos);
    }
  }
}

// The general format of C's "%.NG" (or "%.Ng") for a float, exactly: at most `precision`
// significant digits, no trailing zeros, the exponent form when the decimal exponent is below
// -4 or at least the precision.
void appendGeneral(std::string& text, float value, int precision, char decimal, bool upper) {
  if (std::signbit(value)) text += '-';
  if (std::isnan(value)) {
    text += upper ? "NAN" : "nan";
  } else if (std::isinf(value)) {
    text += upper ? "INF" : "inf";
  } else if (value == 0.0f) {
    text += '0';
  } else if (!fixedForm(value, precision, decimal, text)) {
    exponentOrLongForm(text, value, precision, decimal, upper);
  }
}

}  // namespace

std::string formatFloat(float value, const NumberFormat& format) {
  std::string text;
  appendGeneral(text, value, 7, format.decimal_separator, true);
  return text;
}

std::string formatShortFloat(float value) {
  std::string text;
  appendShortFloat(text, value);
  return text;
}

void appendShortFloat(std::string& out, float value) { appendGeneral(out, value, 6, '.', false); }

std::string formatInt(int value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool parseInt(std::string_view text, int& out) {
  text = trimWhite(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  constexpr std::int64_t kLimit = 2147483648;  // |INT32_MIN|
  std::int64_t magnitude = 0;
  for (char c : text) {
    if (!isDigit(c)) return false;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > kLimit) return false;
  }
  if (!negative && magnitude == kLimit) return false;
  out = static_cast<int>(negative ? -magnitude : magnitude);
  return true;
}

bool parseFloat(std::string_view text, float& out) { return parseFloat(text, out, g_current_format); }

bool parseFloat(std::string_view text, float& out, const NumberFormat& format) {
  text = trimWhite(text);
  std::size_t at = 0;
  auto peek = [&] { return at < text.size() ? text[at] : '\0'; };

  bool negative = false;
  if (peek() == '+' || peek() == '-') {
    negative = peek() == '-';
    ++at;
  }

  // All significand digits, leading zeros dropped; `scale` counts the
  // fraction digits among them.
  std::string digits;
  bool any_digit = false;
  long scale = 0;
  bool in_fraction = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (isDigit(c)) {
      any_digit = true;
      if (!digits.empty() || c != '0') digits += c;
      if (in_fraction) ++scale;
    } else if (c == format.decimal_separator && !in_fraction) {
      in_fraction = true;
    } else if (c == format.group_separator && !in_fraction && any_digit) {
      // grouping in the whole part is skipped
    } else {
      break;
    }
  }
  if (!any_digit) return false;

  long exponent = 0;
  if (peek() == 'e' || peek() == 'E') {
    ++at;
    bool exponent_negative = false;
    if (peek() == '+' || peek() == '-') {
      exponent_negative = peek() == '-';
      ++at;
    }
    if (!isDigit(peek())) return false;
    for (; isDigit(peek()); ++at) {
      if (exponent < 100000000) exponent = exponent * 10 + (peek() - '0');  // far past any float either way
    }
    if (exponent_negative) exponent = -exponent;
  }
  if (at != text.size()) return false;

  float magnitude = 0.0f;
  if (!digits.empty()) {
    long power = exponent - scale;
    while (digits.back() == '0') {
      digits.pop_back();
      ++power;
    }
    if (digits.size() > kKeptDigits) {
      // The last digit is not 0, so the dropped part is not zero: fold it
      // into a sticky 1 that keeps the text off any exact midpoint.
      power += static_cast<long>(digits.size() - kKeptDigits) - 1;
      digits.resize(kKeptDigits);
      digits += '1';
    }
    const long lead = static_cast<long>(digits.size()) - 1 + power;
    if (lead > 39) return false;
    if (lead >= -46 && !nearestFloat(digits, static_cast<int>(power), magnitude)) return false;
  }
  out = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace engine
