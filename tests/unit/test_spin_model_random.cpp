// Random texts and settings fed into the value model, checking what must hold whatever the input:
// a Value read never raises and lies in the range when the range is in order (is MaxValue when it
// is reversed), a second read rewrites nothing (bounds not NaN), a Position read raises nothing but
// its two errors, no write of the text nests without end, and a text that Change reformats already
// reads as it shows (so Change's nesting guard changes no result); and random values written with
// random settings, each of which must read back as its text shows it and be a number to the
// validator.

#include "SpinFake.h"

#include "platform/core/Errors.h"
#include "platform/core/NumberInput.h"
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <random>
#include <string>

namespace {

class Random {
public:
    explicit Random(unsigned seed)
        : gen_(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen_); }

    std::string text() {
        static const std::array<std::string, 14> kFixed = {
            "NaN",       "1e999",      "INF",
            "-INF",      "-",          ".",
            ",",         "1.2.3",      "1" + std::string(400, '0'),
            "FFFFFFFFF", "2147483648", "-0",
            "3. mm",     "mm 3"};
        if (below(4) == 0)
            return kFixed[static_cast<std::size_t>(below(static_cast<int>(kFixed.size())))];
        static const std::string kPalette = "0123456789012345.,.,--+ eEaAfFGx\t";
        const int length = below(20) == 0 ? 300 + below(3000) : below(12);
        std::string s;
        for (int i = 0; i < length; ++i) {
            switch (below(8)) {
            case 0: // any byte, non-ASCII and control bytes included
                s.push_back(static_cast<char>(below(256)));
                break;
            case 1:
                s += "\xC2\xB5m";
                break;
            default:
                s.push_back(kPalette[static_cast<std::size_t>(below(int(kPalette.size())))]);
            }
        }
        return s;
    }

    double number() {
        static const std::array<double, 14> kFixed = {0,
                                                      1,
                                                      8,
                                                      -1,
                                                      1e300,
                                                      -1e300,
                                                      std::numeric_limits<double>::infinity(),
                                                      2147483648.,
                                                      -1e19,
                                                      5e-324,
                                                      0.5,
                                                      255,
                                                      1e16,
                                                      std::numeric_limits<double>::quiet_NaN()};
        if (below(2) == 0)
            return kFixed[static_cast<std::size_t>(below(static_cast<int>(kFixed.size())))];
        return std::uniform_real_distribution<double>(-1e4, 1e4)(gen_);
    }

private:
    std::mt19937 gen_;
};

TEST(SpinModelRandom, InvariantsHoldForAnyTextAndSettings) {
    static const std::array<const char*, 6> kUnits = {"",
                                                      "mm",
                                                      "\xC2\xB0"
                                                      "C",
                                                      "\xC2\xB5m",
                                                      " ",
                                                      "x y"};
    Random rnd(20261221);
    spintest::Spin spin;
    auto& model = spin.model;

    for (int step = 0; step < 4000; ++step) {
        const int op = rnd.below(13);
        SCOPED_TRACE(testing::Message()
                     << "step " << step << " op " << op << " text '" << spin.text() << "'");
        // A typed text or a write of Value under the present settings.
        bool written = false;
        ASSERT_NO_THROW({
            switch (op) {
            case 0:
            case 1:
            case 2:
                // Typed, the text stays as the user left it, with the unit put back.
                spin.control.type(rnd.text());
                if (!model.valueUnit().empty() && !platform::trim(spin.text()).empty()) {
                    ASSERT_NE(spin.text().find(model.valueUnit()), std::string::npos);
                }
                break;
            case 3:
                model.setMinValue(rnd.number());
                break;
            case 4:
                model.setMaxValue(rnd.number());
                break;
            case 5:
                model.setPrecision(rnd.below(12) - 3);
                break;
            case 6:
                model.setValueUnit(kUnits[static_cast<std::size_t>(rnd.below(int(kUnits.size())))]);
                written = true;
                break;
            case 7:
                model.setHexaDecimal(rnd.below(3) == 0);
                break;
            case 8:
                model.setValue(rnd.number());
                written = true;
                break;
            case 9:
                model.setPosition(rnd.below(2000) - 1000);
                written = true;
                break;
            case 10:
                platform::setDecimalSeparator(rnd.below(2) == 0 ? '.' : ',');
                break;
            case 11:
                spin.control.loading = rnd.below(2) == 0;
                break;
            default:
                model.exitClamp();
            }
        });
        ASSERT_FALSE(spin.control.runaway);

        double v = 0;
        ASSERT_NO_THROW(v = model.value());
        // Bounds in order or reversed (not NaN, which a program never means): a second read
        // rewrites nothing and gives the same value.
        if (!std::isnan(model.minValue()) && !std::isnan(model.maxValue())) {
            const std::string text = spin.text();
            double again = 0;
            ASSERT_NO_THROW(again = model.value());
            ASSERT_EQ(spin.text(), text);
            ASSERT_EQ(again, v);
        }
        if (model.minValue() > model.maxValue()) {
            ASSERT_EQ(v, model.maxValue());
        }
        if (model.minValue() <= model.maxValue()) {
            ASSERT_GE(v, model.minValue());
            ASSERT_LE(v, model.maxValue());
            // After a write of Value: where Change reformats (a unit, a number
            // ending in a digit), the text is already its value's, so a reformat the nesting guard
            // skipped would have written nothing.
            const std::string number = model.extractNumber(spin.text());
            if (written && !model.valueUnit().empty() && !number.empty() && number.back() >= '0' &&
                number.back() <= '9') {
                ASSERT_EQ(spin.text(), model.formatValue(v));
            }
        }
        try {
            model.position();
        } catch (const platform::ERangeError&) {
        } catch (const platform::EInvalidOp&) {
        } catch (...) {
            FAIL() << "Position raised another error";
        }
        ASSERT_FALSE(spin.control.runaway);
    }
    platform::setDecimalSeparator('.');
}

// A value of varied magnitude: the edges of the Double range, subnormals, ties of the formats,
// and plain numbers of every size.
double anyValue(std::mt19937& gen) {
    static const std::array<double, 16> kEdges = {0,
                                                  0.005,
                                                  2.5,
                                                  12345,
                                                  99999,
                                                  1e15,
                                                  1e16,
                                                  1e20,
                                                  2147483647.5,
                                                  -2,
                                                  -0x1p63,
                                                  5e-324,
                                                  std::numeric_limits<double>::min(),
                                                  std::numeric_limits<double>::max(),
                                                  std::numeric_limits<double>::lowest(),
                                                  -0.0};
    std::uniform_int_distribution<int> kind(0, 3);
    switch (kind(gen)) {
    case 0:
        return kEdges[std::uniform_int_distribution<std::size_t>(0, kEdges.size() - 1)(gen)];
    case 1: { // any magnitude, either sign
        const double exponent = std::uniform_real_distribution<double>(-320, 308)(gen);
        const double sign = std::bernoulli_distribution(0.5)(gen) ? -1 : 1;
        return sign * std::pow(10.0, exponent);
    }
    case 2: // any bit pattern that is a finite Double
        for (;;) {
            const double d =
                std::bit_cast<double>(std::uniform_int_distribution<std::uint64_t>()(gen));
            if (std::isfinite(d))
                return d;
        }
    default:
        return std::uniform_real_distribution<double>(-1e4, 1e4)(gen);
    }
}

TEST(SpinModelRandom, WrittenValuesReadBackAsTheirTextShows) {
    static const std::array<const char*, 9> kUnits = {"",  "mm", "m2", "E",  "5",
                                                      ".", ",",  "-",  "x y"};
    std::mt19937 gen(20261223);
    spintest::Spin spin;
    auto& model = spin.model;
    int checked = 0;

    for (int step = 0; step < 3000; ++step) {
        platform::setDecimalSeparator(std::bernoulli_distribution(0.5)(gen) ? '.' : ',');
        model.setHexaDecimal(std::bernoulli_distribution(0.2)(gen));
        model.setPrecision(std::uniform_int_distribution<int>(-1, 6)(gen));
        model.setValueUnit(
            kUnits[std::uniform_int_distribution<std::size_t>(0, kUnits.size() - 1)(gen)]);
        double lo = anyValue(gen);
        double hi = anyValue(gen);
        if (hi < lo)
            std::swap(lo, hi);
        model.setMaxValue(std::numeric_limits<double>::max());
        model.setMinValue(lo);
        model.setMaxValue(hi);
        // A value in the range: a bound, or a point between them.
        const double t = std::uniform_real_distribution<double>(0, 1)(gen);
        double v = t < 0.1 ? lo : t > 0.9 ? hi : lo + (hi / 2 - lo / 2) * 2 * t;
        v = std::clamp(v, lo, hi);
        // Beyond 64 bits a hexadecimal text saturates: no round trip.
        if (model.hexaDecimal() && std::trunc(v) >= 0x1p63)
            continue;
        SCOPED_TRACE(testing::Message()
                     << std::setprecision(17) << "step " << step << " value " << v << " in " << lo
                     << " .. " << hi << " precision " << model.precision() << " hex "
                     << model.hexaDecimal() << " unit '" << model.valueUnit() << "' separator "
                     << platform::decimalSeparator());

        model.setValue(v);
        ASSERT_FALSE(spin.control.runaway);
        const std::string written = spin.text();
        ASSERT_EQ(written, model.formatValue(v));
        ASSERT_EQ(model.validate(written), platform::InputState::Acceptable);
        const double first = model.value();
        const std::string afterFirst = spin.text();
        // The read lies in the range and its text shows it: FormatValue's rounding of v when
        // that lies in the range (the text is kept), else the bound the read wrote.
        ASSERT_GE(first, lo);
        ASSERT_LE(first, hi);
        ASSERT_EQ(model.formatValue(first), afterFirst);
        if (afterFirst != written) {
            ASSERT_TRUE(afterFirst == model.formatValue(lo) || afterFirst == model.formatValue(hi));
        }
        // A second read changes nothing.
        spin.control.resetCounts();
        ASSERT_EQ(model.value(), first);
        ASSERT_EQ(spin.control.writes, 0);
        ++checked;
    }
    EXPECT_GT(checked, 2000);
    platform::setDecimalSeparator('.');
}

} // namespace
