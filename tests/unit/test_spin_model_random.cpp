// Random texts and settings fed into the value model, checking what must hold whatever the input:
// a Value read never raises and lies in the range when the range is in order, a Position read
// raises nothing but its two errors, and no write of the text nests without end.

#include "SpinFake.h"

#include "platform/core/Errors.h"
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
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
        ASSERT_NO_THROW({
            switch (op) {
            case 0:
            case 1:
            case 2:
                spin.control.type(rnd.text());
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
                break;
            case 7:
                model.setHexaDecimal(rnd.below(3) == 0);
                break;
            case 8:
                model.setValue(rnd.number());
                break;
            case 9:
                model.setPosition(rnd.below(2000) - 1000);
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
        if (model.minValue() <= model.maxValue()) {
            ASSERT_GE(v, model.minValue());
            ASSERT_LE(v, model.maxValue());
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

} // namespace
