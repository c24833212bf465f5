// The named seeds of the fuzz corpora: the unit tests' table rows and the cases that fuzzing has
// found, written in the targets' input forms.
//   fuzz_seeds write CORPORA   writes CORPORA/<area>/seed-<name>
//   fuzz_seeds check CORPORA   fails when a seed file is missing, differs, or is no longer made

#include "FuzzInput.h"
#include "FuzzOps.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;
using fuzz::kDInf;
using fuzz::kDMax;
using fuzz::Seed;

// Collects the seeds in memory under their path relative to the corpora directory, such as
// "number_text/seed-text-Plus". main walks this one map in both modes and looks stale files up in
// it, so the key must be spelled exactly as the path on disk, with a forward slash between area
// and name.
class Seeds {
public:
    void add(const std::string& area, const std::string& name, const Seed& seed) {
        // A second seed of the same area and name replaces the first without a word, so names must
        // be distinct within an area. The prefixes that the helpers below add, such as "text-" and
        // "float-", keep their groups apart.
        files_[area + "/seed-" + name] = seed.bytes();
    }
    // The reference is into this object and lasts no longer than it does. The map's order makes
    // the files come out sorted by path, whatever order the seeds were added in.
    const std::map<std::string, std::string>& files() const { return files_; }

private:
    std::map<std::string, std::string> files_;
};

// ---- number texts ----

void numberTextSeeds(Seeds& s) {
    using fuzz::FloatForm;
    using fuzz::NumberTextMode;
    // The text follows the mode byte with no length and no terminator, because the target takes
    // the whole rest of its input as the text. The Empty row is therefore a seed of the mode byte
    // alone.
    const auto texts = [&](const std::string& name, const std::string& text) {
        s.add("number_text", "text-" + name,
              Seed().byte(static_cast<std::uint8_t>(NumberTextMode::Texts)).rest(text));
    };
    // Enough zeros to leave the Double range on either side: a 1 before them is 1e400, above the
    // largest Double of about 1.8e308, and a 1 after "0." and them is 1e-401, below the smallest
    // subnormal of about 4.9e-324. With only 320 zeros the value is 1e-321, still a subnormal.
    const std::string zeros400(400, '0');
    // The name says which check a row was chosen for, but the target runs each text through all
    // its text checks and mostly with both separators, so "FF mm" also tests that the strict
    // reader refuses it. A repeated name would be dropped here, since the map keeps the first.
    // TrimNul gives its length of 2, as a plain literal would end at the NUL and leave an empty
    // text.
    for (const auto& [name, text] : std::map<std::string, std::string>{
             {"Integer", "3"},
             {"Negative", "-2.5"},
             {"LeadingSeparator", ".5"},
             {"TrailingSeparator", "5."},
             {"SeparatorAlone", "."},
             {"NegativeSeparatorAlone", "-."},
             {"NegativeLeadingSeparator", "-.5"},
             {"Comma", "3,5"},
             {"LeadingZeros", "007"},
             {"NearestDouble", "0.1"},
             {"LargestDouble", "17976931348623157" + std::string(292, '0')},
             {"Empty", ""},
             {"LoneMinus", "-"},
             {"MinusAfterDigit", "1-2"},
             {"DoubleMinus", "--1"},
             {"TwoSeparators", "1.2.3"},
             {"Plus", "+1"},
             {"Exponent", "1e5"},
             {"Blank", " 1"},
             {"Letters", "abc"},
             {"NonAscii", "1\xC2\xB5"},
             {"Grouped", "1,234.50"},
             {"ArabicIndicDigits", "\xD9\xA1\xD9\xA2.\xD9\xA5"},
             {"InfinityCutShort", "-IN"},
             {"ExponentCutShort", "1.235E-"},
             {"BeyondDouble", "1" + zeros400},
             {"BelowDouble", "-1" + zeros400},
             {"BelowSmallest", "0." + zeros400 + "1"},
             {"Subnormal", "0." + std::string(320, '0') + "1"},
             {"HexLower", "ff"},
             {"HexThenUnit", "FF mm"},
             {"HexNoLeadingDigit", "G1"},
             {"HexAllBits", "FFFFFFFF"},
             {"HexMostNegative", "80000000"},
             {"HexNinthDigit", "1FFFFFFFF"},
             {"HexLeadingZeros", "0000000000FF"},
             {"HexStopsAtSeparator", "12.50"},
             {"TrimBlanks", "  3.5  "},
             {"TrimControls", "\t\r\n3\x01\x1f"},
             {"TrimNul", std::string("\0"
                                     "3",
                                     2)},
             {"TrimInner", " 1 2 "},
             {"TrimDelete", "\x7f"},
             {"SciGeneral", "1.235E0004"},
             {"SciNegativeExponent", "1.234E-0005"},
             {"SciComma", "1,5E-0005"},
             {"SciFixedPastFifteen", "1.23456789012346E15"},
             {"SciSubnormal", "4.941E-0324"},
             {"SciUnderflow", "1E-0400"},
             {"SciNegativeZero", "-0E5"},
             {"SciSeparatorAlone", ".E7"},
             {"SciLongExponent", "1E00000000000000000004"},
             {"SciHugeExponentOfZero", "0E99999999999"},
             {"SciHugeNegativeExponent", "1E-99999999999"},
             {"SciMantissaBroughtBack", "1" + zeros400 + "E-0400"},
             {"SciLargestInGeneral", "1.798E0308"},
             {"SciLargestInFixed", "1.79769313486232E308"},
             {"SciNegativeLargest", "-1.798E0308"},
             {"SciLargestToOneDigit", "2E0308"},
             {"SciBeyondLargest", "3E0308"},
             {"SciJustBeyond", "1.797693134862317E308"},
             {"SciNoExponentDigits", "1E"},
             {"SciMinusOnly", "1E-"},
             {"SciPlusSign", "1E+5"},
             {"SciTrailingLetter", "1E5x"},
             {"SciTwoSeparators", "1.2.3E4"},
             {"NegHexMinusTwo", "FFFFFFFFFFFFFFFE"},
             {"NegHexMostNegative", "8000000000000000"},
             {"NegHexLowerThenUnit", "fffffffffffffff0 mm"},
             {"NegHexFirstBelow8", "7FFFFFFFFFFFFFFF"},
             {"NegHexSeventeen", "FFFFFFFFFFFFFFFFF"},
         })
        texts(name, text);

    // The target reads records until its input is empty, so the wrapped seed must hold whole
    // records: a byte too many would begin another number. Each seed here holds one.
    const auto floats = [&](const std::string& name, Seed seed) {
        s.add("number_text", "float-" + name,
              Seed().byte(static_cast<std::uint8_t>(NumberTextMode::Floats)).rest(seed.bytes()));
    };
    // The order is the one the target reads: number, form, separator flag, decimals. The target
    // takes the last byte modulo 7, so decimals must be 0 to 6 to arrive unchanged; 7 would arrive
    // as 0. The precision is not in the seed, as this form fixes it at 15.
    const auto fixed = [](double v, int decimals, bool comma = false) {
        return Seed()
            .number(v)
            .byte(static_cast<std::uint8_t>(FloatForm::SpinFixed))
            .flag(comma)
            .byte(static_cast<std::uint8_t>(decimals));
    };
    // No byte follows the flag, because the target uses precision 4 and four exponent digits for
    // this form without reading them.
    const auto general = [](double v, bool comma = false) {
        return Seed().number(v).byte(static_cast<std::uint8_t>(FloatForm::SpinGeneral)).flag(comma);
    };
    const auto any = [](double v, bool isFixed, int precision, int digits) {
        return Seed()
            .number(v)
            .byte(static_cast<std::uint8_t>(FloatForm::Any) | (isFixed ? 4 : 0))
            .flag(false)
            .byte(static_cast<std::uint8_t>(precision))
            .byte(static_cast<std::uint8_t>(digits));
    };
    // A tie goes away from zero: 2.5 gives "3", where rounding to even would give "2", and the
    // next seed gives "-3".
    floats("HalfUpNoDecimals", fixed(2.5, 0));
    floats("NegativeHalf", fixed(-2.5, 0));
    // Rounding looks at the exact binary value, not at the literal. 0.125 is exact, so it is a
    // true tie and gives "0.13"; 1.005 is stored as 1.00499999999999989..., so it gives "1.00";
    // 12.345 is stored as 12.3450000000000006..., so it gives "12.35".
    floats("ExactTie", fixed(0.125, 2));
    floats("BelowTheTie", fixed(1.005, 2));
    floats("AboveTheTie", fixed(12.345, 2));
    floats("SixDecimals", fixed(0.1, 6));
    floats("CarryIntoNewDigit", fixed(9.999, 2));
    // The first digit stands just past the last decimal, so the reference keeps min(15, -2 + 2) =
    // 0 digits. Rounding must still carry a 1 out of nothing: 0.006 gives "0.01".
    floats("CarryFromNothingKept", fixed(0.006, 2));
    // Nothing is left after rounding, and the reference writes a minus only when digits remain, so
    // this gives "0.00" and not "-0.00". The negative zero that follows gives the same text.
    floats("RoundsToZero", fixed(-0.001, 2));
    floats("NegativeZero", fixed(-0.0, 2));
    // Twelve whole digits and six decimals would make 18 digits, but only 15 are kept: the text is
    // "123456789012.346000", with zeros filling the places past the fifteenth digit.
    floats("FifteenSignificant", fixed(123456789012.3456789, 6));
    floats("FifteenDigitsWhole", fixed(123456789012345.0, 2));
    // Sixteen whole digits exceed the precision of 15, so fixed notation gives way to
    // "1.23456789012346E15", with no zeros put before the exponent.
    floats("SixteenDigits", fixed(1234567890123456.0, 2));
    // The choice of notation must come after rounding: the value has 15 whole digits, but rounds
    // up to 1000000000000000, which has 16, and so is written "1E15".
    floats("CarryPastFifteen", fixed(999999999999999.9, 0));
    floats("LargeScientific", fixed(1e20, 2));
    floats("FixedComma", fixed(3.5, 2, true));
    floats("FixedNotANumber", fixed(std::numeric_limits<double>::quiet_NaN(), 2));
    floats("FixedLargest", fixed(kDMax, 6));
    // The first digit lies so far right that the number of digits to keep is negative: -323 + 6 =
    // -317. The reference rounds this to nothing and expects "0.000000".
    floats("FixedSubnormal", fixed(std::numeric_limits<double>::denorm_min(), 6));
    floats("GeneralFourSignificant", general(3.14159));
    // The last magnitude that stays plain in general form: 0.0001234 has three zeros after the
    // separator and is written out, while 0.00001234 below has four and becomes "1.234E-0005".
    floats("GeneralSmallestFixed", general(0.0001234));
    floats("GeneralPositiveExponent", general(12345));
    floats("GeneralNegativeExponent", general(0.00001234));
    // Here too rounding comes before the choice of notation. 9999.5 rounds to 10000, five whole
    // digits for a precision of 4, and becomes "1E0004"; 0.000099996 in the next seed rounds up to
    // 0.0001 and so returns to plain notation.
    floats("GeneralCarryIntoFifth", general(9999.5));
    floats("GeneralCarryUpToFixed", general(0.000099996));
    floats("GeneralHugeExponent", general(1.5e300));
    floats("GeneralSubnormal", general(5e-324));
    floats("GeneralComma", general(12345, true));
    // The infinities must give "INF" and "-INF" whatever the precision, and checkFloatText does
    // not read them back, since strToFloat's grammar has no such text.
    floats("GeneralInfinity", general(kDInf));
    floats("GeneralNegativeInfinity", general(-kDInf));
    floats("AnyEighteenDigits", any(0.1, true, 18, 18));
    // The bytes are read back as signed, so -5 is stored as 251 and returns as -5. The reference
    // then clamps the precision to 1 and the digits from 40 to 18, which makes the text "0.7".
    floats("AnyPrecisionClamped", any(2.0 / 3, false, -5, 40));
    // One digit is kept of 95, and the tie carries to 100. Its three whole digits exceed the
    // precision of 1, so the text is "1E2", the exponent unpadded because digits is 0.
    floats("AnyGeneralOneDigit", any(95, false, 1, 0));

    // The value goes in as its 64-bit pattern and the digits as one byte, which the target reads
    // as signed and takes modulo 64. Widths from -63 to 63 therefore arrive as given.
    const auto hex = [&](const std::string& name, std::int64_t v, int digits) {
        s.add("number_text", "hex-" + name,
              Seed()
                  .byte(static_cast<std::uint8_t>(NumberTextMode::Hex))
                  .u64(static_cast<std::uint64_t>(v))
                  .byte(static_cast<std::uint8_t>(digits)));
    };
    hex("TwoDigits", 255, 2);
    hex("Padded", 10, 2);
    hex("NoPaddingAtZero", 10, 0);
    // A negative width arrives as -1 and the reference raises it to 0, so the expected text is
    // "A", the same as for the width of 0 above.
    hex("NoPaddingAtMinusOne", 10, -1);
    hex("Zero", 0, 0);
    // The width is a minimum and cuts nothing off: the expected text is the whole "12345". The
    // same holds for -1 below, which has sixteen F digits for a width of 2.
    hex("LongerThanDigits", 0x12345, 2);
    hex("SixDigits", 255, 6);
    hex("MinusOne", -1, 2);
    hex("MostNegative", std::numeric_limits<std::int64_t>::min(), 0);
    hex("MostPositive", std::numeric_limits<std::int64_t>::max(), 40);
}

// ---- the checked, gauge and track-bar arithmetic ----

void arithmeticSeeds(Seeds& s) {
    using Op = fuzz::ArithmeticOp;
    constexpr std::int32_t kI32Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kI32Min = std::numeric_limits<std::int32_t>::min();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // The operation byte comes first and the operands follow in the order they were appended. The
    // order of the calls in each helper below is thus part of the input form: swapping two
    // operands still makes a seed, but one of another case.
    const auto add = [&](const std::string& name, Op op, const Seed& operands) {
        s.add("arithmetic", name,
              Seed().byte(static_cast<std::uint8_t>(op)).rest(operands.bytes()));
    };
    // wideInt's forms: 1 raw 64 bits.
    const auto wide = [](Seed& seed, std::int64_t v) {
        // Appends to the caller's seed instead of returning a new one, so two operands can be put
        // one after the other before the byte that ends the seed.
        seed.byte(1).u64(static_cast<std::uint64_t>(v));
    };

    add("checked-AddOverflows", Op::CheckedInt32, Seed().int32(kI32Max).int32(1).byte(0));
    // Min + 1 less 1 is exactly the least int32 and still fits. In the next seed 0 less the least
    // int32 is 2147483648, one more than the greatest.
    add("checked-SubReachesMin", Op::CheckedInt32, Seed().int32(kI32Min + 1).int32(1).byte(1));
    add("checked-SubMinOverflows", Op::CheckedInt32, Seed().int32(0).int32(kI32Min).byte(1));
    // The two products differ only in sign: -65536 x 32768 = -2^31 is the least int32, while 65536
    // x 32768 = 2^31 is one past the greatest.
    add("checked-MulReachesMin", Op::CheckedInt32, Seed().int32(-65536).int32(32768).byte(2));
    add("checked-MulOverflows", Op::CheckedInt32, Seed().int32(65536).int32(32768).byte(2));
    {
        Seed seed;
        wide(seed, std::numeric_limits<std::int64_t>::min());
        wide(seed, -1);
        // The least int64 times -1 is 2^63, one past the greatest int64.
        add("checked-Mul64Overflows", Op::CheckedInt64, seed.byte(2));
    }
    // The bounds are widened to 64 bits before 1 is added or taken away, since the same sum in
    // int32 would overflow here. The first two values lie just outside int32, and the last two
    // inside it. The value is also the name, so the values must differ.
    for (const std::int64_t v : {std::int64_t{kI32Max} + 1, std::int64_t{kI32Min} - 1,
                                 std::int64_t{-1}, std::int64_t{255}}) {
        Seed seed;
        wide(seed, v);
        add("narrow-" + std::to_string(v), Op::Narrow, seed);
    }

    // roundToInt64 and truncToInt64 of a Double (form 0) or a Double plus k/256 - 1/2 (form 1).
    const auto toInt = [&](const std::string& name, double v, int form, int fraction = 128) {
        // The default fraction of 128 adds nothing, as 128/256 - 1/2 = 0. The byte is written for
        // form 0 as well, so the seeds made here share one layout.
        add("toint-" + name, Op::RoundAndTrunc,
            Seed()
                .byte(static_cast<std::uint8_t>(form))
                .number(v)
                .byte(static_cast<std::uint8_t>(fraction)));
    };
    toInt("HalfToEvenDown", 2.5, 0);
    toInt("HalfToEvenUp", 3.5, 0);
    toInt("NegativeFraction", -2.9, 0);
    toInt("LargestBelow2Pow31", 2147483647, 1, 128 + 230); // + 230/256 - 1/2: near .9
    // The range of int64 is lopsided: -2^63 is its least value and fits, whereas 2^63 in the next
    // seed is one past its greatest. Both are exact as Doubles.
    toInt("MostNegative", -0x1p63, 0);
    toInt("Beyond64Bits", 0x1p63, 0);
    toInt("NaN", kNaN, 0);
    toInt("Infinity", kDInf, 0);
    toInt("BelowMostNegative", -0x1p63, 1, 0); // - 1/2
    add("toint-RawExtended", Op::RoundAndTrunc,
        Seed().byte(2).u64(0xC000000000000000u).u16(0x403D));

    const auto divide = [&](const std::string& name, double a, double b) {
        add("divide-" + name, Op::Divide, Seed().number(a).number(b));
    };
    divide("Quarter", 1, 4);
    divide("ByZero", 1, 0);
    divide("ZeroByZero", 0, 0);
    divide("NaN", kNaN, 1);
    divide("InfByInf", kDInf, kDInf);
    // The quotient would be 1e600, far above the largest Double, and in the next seed 1e-600, far
    // below the smallest subnormal, though the operands themselves are ordinary.
    divide("Overflows", 1e300, 1e-300);
    divide("Underflows", 1e-300, 1e300);

    const auto pos = [&](const std::string& name, double x, double lo, double hi, std::int32_t w) {
        add("pos-" + name, Op::GaugePos, Seed().number(x).number(lo).number(hi).int32(w));
    };
    pos("LoIsColumnOne", 0, 0, 100, 99);
    pos("HiCapped", 100, 0, 100, 99);
    pos("FarAbove", 1e300, 0, 100, 99);
    pos("HalfDownToEven", 1, 0, 2, 7);
    pos("HalfUpToEven", 1, 0, 2, 9);
    pos("NoLowerBound", 0, 10, 20, 99);
    pos("EmptyRange", 55, 5, 5, 99);
    pos("ReversedRange", 70, 20, 10, 99);
    pos("FarBelowClamped", -1, 0, 1e-300, 99);
    // Both bounds are finite, but their distance of 3e308 is not a finite Double.
    pos("OverflowingSpan", 0, -1.5e308, 1.5e308, 99);
    pos("ZeroTrackLength", 1.5e308, -1.5e308, 1.5e308, 0);
    // Only the span is too large here: 1e308 + 1e308 = 2e308 overflows a Double, while the
    // distance from lo to x, 1e308 - 8.4e307 = 1.6e307, does not.
    pos("SpanOverflowsNumeratorFits", -8.4e307, -1e308, 1e308, 10);

    const auto fraction = [&](const std::string& name, double vc, double lo, double hi,
                              double centre, bool around) {
        add("fraction-" + name, Op::GaugeFraction,
            Seed().number(vc).number(lo).number(hi).number(centre).flag(around));
    };
    fraction("ReversedRange", 10, 60, 10, 0, false);
    fraction("OverflowingSpan", 1.5e308, -1.5e308, 1.5e308, 0, false);
    fraction("AroundAbove", 75, 0, 100, 50, true);
    fraction("AroundBelow", 25, 0, 100, 50, true);

    const auto channel = [&](const std::string& name, int c1, int c2, std::int32_t f) {
        add("blend-" + name, Op::BlendChannel,
            Seed()
                .byte(static_cast<std::uint8_t>(c1))
                .byte(static_cast<std::uint8_t>(c2))
                .int32(f));
    };
    channel("RisingAtOne", 0, 255, 1);
    channel("RisingAt257", 0, 255, 257);
    channel("FallingAt257", 255, 0, 257);
    channel("MiddleTruncates", 40, 200, 129);
    channel("FallingTruncatesTowardZero", 200, 40, 129);
    channel("ProductOverflows", 0, 255, kI32Max);
    channel("LeavesTheByte", 0, 255, 300);

    // A strip 100 x 7, colours rgb(10, 200, 0) and rgb(250, 40, 100).
    const auto bar = [&](const std::string& name, double gaugeMin, double gaugeMax, double minValue,
                         double maxValue, double value, double centre) {
        // The colours hold red in the low byte: in 0x0000C80A, 0A is the red 10 and C8 the green
        // 200, and in 0x006428FA the bytes from the low end are 250, 40 and 100.
        add("bar-" + name, Op::GaugeBar,
            Seed()
                .int32(0)
                .int32(0)
                .int32(100)
                .int32(7)
                .number(gaugeMin)
                .number(gaugeMax)
                .number(minValue)
                .number(maxValue)
                .number(value)
                .number(centre)
                .u32(0x0000C80A)
                .u32(0x006428FA));
    };
    bar("AtLo", 0, 0, 0, 100, 0, 0);
    bar("AtHi", 0, 0, 0, 100, 100, 0);
    bar("NarrowerRangeBelow", 20, 60, 0, 100, 10, 0);
    bar("NarrowerRangeAbove", 20, 60, 0, 100, 80, 0);
    bar("GaugeMinZeroStands", 0, 50, 0, 100, 25, 0);
    bar("EmptyRange", 0, 0, 5, 5, 5, 0);
    bar("ReversedRange", 60, 20, 0, 100, 100, 0);
    bar("CentreAtHi", 0, 0, 0, 100, 50, 100);
    bar("AroundAtCentre", 0, 0, 0, 100, 50, 50);
    bar("AroundBelow", 0, 0, 0, 100, 25, 50);
    bar("AroundBeyondHi", 20, 60, 0, 100, 90, 40);
    // Written out because the helper above fixes the strip's corners. From the least int32 to the
    // greatest is 2^32 - 1, which no int32 holds.
    add("bar-WidthOverflows", Op::GaugeBar,
        Seed()
            .int32(kI32Min)
            .int32(0)
            .int32(kI32Max)
            .int32(7)
            .number(0)
            .number(0)
            .number(0)
            .number(100)
            .number(5)
            .number(0)
            .u32(0)
            .u32(0));

    const auto snap = [&](const std::string& name, double value, double step) {
        add("snap-" + name, Op::Snap, Seed().number(value).number(step));
    };
    // Both values lie halfway between multiples of the step: 1.25 / 0.5 = 2.5 and 1.75 / 0.5 =
    // 3.5. To even means 2 steps, or 1.0, for the first and 4 steps, or 2.0, for the second, so
    // the pair tells it from rounding always up or always down.
    snap("QuarterDownToEven", 1.25, 0.5);
    snap("QuarterUpToEven", 1.75, 0.5);
    snap("NegativeHalfToEvenDown", -2.5, 1);
    snap("Nearest", 7.4, 3);
    // The value is about -1.8 steps, so the nearest multiple is -2 x 1e308, which lies beyond the
    // Double range although the value and the step do not.
    snap("MultipleBelowDouble", -kDMax, 1e308);
    snap("MultipleAboveDouble", kDMax, 1e308);
    // The number of steps is 1e40, far more than a 64-bit integer can count.
    snap("CountBeyond64Bits", 1e30, 1e-10);
    snap("InfiniteStep", 5, kDInf);
    snap("ZeroStep", 5, 0);

    const auto gaugeDrag = [&](const std::string& name, std::int32_t x, std::int32_t width,
                               double lo, double hi, double step) {
        add("drag-" + name, Op::GaugeDrag,
            Seed().int32(x).int32(width).number(lo).number(hi).number(step));
    };
    gaugeDrag("LeftEdgeIsLo", 0, 100, 10, 108, 0);
    // The range is 108 - 10 = 98, the same as width - 2, so one pixel is one unit and the expected
    // values can be read off directly.
    gaugeDrag("WidthMinusTwoIsHi", 98, 100, 10, 108, 0);
    gaugeDrag("PastLeft", -10, 100, 10, 108, 0);
    gaugeDrag("Step3FarRight", 98, 100, 1, 8, 3);
    // The width less two gives 14 pixels for a range of 7, so pixel 5 lies at 2.5, a tie for a
    // step of 1.
    gaugeDrag("Step1HalfDownToEven", 5, 16, 0, 7, 1);
    gaugeDrag("NegativeStep", 5, 16, 0, 7, -1);
    gaugeDrag("EmptyRange", 5, 100, 4, 4, 0);
    gaugeDrag("WidthTwo", 0, 2, 0, 10, 0);
    // The result fits a Double, but a product formed first would not: 60 x 1e308 is beyond the
    // range.
    gaugeDrag("HugeRange", 60, 69, 0, 1e308, 0);
    gaugeDrag("UnboundedMiddle", 49, 100, -kDMax, kDMax, 0);
    gaugeDrag("UnboundedPastRight", 99, 100, -kDMax, kDMax, 0);
    gaugeDrag("InfiniteHiAtLeftEdge", 0, 100, 0, kDInf, 0);
    gaugeDrag("SnappedBeyondDouble", 0, 100, -kDMax, kDMax, 1e308);

    const auto ratio = [&](const std::string& name, double minValue, double maxValue,
                           double value) {
        add("ratio-" + name, Op::TrackBarRatio,
            Seed().number(minValue).number(maxValue).number(value));
    };
    ratio("Inside", 0, 10, 3);
    // On a scale of 1000, 10 of 4000 is 2.5, so rounding to even must give 2.
    ratio("HalfDownToEven", 0, 4000, 10);
    ratio("MinEqualsMax", 5, 5, 5);
    ratio("AboveMax", 0, 10, 20);
    ratio("Reversed", 10, 0, 0);
    ratio("FarBelow", 0, 1, -1e300);
    ratio("ExtendedPrecision", 0, 3, 0.0015);
    ratio("SpanOverflowsAtMax", -kDMax, 1e308, 1e308);
    ratio("SpanOverflowsMiddle", -1e308, 1e308, 0);

    add("position-Vertical", Op::TrackBarPosition, Seed().int32(300).flag(true));
    add("position-VerticalOverflows", Op::TrackBarPosition, Seed().int32(kI32Min).flag(true));
    add("position-WidthBelow50", Op::TrackBarPosition, Seed().int32(49).flag(false));

    const auto slide = [&](const std::string& name, std::int32_t press, std::int32_t middle) {
        add("slide-" + name, Op::PopupSlide, Seed().int32(press).int32(middle));
    };
    slide("ThumbMiddleUnderPress", 500, 75);
    slide("NegativePress", -100, 12);
    slide("Overflows", kI32Min, 12);

    const auto pixel = [&](const std::string& name, std::int32_t position, std::int32_t atZero,
                           std::int32_t atMax) {
        add("pixel-" + name, Op::ThumbPixel, Seed().int32(position).int32(atZero).int32(atMax));
    };
    pixel("AtZero", 0, 12, 137);
    pixel("AtMax", 1000, 12, 137);
    // The travel is 137 - 12 = 125 pixels, so position 4 of 1000 lies at 4 x 125 / 1000 = 0.5 past
    // the start, an exact tie. Position 3 in the next seed lies at 0.375, below it.
    pixel("HalfGoesUp", 4, 12, 137);
    pixel("BelowHalfGoesDown", 3, 12, 137);
    pixel("NoTravel", 700, 40, 40);
    pixel("ReversedTravel", 4, 137, 12);
    // The travel itself, 2^32 - 1 pixels, is too large for an int32, even though both ends fit.
    pixel("WidestTravel", 1000, kI32Min, kI32Max);
    pixel("BeyondPixels", 3000, 0, kI32Max);
    pixel("ProductOverflows", kI32Max, kI32Min, kI32Max);
    // Found by fuzzing: the doubled product plus 1000 is INT64_MIN + 1000, whose negation
    // overflows.
    pixel("found-NearInt64Min", kI32Min, kI32Min, 0);

    const auto corner = [&](const std::string& name, std::int32_t originY, bool vertical) {
        add("corner-" + name, Op::PopupCorner,
            Seed().int32(2).int32(20).int32(15).int32(10).int32(300).int32(originY).flag(vertical));
    };
    corner("Horizontal", 400, false);
    corner("Vertical", 400, true);
    corner("Overflows", kI32Max, false);

    const auto valueAt = [&](const std::string& name, std::int32_t at, std::int32_t atZero,
                             std::int32_t atMax, bool vertical, double minValue, double maxValue,
                             double step) {
        add("valueat-" + name, Op::ValueAtThumbPixel,
            Seed()
                .int32(at)
                .int32(atZero)
                .int32(atMax)
                .flag(vertical)
                .number(minValue)
                .number(maxValue)
                .number(step));
    };
    valueAt("StartIsMin", 115, 115, 240, false, 0, 10, 0);
    valueAt("EndIsMax", 240, 115, 240, false, 0, 10, 0);
    valueAt("VerticalInside", 165, 115, 240, true, 0, 10, 0);
    valueAt("FarAbove", -5000, 115, 240, true, 0, 10, 0);
    // Ten of 100 pixels over a range of 12.5 is 1.25, which is 2.5 steps of 0.5 and so a tie; the
    // even count of 2 gives 1.0.
    valueAt("QuarterDownToEven", 125, 115, 215, false, 0, 12.5, 0.5);
    // The end stands for 8, but 8 / 5 = 1.6 rounds to two steps, or 10, which is past the maximum.
    valueAt("SnapsPastMax", 240, 115, 240, false, 1, 8, 5);
    valueAt("MinEqualsMaxSnapped", 130, 115, 240, true, 3, 3, 2);
    valueAt("NoTravel", 300, 115, 115, false, 2, 9, 0);
    valueAt("ReversedTravel", 165, 240, 115, false, 0, 10, 0);
    valueAt("ExtendedPrecision", 119, 115, 165, false, 0.1, 0.7, 0);
    valueAt("WidestRangeMiddle", 165, 115, 215, false, -kDMax, kDMax, 0);
    valueAt("Overflows", kI32Min, 115, 240, false, 0, 10, 0);
    valueAt("InfiniteMax", 115, 115, 240, false, 0, kDInf, 1);
    valueAt("LongestPopupInverse", 200, 12, 287, true, 0.1, 0.7, 0);
}

// ---- the value model ----

// A script of the value model's operations.
class Script {
public:
    using Op = fuzz::ValueModelOp;

    // The unit tests' settings: MaxValue before MinValue, so that a minimum above the default
    // maximum of 100 still ends above the maximum.
    struct Settings {
        // settings() writes only the fields that differ from these defaults, so the defaults must
        // be the values the model starts with. If one were changed here alone, the seeds that
        // leave it out would run with the model's value instead.
        bool hex = false;
        int precision = 2;
        const char* unit = "";
        bool comma = false;
        double min = 0;
        double max = 100;
    };
    // Appends one operation for each field that differs from its default, in a fixed order
    // whatever fields the caller names. A field equal to its default writes nothing, so a second
    // call can't put a setting back: after a precision of 9, asking for 2 leaves 9.
    Script& settings(const Settings& s) {
        if (s.comma)
            op(Op::SetSeparator).seed_.flag(true);
        if (s.hex)
            op(Op::SetHexaDecimal).seed_.flag(true);
        if (s.precision != 2)
            op(Op::SetPrecision).seed_.int32(s.precision);
        if (*s.unit != '\0')
            op(Op::SetValueUnit).seed_.text(s.unit);
        if (s.max != 100)
            op(Op::SetMaxValue).seed_.number(s.max);
        if (s.min != 0)
            op(Op::SetMinValue).seed_.number(s.min);
        return *this;
    }
    // A negative caret means the end of the text. The length is counted in bytes, so a character
    // of two bytes in UTF-8 counts as two.
    Script& type(const std::string& text, int caret = -1) {
        op(Op::Type).seed_.text(text).byte(
            static_cast<std::uint8_t>(caret < 0 ? text.size() : static_cast<std::size_t>(caret)));
        return *this;
    }
    Script& write(const std::string& text) {
        op(Op::WriteText).seed_.text(text);
        return *this;
    }
    // Serves the operations that take one Double. Nothing in the seed marks an operand's type, so
    // the caller must pass an operation that reads a number; with another, the bytes would be
    // taken for something else and the rest of the script would shift.
    Script& number(Op o, double v) {
        op(o).seed_.number(v);
        return *this;
    }
    Script& flag(Op o, bool on) {
        op(o).seed_.flag(on);
        return *this;
    }
    Script& position(std::int32_t p) {
        op(Op::SetPosition).seed_.int32(p);
        return *this;
    }
    // Writes the unit even when it is empty, which settings() leaves out. Seeds that drop a unit
    // they set earlier depend on this.
    Script& unit(const std::string& u) {
        op(Op::SetValueUnit).seed_.text(u);
        return *this;
    }
    // Writes the operation byte alone. An operation with an operand must have it appended at once,
    // as the other methods do; used by itself this suits only those without one, such as ReadValue
    // and ExitClamp.
    Script& op(Op o) {
        seed_.byte(static_cast<std::uint8_t>(o));
        return *this;
    }
    const Seed& seed() const { return seed_; }

private:
    Seed seed_;
};

void valueModelSeeds(Seeds& s) {
    using Op = Script::Op;
    using Settings = Script::Settings;
    // The script is the whole input here, without the leading mode or operation byte of the other
    // two areas.
    const auto add = [&](const std::string& name, const Script& script) {
        s.add("value_model", name, script.seed());
    };
    // The value is read again after it is set, so the seed covers both the text made from it and
    // what that text reads as. The bounds in the rows are widened where the value would otherwise
    // lie outside the default 0 to 100.
    const auto formatted = [&](const std::string& name, const Settings& settings, double v) {
        add("format-" + name,
            Script().settings(settings).number(Op::SetValue, v).op(Op::ReadValue));
    };
    formatted("FixedNoDecimals", {.precision = 0}, 2.5);
    formatted("FixedSixDecimals", {.precision = 6}, 1.0 / 3);
    formatted("UnitSuffix", {.unit = "mm"}, 3.5);
    formatted("NonAsciiUnit", {.unit = "\xC2\xB5m"}, 3.5);
    formatted("CommaSeparator", {.comma = true}, 3.5);
    formatted("GeneralExponent", {.precision = -1, .max = 1e5}, 12345);
    formatted("GeneralNegativeExponent", {.precision = -1}, 0.00001234);
    formatted("HexTwoDigits", {.hex = true, .max = 1000}, 255);
    formatted("HexNegative", {.hex = true, .min = -10}, -2);
    formatted("HexSixDigits", {.hex = true, .precision = 6, .max = 1000}, 255);
    formatted("HexWithUnit", {.hex = true, .unit = "mm", .max = 1000}, 255);
    formatted("NaN", {}, std::numeric_limits<double>::quiet_NaN());
    formatted("InfinityWithUnit", {.unit = "mm", .max = kDInf}, kDInf);
    formatted("HexBeyond64Bits", {.hex = true, .max = 1e30}, 1e30);
    formatted("FixedBeyond15Digits", {.max = 1e21}, 1e20);
    // Two decimals can't show 0.005, so the text can't read back as the minimum itself.
    formatted("InexactBound", {.precision = 2, .min = 0.005}, 0.005);
    // One past the greatest int32. As with three billion in the next seed, its eight hexadecimal
    // digits have the top bit set, so read as an int32 they would be negative: 3e9 would become
    // -1294967296.
    formatted("HexTwoToThe31", {.hex = true, .max = 1e19}, 0x1p31);
    formatted("HexThreeBillion", {.hex = true, .max = 1e19}, 3e9);
    formatted("HexTwoToThe62", {.hex = true, .max = 1e19}, 0x1p62);
    formatted("Infinity", {.min = -kDInf, .max = kDInf}, kDInf);
    formatted("NegativeInfinity", {.min = -kDInf, .max = kDInf}, -kDInf);

    const auto read = [&](const std::string& name, const Settings& settings,
                          const std::string& text) {
        add("read-" + name, Script().settings(settings).type(text).op(Op::ReadValue));
    };
    read("Empty", {.precision = 0, .min = 1, .max = 8}, "");
    read("Letters", {}, "abc");
    read("MinusBelowRange", {.precision = 0, .min = 1, .max = 8}, "-");
    read("Blanks", {}, " 2 5");
    read("Plus", {}, "+7");
    read("LeadingSeparator", {}, ".5");
    read("TrailingSeparator", {}, "5.");
    read("SeparatorAlone", {}, ".");
    read("TwoSeparators", {}, "1.2.3");
    read("MinusAfterDigit", {}, "1-2");
    read("OtherSeparator", {.comma = true}, "3.5");
    read("Comma", {.comma = true}, "3,5");
    read("GeneralExponentText", {.precision = -1}, "1.235E0004");
    read("ExponentDigits", {}, "1e999");
    read("Overflow", {}, "1" + std::string(400, '0'));
    read("NaNText", {.min = 1}, "NaN");
    read("InfinityText", {.min = 1}, "-INF");
    read("AboveMaximum", {}, "150");
    read("UnitWithoutBlank", {.unit = "mm"}, "3.50mm");
    read("UnitFirst", {.unit = "mm"}, "mm 3");
    read("HexLower", {.hex = true, .max = 1000}, "ff");
    read("HexUnitNotCut", {.hex = true, .max = 1000}, "FF mm");
    read("HexAllBits", {.hex = true, .min = -10}, "FFFFFFFF");
    // The maximum is above both possible readings, so the bound does not hide which is taken: the
    // first eight digits give 536870911, all nine give 8589934591.
    read("HexNinthDigit", {.hex = true, .max = 1e10}, "1FFFFFFFF");
    read("HexNegative64", {.hex = true, .min = -10}, "FFFFFFFFFFFFFFFE");
    read("HexAboveMaximum", {.hex = true, .max = 1000}, "FFF");
    read("EqualBounds", {.min = 5, .max = 5}, "7.00");
    // With the minimum above the maximum no number lies within both bounds. 7 is outside both,
    // while 10 here and 12 further down break only the maximum.
    read("ReversedBelowMinimum", {.min = 10, .max = 5}, "7");
    read("ReversedAtMinimum", {.min = 10, .max = 5}, "10");
    read("InexactBoundEmptied", {.precision = 2, .min = 0.005}, "");
    read("MinusInRange", {.min = -10, .max = 10}, "-");
    read("MinusSeparatorInRange", {.min = -10, .max = 10}, "-.");
    read("MinusWithUnit", {.unit = "mm", .min = -10}, "- mm");
    // Exactly sixteen digits, zeros included. As a 64-bit run they are 4294967295, within the
    // maximum, while hexPrefixToInt32 would make them -1.
    read("HexSixteenDigits", {.hex = true, .max = 1e10}, "00000000FFFFFFFF");
    read("ReversedAboveMinimum", {.min = 10, .max = 5}, "12");
    // Read several times because a read may rewrite the text, so that the next read starts from
    // another one. A single read would not show whether the results settle.
    add("read-ReversedPolled", Script()
                                   .settings({.min = 10, .max = 5})
                                   .type("7")
                                   .op(Op::ReadPosition)
                                   .op(Op::ReadPosition)
                                   .op(Op::ReadPosition)
                                   .op(Op::ReadPosition));
    add("exit-LoneMinus", Script().settings({.min = -10, .max = 10}).type("-").op(Op::ExitClamp));
    add("exit-SecondSeparator",
        Script().settings({.min = -50, .max = 50}).type("12..5").op(Op::ExitClamp));

    // The text was typed as a decimal and stays when the mode changes. Its hexadecimal reading
    // stops at the separator: "12" is 18.
    add("hex-SwitchedOnLeavesText",
        Script().type("12.50").flag(Op::SetHexaDecimal, true).op(Op::ReadValue));
    add("unit-Dropped", Script().settings({.unit = "mm"}).number(Op::SetValue, 3).unit(""));
    // This unit ends in a digit, so a part of it left behind in the text could be read as part of
    // the number.
    add("unit-HoldingDigitDropped",
        Script().settings({.precision = 0, .unit = "m2"}).number(Op::SetValue, 3).unit(""));
    add("unit-Reformatted", Script().settings({.unit = "mm"}).type("3.456 mm", 3));
    add("unit-TrailingSeparatorLeft", Script().settings({.unit = "mm"}).type("3. mm", 2));
    add("unit-OutOfRangeCorrected", Script().settings({.unit = "mm"}).type("500 mm", 3));
    add("unit-ReversedBoundsNesting",
        Script().settings({.unit = "mm", .min = 10, .max = 5}).type("7 mm"));
    add("unit-GeneralLargeValue",
        Script().settings({.precision = -1, .unit = "mm", .max = 1e6}).number(Op::SetValue, 99999));
    // Two calls, because one Settings holds a single precision. Both 9 and -5 differ from the
    // default, so both are written.
    add("precision-Clamped", Script().settings({.precision = 9}).settings({.precision = -5}));
    add("max-BelowText", Script().type("50").number(Op::SetMaxValue, 8));
    add("value-AboveMaximumNotifies", Script().number(Op::SetValue, 100).number(Op::SetValue, 200));
    add("value-WhileLoading",
        Script().flag(Op::SetLoading, true).number(Op::SetValue, 5).flag(Op::SetLoading, false));
    add("value-PopupVisible",
        Script().flag(Op::SetPopupVisible, true).number(Op::SetValue, 5).op(Op::ExitClamp));
    // The bounds of 1e30 either way keep the texts in range, leaving only the conversion to an
    // integer to test. Cutting off the fraction brings 2147483647.9 and -2147483648.9 just inside
    // int32, whereas 2147483648 is the first whole number beyond it and 1e20 is beyond 64 bits as
    // well.
    for (const auto& [name, text] : std::map<std::string, std::string>{
             {"Positive", "2.9"},
             {"Negative", "-2.9"},
             {"LargestBelow2Pow31", "2147483647.9"},
             {"MostNegative", "-2147483648.9"},
             {"Beyond32Bits", "2147483648"},
             {"Beyond64Bits", "1" + std::string(20, '0')},
         })
        add("position-" + name,
            Script().settings({.min = -1e30, .max = 1e30}).type(text).op(Op::ReadPosition));
    // The least int32 is written as a difference because 2147483648 does not fit an int, and the
    // minus would be applied only afterwards.
    add("position-Written",
        Script().settings({.min = -1e10, .max = 1e10}).position(-2147483647 - 1));
    add("position-HugeRange", Script()
                                  .settings({.min = -kDMax, .max = kDMax})
                                  .number(Op::SetValue, 1e20)
                                  .op(Op::ReadPosition));
    add("step-UpAndDown", Script()
                              .number(Op::SetIncrement, 0.5)
                              .flag(Op::Step, true)
                              .flag(Op::Step, false)
                              .flag(Op::Step, false));
    add("step-NegativeIncrement",
        Script().number(Op::SetIncrement, -1).number(Op::SetValue, 99.5).flag(Op::Step, true));
    add("exit-EqualBounds",
        Script().settings({.min = 5, .max = 5}).write("7.00").op(Op::ExitClamp));
    add("exit-Reversed", Script().settings({.min = 10, .max = 5}).type("12").op(Op::ExitClamp));
    // Found by fuzzing: MinValue's general text reads above MaxValue, so the second read
    // rewrites what the first wrote.
    add("found-BoundTextReadsBeyondOtherBound",
        Script().settings({.precision = -1, .min = -2.084e139, .max = -13.75}).type("x"));
    // Found by fuzzing: both bounds' texts read 0, below MinValue; the first read gives MaxValue,
    // the next MinValue.
    add("found-BoundsWithinOneRoundingUnit",
        Script().settings({.precision = 0, .min = 0.25, .max = 0.4}).type("3"));
    add("found-BoundsWithinOneRoundingUnitHex",
        Script().settings({.hex = true, .min = 1e-304, .max = 0.125}).type("3-G"));
    add("gauge-Limits", Script()
                            .number(Op::SetGaugeMaxValue, 50)
                            .number(Op::SetGaugeMinValue, 20)
                            .number(Op::SetValue, 30));
}

// Reads in binary, so that the comparison is byte for byte on platforms that translate line ends.
// A file that can't be opened gives an empty string rather than an error, which is why main asks
// first whether it exists.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

// Makes the seeds in memory, then passes twice over the corpora: from the seeds to the files, to
// write or compare them, and from the files back to the seeds, to find those no longer made.
// Returns 0 when done or current, 1 when the check finds a difference and 2 for wrong arguments.
int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "write") != 0 && std::strcmp(argv[1], "check") != 0)) {
        std::fprintf(stderr, "usage: %s write|check CORPORA\n", argv[0]);
        return 2;
    }
    const bool write = std::strcmp(argv[1], "write") == 0;
    const fs::path root = argv[2];
    Seeds seeds;
    numberTextSeeds(seeds);
    arithmeticSeeds(seeds);
    valueModelSeeds(seeds);

    // Counted in check mode only, so the failure exit below is not reached when writing.
    int problems = 0;
    for (const auto& [relative, bytes] : seeds.files()) {
        const fs::path file = root / relative;
        if (write) {
            // Makes the root too if need be, which the directory walk below needs in order to open
            // it.
            fs::create_directories(file.parent_path());
            // Replaces what the file held. The stream is a temporary, so the file is closed at the
            // end of this statement, before the next seed is written.
            std::ofstream(file, std::ios::binary) << bytes;
        } else if (!fs::exists(file) || readFile(file) != bytes) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(),
                         fs::exists(file) ? "differs from its seed" : "missing");
            ++problems;
        }
    }
    // Seeds no longer made: removed on write, reported on check.
    for (const auto& area : fs::directory_iterator(root)) {
        // Only files directly inside an area are looked at; a file lying loose in the root is
        // passed over.
        if (!area.is_directory())
            continue;
        for (const auto& entry : fs::directory_iterator(area.path())) {
            const std::string name = entry.path().filename().string();
            // Built with "/" as Seeds::add builds its keys, and not taken from the path, whose
            // separator depends on the platform.
            const std::string relative = area.path().filename().string() + "/" + name;
            // The prefix is what protects the rest of the corpus: inputs without "seed-" at the
            // start of their names are neither removed nor reported. A file that has it must match
            // a current seed, so an input added by hand should not be named that way.
            if (name.rfind("seed-", 0) != 0 || seeds.files().count(relative) != 0)
                continue;
            if (write) {
                fs::remove(entry.path());
            } else {
                std::fprintf(stderr, "%s: no longer a seed\n", entry.path().c_str());
                ++problems;
            }
        }
    }
    if (problems != 0) {
        std::fprintf(stderr, "%d seed files out of date: run `fuzz_seeds write %s`\n", problems,
                     root.c_str());
        return 1;
    }
    // The count is of distinct paths, so two seeds added under one name count once.
    std::printf("%zu seeds %s\n", seeds.files().size(), write ? "written" : "current");
    return 0;
}
