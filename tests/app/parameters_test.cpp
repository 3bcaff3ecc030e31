// The parameters' sliders: the range rules, the positions, the play
// animation turning at the limits and the batch tool's NAME=VALUE.
#include "app/parameters.h"

#include "app/param_panel_description.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kurvelon {
namespace {

TEST(ParamRange, RefusesRangesNoSliderCanShow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        ParamRange r;
        bool ok;
    } cases[] = {
        {ParamRange{}, true},
        {{5, -5, 5, 0.1}, true},
        {{0, 1, 1, 0.1}, false},       // no room
        {{0, 2, 1, 0.1}, false},       // limits reversed
        {{0, -5, 5, 0}, false},        // no step
        {{0, -5, 5, -0.1}, false},     // a negative step
        {{0, -5, 5, 1e-5}, false},     // a million positions
        {{0, -5, 5, 1e-4}, true},      // the most it allows
        {{6, -5, 5, 0.1}, false},      // the value outside
        {{nan, -5, 5, 0.1}, false},
        {{0, -5, nan, 0.1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!ParamRangeRefusal(c.r).has_value(), c.ok) << c.r.value << " " << c.r.min << " " << c.r.max << " "
                                                              << c.r.step;
}

TEST(ParamRange, PositionsStepFromMinimumToMaximum) {
    const ParamRange r{};  // -5..5 by 0.1
    EXPECT_EQ(SliderSteps(r), 100);
    EXPECT_EQ(ValueAtPosition(r, 0), -5);
    EXPECT_EQ(ValueAtPosition(r, 53), 0.3);  // the step's digits, not 0.30000000000000071
    EXPECT_EQ(ValueAtPosition(r, 100), 5);
    EXPECT_EQ(PositionOf(r), 60);            // value 1
    // A last step shorter than the others still ends on the maximum.
    const ParamRange odd{0, 0, 1, 0.3};
    EXPECT_EQ(SliderSteps(odd), 4);
    EXPECT_EQ(ValueAtPosition(odd, 3), 0.9);
    EXPECT_EQ(ValueAtPosition(odd, 4), 1);
}

TEST(ParamRange, PlayTurnsBackAtEachLimit) {
    ParamRange r{0.8, 0, 1, 0.1};
    int direction = 1;
    std::vector<double> seen;
    for (int i = 0; i < 5; ++i) {
        PlayStep(r, direction);
        seen.push_back(r.value);
    }
    EXPECT_EQ(seen, (std::vector<double>{0.9, 1, 0.9, 0.8, 0.7}));
    EXPECT_EQ(direction, -1);
    r.value = 0.1;
    PlayStep(r, direction);
    PlayStep(r, direction);
    EXPECT_EQ(r.value, 0.1);
    EXPECT_EQ(direction, 1);
}

TEST(ParamAssignment, ReadsNameEqualsNumberOnly) {
    std::string why;
    const auto c = ReadParamAssignment("c=-2.5e1", &why);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->index, 2);
    EXPECT_EQ(c->value, -25);
    struct Refusal {
        const char* text;
        const char* why;
    } refusals[] = {
        {"a", "\"a\" is not NAME=VALUE"},
        {"t=2", "\"t\" is not a parameter: the parameters are a, b, c, d"},
        {"A=2", "\"A\" is not a parameter: the parameters are a, b, c, d"},
        {"=2", "\"\" is not a parameter: the parameters are a, b, c, d"},
        {"a=", "\"\" is not a number"},
        {"a=2x", "\"2x\" is not a number"},
        {"b=inf", "\"inf\" is not a number"},
    };
    for (const Refusal& r : refusals) {
        EXPECT_FALSE(ReadParamAssignment(r.text, &why)) << r.text;
        EXPECT_EQ(why, r.why) << r.text;
    }
}

// Each parameter's group names its parameter in every control, for a
// screen reader; the number fields refuse what is not a number.
TEST(ParamPanelDescription, NamesEachControlForItsParameter) {
    for (int i = 0; i < kParamCount; ++i) {
        const DialogDescription<ParamField>& d = ParamPanelDescription(i);
        const std::string n = ParamName(i);
        EXPECT_EQ(d.caption, "Parameter " + n);
        EXPECT_EQ(d.LabelOf(ParamField::Slider), n + " =");
        EXPECT_EQ(d.Find(ParamField::Slider)->accessible_name, "Slider of " + n);
        EXPECT_EQ(d.Find(ParamField::Step)->accessible_name, "Step of " + n);
        EXPECT_EQ(d.Find(ParamField::Play)->accessible_name, "Play " + n);
        for (ParamField f : {ParamField::Value, ParamField::Minimum, ParamField::Maximum, ParamField::Step}) {
            EXPECT_FALSE(d.Refusal(f, "-2.5"));
            EXPECT_EQ(d.Refusal(f, "2x")->text, "\"2x\" is not a number");
            EXPECT_FALSE(d.Find(f)->help.empty());
        }
    }
}

}  // namespace
}  // namespace kurvelon
