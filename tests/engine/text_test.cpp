/*
 * Checks the conversions between numbers and text, and the joining and escaping of paths, in two
 * ways: tables of chosen cases with their exact results, and long runs of generated values
 * compared with the C library's snprintf and strtof. Separators reach the number functions either
 * as an explicit NumberFormat or through a current format that the whole process shares. The tests
 * that change this shared format save it first and put it back at the end, because others expect
 * the default. Generated values come from fixed seeds, and the failure messages carry the bits or
 * the text needed to repeat a case by hand.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "engine/text/NumberText.h"
#include "engine/text/PathText.h"

namespace {

using engine::NumberFormat;

// The decimal separator comes first, then the group separator; kComma is the same pair swapped, so
// one text can mean two numbers.
const NumberFormat kDot{'.', ','};
const NumberFormat kComma{',', '.'};

// Lets floats be compared bit by bit, which tells -0 from 0 where == does not. The copy through
// memcpy avoids the undefined behaviour of reading a float through an integer pointer.
std::uint32_t bitsOf(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// The inverse of bitsOf. Random bits also give infinities and NaNs, so callers that draw from the
// whole range skip what is not finite.
float floatOf(std::uint32_t b) {
  float f;
  std::memcpy(&f, &b, sizeof f);
  return f;
}

// The test binary runs in the "C" locale, where the C library's own
// conversions are the reference the game's texts must match.
std::string printfG7(float f) {
  char buffer[64];
  // Seven significant digits without trailing zeros, and an exponent when the rounded value is
  // below 1e-4 or has more than seven digits before the point. So 9999999 stays as it is while 1e7
  // becomes "1E+07".
  std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(f));
  return buffer;
}

TEST(NumberText, FormatFloatTable) {
  struct Case {
    float value;
    NumberFormat format;
    const char* text;
  } cases[] = {
      {754.2813f, kDot, "754.2813"},
      {83.51f, kDot, "83.51"},
      {60.0f, kDot, "60"},
      {100.0f, kDot, "100"},
      {0.9996f, kDot, "0.9996"},
      {0.1f, kDot, "0.1"},
      {1.0f / 3.0f, kDot, "0.3333333"},
      {-12.5f, kDot, "-12.5"},
      {9999999.0f, kDot, "9999999"},
      {1e7f, kDot, "1E+07"},
      {123456789.0f, kDot, "1.234568E+08"},
      {1234567.5f, kDot, "1234568"},  // an exact tie goes to the even digit
      {1234566.5f, kDot, "1234566"},
      {0.0001f, kDot, "0.0001"},  // 9.99999974e-5: the rounding carries to exponent -4, fixed form
      {0.00001f, kDot, "1E-05"},
      {-0.000123456789f, kDot, "-0.0001234568"},
      {FLT_MIN, kDot, "1.175494E-38"},
      {FLT_TRUE_MIN, kDot, "1.401298E-45"},
      {FLT_MAX, kDot, "3.402823E+38"},
      {-FLT_MAX, kDot, "-3.402823E+38"},
      {0.0f, kDot, "0"},
      {-0.0f, kDot, "-0"},
      {INFINITY, kDot, "INF"},
      {-INFINITY, kDot, "-INF"},
      {NAN, kDot, "NAN"},
      {754.2813f, kComma, "754,2813"},
      {0.9996f, kComma, "0,9996"},
      {60.0f, kComma, "60"},
      {1.5e-7f, kComma, "1,5E-07"},
      {1234567.0f, kComma, "1234567"},  // never grouped
  };
  for (const Case& k : cases) EXPECT_EQ(engine::formatFloat(k.value, k.format), k.text) << k.text;
}

TEST(NumberText, FormatFloatMatchesPrintfG7) {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<std::uint32_t> any;
  int checked = 0;
  // Only finite values are counted, so the loop makes its full 100000 comparisons however many
  // draws are skipped.
  while (checked < 100000) {
    const float f = floatOf(any(rng));
    if (!std::isfinite(f)) continue;
    ASSERT_EQ(engine::formatFloat(f, kDot), printfG7(f)) << "bits " << std::hex << bitsOf(f);
    ++checked;
  }
  // Clock-like values: hundredths of a second over a long game.
  for (int centis = 0; centis < 400000; centis += 7) {
    // Both operands are exact as floats, so the division gives the float nearest to the decimal
    // value: 8351 gives the same float as the literal 83.51f.
    const float f = static_cast<float>(centis) / 100.0f;
    ASSERT_EQ(engine::formatFloat(f, kDot), printfG7(f)) << f;
  }
  // Written without the exponent (1e-4 up to ten million), with the ties and the carries.
  for (int i = 0; i < 200000; ++i) {
    // The mask keeps the sign and the 23 fraction bits and clears the exponent, which is then
    // drawn from 113 to 151. With the bias of 127 that is 2^-14 to 2^24, so magnitudes run from
    // about 0.00006 to 33.5 million and pass both ends of the fixed form.
    const float f = floatOf((any(rng) & 0x807FFFFFu) | ((113u + any(rng) % 39u) << 23));
    ASSERT_EQ(engine::formatFloat(f, kDot), printfG7(f)) << "bits " << std::hex << bitsOf(f);
  }
  for (const float edge : {9999999.5f, 999999.95f, 9.9999995f, 0.0000999999f, 0.0001f, 1000000.5f, 2.5f}) {
    float f = edge;
    // Starts at the edge itself and climbs one float at a time, since 2 * edge is only a
    // direction. From 999999.95f, stored as 999999.9375, the next float is already 1000000, so the
    // carry into a new digit is crossed at once.
    for (int n = 0; n < 64; ++n, f = std::nextafter(f, 2 * edge)) {
      ASSERT_EQ(engine::formatFloat(f, kDot), printfG7(f)) << "bits " << std::hex << bitsOf(f);
    }
  }
}

// The view's numbers: what "%.6g" writes, whatever the current number format says.
TEST(NumberText, FormatShortFloatMatchesPrintfG6) {
  const auto printfG6 = [](float f) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(f));
    return std::string(buffer);
  };
  const NumberFormat saved = engine::currentNumberFormat();
  // The comma format is set on purpose: the expected texts below all use a point, so a function
  // that consulted the current format would fail.
  engine::setCurrentNumberFormat(kComma);
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {100.0f / 255.0f, "0.392157"}, {1080.0f, "1080"},   {-540.5f, "-540.5"}, {999999.5f, "1e+06"}, {1e6f, "1e+06"},
      {0.00001f, "1e-05"},           {0.0001f, "0.0001"}, {-0.0f, "-0"},       {0.1f, "0.1"},        {INFINITY, "inf"},
      {-INFINITY, "-inf"},           {NAN, "nan"},
  };
  // Six digits move the change of form down to a million: 999999.5 is a tie that rounds up to
  // 1000000 and is written "1e+06". Unlike formatFloat, the letters are in lower case.
  for (const Case& k : cases) EXPECT_EQ(engine::formatShortFloat(k.value), k.text) << k.text;
  std::mt19937 rng(20251223);
  std::uniform_int_distribution<std::uint32_t> any;
  for (int checked = 0; checked < 100000;) {
    const float f = floatOf(any(rng));
    if (!std::isfinite(f)) continue;
    ASSERT_EQ(engine::formatShortFloat(f), printfG6(f)) << "bits " << std::hex << bitsOf(f);
    ++checked;
  }
  // Screen places and sizes: every sixteenth of a unit over a large screen.
  for (int sixteenths = -40000; sixteenths < 40000; sixteenths += 3) {
    // Sixteenths are exact in binary, so real ties occur: 16010 gives 1000.625, which at six
    // digits goes to the even one, 1000.62.
    const float f = static_cast<float>(sixteenths) / 16.0f;
    ASSERT_EQ(engine::formatShortFloat(f), printfG6(f)) << f;
  }
  // Written without the exponent (1e-4 up to a million), where most of the view's numbers are,
  // with the ties and the carries into the next power of ten that come with them.
  for (int checked = 0; checked < 200000; ++checked) {
    // Built as in the seven-digit test, but the exponent stops at 148, which is 2^21, so the
    // largest magnitudes are just under 4.2 million.
    const float f = floatOf((any(rng) & 0x807FFFFFu) | ((113u + any(rng) % 36u) << 23));
    ASSERT_EQ(engine::formatShortFloat(f), printfG6(f)) << "bits " << std::hex << bitsOf(f);
  }
  for (const float edge : {999999.5f, 99999.95f, 9.999995f, 0.000999999f, 0.0000999999f, 0.0001f, 0.00010000001f,
                           100000.5f, 100001.5f, 2.5f, 0.5f}) {
    float f = edge;
    for (int n = 0; n < 64; ++n, f = std::nextafter(f, 2 * edge)) {
      ASSERT_EQ(engine::formatShortFloat(f), printfG6(f)) << "bits " << std::hex << bitsOf(f);
      // The negative twin must round by magnitude in the same way, with only the sign added.
      ASSERT_EQ(engine::formatShortFloat(-f), printfG6(-f)) << "bits " << std::hex << bitsOf(-f);
    }
  }
  // The format outlives this test, and CurrentFormatIsUsedByDefault expects to find the point
  // format in place.
  engine::setCurrentNumberFormat(saved);
}

TEST(NumberText, CurrentFormatIsUsedByDefault) {
  const NumberFormat saved = engine::currentNumberFormat();
  // The starting format is itself under test: a point for decimals and a comma for groups.
  EXPECT_EQ(saved.decimal_separator, '.');
  EXPECT_EQ(saved.group_separator, ',');

  engine::setCurrentNumberFormat(kComma);
  EXPECT_EQ(engine::formatFloat(83.51f), "83,51");
  float f = 0;
  EXPECT_TRUE(engine::parseFloat("83,51", f));
  EXPECT_EQ(f, 83.51f);
  // Under the comma format the point is a group separator and is skipped, so this reads as
  // 1083.51.
  EXPECT_TRUE(engine::parseFloat("1.083,51", f));
  EXPECT_EQ(f, 1083.51f);
  engine::setCurrentNumberFormat(saved);
  EXPECT_EQ(engine::formatFloat(83.51f), "83.51");
}

TEST(NumberText, ParseFloatAccepts) {
  // This is 1 + 2^-24, exactly halfway between 1 and the next float, followed by 250 more zeros. A
  // row below appends a "1" after them, so the parser cannot settle the rounding from a fixed
  // number of leading digits.
  const std::string long_tie = "1.00000005960464477539062500" + std::string(250, '0');
  struct Case {
    std::string text;
    NumberFormat format;
    float value;
  } cases[] = {
      {"754.2813", kDot, 754.2813f},
      {"83.51", kDot, 83.51f},
      {"60", kDot, 60.0f},
      {"1E+07", kDot, 1e7f},
      {"1e7", kDot, 1e7f},
      {"2.5E-3", kDot, 0.0025f},
      {"  60 ", kDot, 60.0f},
      {"\t3.25\r\n", kDot, 3.25f},
      {"-0.5", kDot, -0.5f},
      {"+2", kDot, 2.0f},
      {".5", kDot, 0.5f},
      {"5.", kDot, 5.0f},
      {"000012.500", kDot, 12.5f},
      {"1,000.5", kDot, 1000.5f},
      {"1,0,0", kDot, 100.0f},  // grouping is skipped, not checked
      {"1E+000000000000000000000000001", kDot, 10.0f},
      {"1.401298E-45", kDot, FLT_TRUE_MIN},
      {"3.402823E+38", kDot, 3.402823e38f},
      {"340282356779733661637539395458142568447", kDot, FLT_MAX},  // just under the overflow line
      {"1e-50", kDot, 0.0f},
      {"16777217", kDot, 16777216.0f},  // ties go to the even significand
      {"16777219", kDot, 16777220.0f},
      {"1.000000059604644775390625", kDot, 1.0f},  // exactly halfway between 1 and the next float
      {long_tie, kDot, 1.0f},
      {long_tie + "1", kDot, floatOf(0x3F800001)},  // the far digit decides
      {"754,2813", kDot, 7542813.0f},               // and here "," is
      {"754,2813", kComma, 754.2813f},
      {"1.000,5", kComma, 1000.5f},
      {"1,5E-07", kComma, 1.5e-7f},
      {"754.2813", kComma, 7542813.0f},  // in this format "." is the group separator
  };
  for (const Case& k : cases) {
    // No row expects -1, so a parse that reports success without storing a result is noticed.
    float f = -1;
    ASSERT_TRUE(engine::parseFloat(k.text, f, k.format)) << k.text;
    EXPECT_EQ(bitsOf(f), bitsOf(k.value)) << k.text << " read as " << f;
  }
  float f = 1;
  // Too small for a float is not an error: the result is zero and keeps its sign. Since -0 == 0,
  // the sign needs signbit.
  ASSERT_TRUE(engine::parseFloat("-1e-60", f, kDot));
  EXPECT_TRUE(f == 0.0f && std::signbit(f));
}

// Malformed texts and values too large for a float are refused, and the caller's variable must
// keep its old value, here 42. Group separators are skipped only between the digits before the
// decimal separator, so ",5" and "1.5,2" both fail.
TEST(NumberText, ParseFloatRejects) {
  struct Case {
    const char* text;
    NumberFormat format;
  } cases[] = {
      {"", kDot},       {"   ", kDot},     {".", kDot},
      {"+", kDot},      {"-", kDot},       {"1e", kDot},
      {"1e+", kDot},    {"e5", kDot},      {"1.2.3", kDot},
      {",5", kDot},     {"1.5,2", kDot},   {"1 000", kDot},
      {"- 5", kDot},    {"+-5", kDot},     {"5-", kDot},
      {"0x10", kDot},   {"INF", kDot},     {"NAN", kDot},
      {"5f", kDot},     {"1e39", kDot},    {"3.4028236e38", kDot},  // rounds past the largest float
      {"-1e400", kDot}, {"1,5,2", kComma}, {"1.5,2.3", kComma},
  };
  for (const Case& k : cases) {
    float f = 42.0f;
    EXPECT_FALSE(engine::parseFloat(k.text, f, k.format)) << '"' << k.text << '"';
    EXPECT_EQ(f, 42.0f) << k.text;
  }
}

TEST(NumberText, ParseFloatMatchesStrtof) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<std::uint32_t> any;
  // Every written time reads back as the C library reads it.
  for (int i = 0; i < 30000; ++i) {
    const float value = floatOf(any(rng));
    if (!std::isfinite(value)) continue;
    const std::string text = engine::formatFloat(value, kDot);
    float f = 0;
    ASSERT_TRUE(engine::parseFloat(text, f, kDot)) << text;
    // The reference is strtof on the same text, not the original value, because seven digits do
    // not identify every float: the one just above 1 is written "1" and reads back as 1.
    ASSERT_EQ(bitsOf(f), bitsOf(std::strtof(text.c_str(), nullptr))) << text;
  }
  // Random decimal texts, long ones and ones near the ends of the range.
  std::uniform_int_distribution<int> digit(0, 9), length(1, 40), exponent(-70, 45);
  for (int i = 0; i < 30000; ++i) {
    std::string text;
    const int n = length(rng);
    // The point may fall before the first digit, giving a text like ".123", or at n, which the
    // loop never reaches, so that the text has no point.
    const int point = std::uniform_int_distribution<int>(0, n)(rng);
    for (int d = 0; d < n; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + digit(rng));
    }
    text += 'E' + std::to_string(exponent(rng));
    // strtof sets errno on a range error but does not clear it on success, so a value left from an
    // earlier round would be taken for a new one.
    errno = 0;
    const float expected = std::strtof(text.c_str(), nullptr);
    // ERANGE can also report a result that is too small, which parseFloat must accept, so only an
    // infinite result counts as overflow.
    const bool overflow = errno == ERANGE && std::isinf(expected);
    float f = 0;
    ASSERT_EQ(engine::parseFloat(text, f, kDot), !overflow) << text;
    if (!overflow) {
      ASSERT_EQ(bitsOf(f), bitsOf(expected)) << text;
    }
  }
}

// The limits depend on the sign: 2147483648 is refused but -2147483648 is read. Leading zeros do
// not count towards overflow, so a text of 24 digits can still be 123. Unlike parseFloat, no group
// separator is accepted.
TEST(NumberText, ParseIntTable) {
  struct Case {
    const char* text;
    bool reads;
    int value;
  } cases[] = {
      {"0", true, 0},
      {"42", true, 42},
      {" -17 ", true, -17},
      {"+5", true, 5},
      {"\t9\r\n", true, 9},
      {"2147483647", true, INT_MAX},
      {"-2147483648", true, INT_MIN},
      {"000000000000000000000123", true, 123},
      {"-0", true, 0},
      {"", false, 0},
      {"  ", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999", false, 0},
      {"1.0", false, 0},
      {"1.", false, 0},
      {"1,000", false, 0},
      {"1e3", false, 0},
      {"12a", false, 0},
      {"- 1", false, 0},
      {"++1", false, 0},
      {"1 2", false, 0},
      {"0x1A", false, 0},
  };
  for (const Case& k : cases) {
    int v = 77;
    EXPECT_EQ(engine::parseInt(k.text, v), k.reads) << '"' << k.text << '"';
    // After a refusal the variable must still hold 77, a value that no row expects as a result.
    EXPECT_EQ(v, k.reads ? k.value : 77) << '"' << k.text << '"';
  }
  // INT_MIN is included because its magnitude does not fit in an int, so neither direction may
  // simply negate it.
  for (int v : {0, 7, -1, 80, INT_MAX, INT_MIN}) {
    int back = 0;
    EXPECT_TRUE(engine::parseInt(engine::formatInt(v), back));
    EXPECT_EQ(back, v);
  }
  EXPECT_EQ(engine::formatInt(INT_MIN), "-2147483648");
  EXPECT_EQ(engine::formatInt(1234567), "1234567");
}

// A slash is added only when the directory does not already end in one, and slashes already there
// are kept. An absolute file replaces the directory, and an empty side yields the other. A
// backslash is an ordinary character, so "\board_data.ini" is not absolute and still gets a slash
// before it.
TEST(PathText, PathCombineTable) {
  struct Case {
    const char *dir, *file, *path;
  } cases[] = {
      {"/data/user/0/app/files", "\\board_data.ini", "/data/user/0/app/files/\\board_data.ini"},
      {"/data/", "board_data.ini", "/data/board_data.ini"},
      {"/", "x", "/x"},
      {"a//", "b", "a//b"},
      {"/data", "/abs/x", "/abs/x"},
      {"/data", "sub/x", "/data/sub/x"},
      {"C:\\dir", "x", "C:\\dir/x"},
      {"", "x", "x"},
      {"/data", "", "/data"},
  };
  for (const Case& k : cases) EXPECT_EQ(engine::pathCombine(k.dir, k.file), k.path) << k.dir << " + " << k.file;
}

// Letters, digits and the characters with a meaning in a URI stay; other bytes become "%" and two
// upper-case hex digits. The percent sign is escaped too, even where it already starts an escape,
// so a path must pass through only once.
TEST(PathText, EscapeUriStringTable) {
  struct Case {
    // A std::string rather than a char pointer, so that the row with a zero byte keeps all three
    // of its bytes.
    std::string text, escaped;
  } cases[] = {
      {"\\board_data.ini", "%5Cboard_data.ini"},
      {" ", "%20"},
      {"%", "%25"},
      {"%5C", "%255C"},  // escaping is not idempotent
      {"ABCXYZabcxyz0189-._~", "ABCXYZabcxyz0189-._~"},
      {":/?#[]@!$&'()*+,;=", ":/?#[]@!$&'()*+,;="},
      {"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
      {"\n\t\x7F", "%0A%09%7F"},
      {std::string("a\0b", 3), "a%00b"},
      {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},  // each UTF-8 byte of "été"
      {"my files/x y", "my%20files/x%20y"},
      {"/data/user/0/com.example.game/files", "/data/user/0/com.example.game/files"},
  };
  for (const Case& k : cases) EXPECT_EQ(engine::escapeUriString(k.text), k.escaped) << k.text;

  // Both steps in sequence: the slash that pathCombine adds passes through unchanged, while the
  // backslash of the file name becomes "%5C".
  EXPECT_EQ(engine::escapeUriString(engine::pathCombine("/data/user/0/com.example.game/files", "\\board_data.ini")),
            "/data/user/0/com.example.game/files/%5Cboard_data.ini");
}

}  // namespace
