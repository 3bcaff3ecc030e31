// The Wave definition dialog driven through its fields.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/messages.h"
#include "ui/wave_dialog.h"
#include "expr/cformat.h"
#include "testing/scriptedservices.h"
#include "testing/uitest.h"
#include "settings_hub.h"

namespace kurvelon {
namespace {

using W = WaveField;

using settings_test::DismissAndExpectClosed;
using settings_test::RecordingHub;

// Flattens a record into a tuple so that one EXPECT_EQ covers all five values. The doubles are
// compared exactly, without tolerance, so a value that was rounded on its way through the dialog
// would fail. A field added to WaveValues goes unchecked until it is listed here.
auto Fields(const WaveValues& w) { return std::make_tuple(w.amplitude, w.period, w.phase, w.offset, w.type); }

// Each test opens a dialog on a record, types and clicks, then looks in two places: hub.waves for
// what OK handed over and services for the message boxes. Declaration order matters: scope is
// built from services, and since members are destroyed in reverse, owner goes first while hub and
// services still exist.
class WaveDialogTest : public ::testing::Test {
protected:
    ScriptedServices services;
    ScopedServices scope{services};
    RecordingHub hub;
    QWidget owner;

    // The record is set after the dialog is shown. The tests never delete the returned pointer,
    // and after a click that closes the dialog they only pass it to IsOpen or MessagesTo, without
    // dereferencing it.
    WaveDialog* Open(const WaveValues& w) {
        auto* d = new WaveDialog(&owner, &hub);
        d->show();
        d->SetWaveValues(w);
        return d;
    }
    std::vector<Message> MessagesTo(const QWidget* w) const { return settings_test::OkBoxesOwnedBy(services, w); }
    static std::string Text(const WaveDialog& d, WaveField key) { return uitest::FieldText(d, key); }
    // A failed ASSERT_TRUE leaves only this helper, not the calling test, which goes on to its own
    // checks. Events are processed so that work queued by the click has run before the caller
    // looks at the dialog.
    void PressOK(WaveDialog* d) {
        ASSERT_TRUE(uitest::Click(*d, uitest::DialogButton::Ok));
        uitest::ProcessEvents();
    }
};

WaveValues Wave(double amplitude, double period, double phase, double offset, WaveType type) {
    WaveValues w;
    w.amplitude = amplitude;
    w.period = period;
    w.phase = phase;
    w.offset = offset;
    w.type = type;
    return w;
}

// The fields show two significant digits, right-aligned in nine characters, but OK must return the
// full stored value. A period of 12345 shows as 1.2e+04 and has to come back as 12345, not as
// 12000 read from the text.
TEST_F(WaveDialogTest, FieldsShowTwoDigitsAndKeepTheStoredValuesUnedited) {
    struct Case {
        WaveValues given;
        const char* amplitude;
        const char* period;
        const char* phase;
        const char* offset;
        const char* heading;
        WaveValues back;  // OK without editing
    };
    // The first case pins the defaults: amplitude 1, period 2, phase and offset 0, square wave.
    // The headings differ by more than the type name: the triangular one ends in a colon and the
    // square one does not.
    const Case cases[] = {
        {WaveValues(), "        1", "        2", "        0", "        0", "Square wave features", WaveValues()},
        {Wave(1, 2, 0, 0, WaveType::Triangular), "        1", "        2", "        0", "        0",
         "Triangular wave features:", Wave(1, 2, 0, 0, WaveType::Triangular)},
        {Wave(1.234, 12345, -3.14159, 0.0456, WaveType::Square), "      1.2", "  1.2e+04", "     -3.1", "    0.046",
         "Square wave features", Wave(1.234, 12345, -3.14159, 0.0456, WaveType::Square)},
        {Wave(0.00012345, 0.99, 7, -250, WaveType::Triangular), "  0.00012", "     0.99", "        7", " -2.5e+02",
         "Triangular wave features:", Wave(0.00012345, 0.99, 7, -250, WaveType::Triangular)},
        {Wave(5, 5, 5, 5, WaveType::Triangular), "        5", "        5", "        5", "        5",
         "Triangular wave features:", Wave(5, 5, 5, 5, WaveType::Triangular)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amplitude);
        WaveDialog* d = Open(c.given);
        EXPECT_EQ(Text(*d, W::Amplitude), c.amplitude);
        EXPECT_EQ(Text(*d, W::Period), c.period);
        EXPECT_EQ(Text(*d, W::Phase), c.phase);
        EXPECT_EQ(Text(*d, W::Offset), c.offset);
        EXPECT_EQ(Text(*d, W::Heading), c.heading);
        PressOK(d);
        EXPECT_FALSE(uitest::IsOpen(d));
        // Must stop the test on failure, since hub.waves[0] below would otherwise index an empty
        // vector.
        ASSERT_EQ(hub.waves.size(), 1u);
        EXPECT_EQ(Fields(hub.waves[0]), Fields(c.back));
        hub.waves.clear();
    }
    EXPECT_TRUE(MessagesTo(nullptr).empty());
}

// The limit is inclusive: 0.0001 passes and 0.00009 is refused. Text that is no number gets a
// different message from a number that is too small, though both share the caption for their
// field.
TEST_F(WaveDialogTest, AmplitudeAndPeriodMustReachOneTenThousandth) {
    const Message amplitude_msg("The amplitude value is too small - please re-enter ", "Invalid Amplitude");
    const Message period_msg("The value of the period is too small - please re-enter ", "Invalid Period");
    const Message amplitude_not_number("The amplitude value is not a number - please re-enter ", "Invalid Amplitude");
    const Message period_not_number("The value of the period is not a number - please re-enter ", "Invalid Period");
    struct Case {
        const char* amplitude;
        const char* period;
        std::vector<Message> shown;  // empty: accepted
    };
    // The amplitude is judged completely before the period. With "0" and "period" only the
    // too-small amplitude is reported, although the period is not even a number.
    const Case cases[] = {
        {"0.0001", "0.0001", {}},
        {"1e-4", "3", {}},
        {"0.00009", "2", {amplitude_msg}},
        {"-1", "2", {amplitude_msg}},
        {"0", "2", {amplitude_msg}},
        {"abc", "2", {amplitude_not_number}},
        {"", "2", {amplitude_not_number}},
        {"nan", "2", {amplitude_not_number}},
        {"abc", "0", {amplitude_not_number}},
        {"-1", "-1", {amplitude_msg}},  // one refusal at a time
        {"1", "0.00009", {period_msg}},
        {"1", "-1", {period_msg}},
        {"1", "period", {period_not_number}},
        {"1", "4s", {period_not_number}},
        {"2.5volts", "4", {amplitude_not_number}},
        {"0", "period", {amplitude_msg}},
        {" 2.5 ", " 4 ", {}},
        {"1", "2,5", {}},  // a decimal comma: the period is 2.5, not 2
        {"0,00009", "2", {amplitude_msg}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amplitude) + " / " + c.period);
        // Both records belong to the fixture and outlive a single case. Without clearing them, the
        // second accepted case would find two waves instead of one.
        services.calls.clear();
        hub.waves.clear();
        WaveDialog* d = Open(WaveValues());
        ASSERT_TRUE(uitest::Type(*d, W::Amplitude, c.amplitude));
        ASSERT_TRUE(uitest::Type(*d, W::Period, c.period));
        PressOK(d);
        EXPECT_EQ(MessagesTo(d), c.shown);
        if (c.shown.empty()) {
            EXPECT_FALSE(uitest::IsOpen(d));
            ASSERT_EQ(hub.waves.size(), 1u);
            // The expected number comes from ReadFieldNumber itself. The reading of a decimal
            // comma is pinned by a literal in the phase and offset test, where "-0,5" must come
            // back as -0.5.
            EXPECT_EQ(hub.waves[0].amplitude, ReadFieldNumber(c.amplitude));
            EXPECT_EQ(hub.waves[0].period, ReadFieldNumber(c.period));
            EXPECT_TRUE(ReadFieldNumber(c.period));
        } else {
            ASSERT_TRUE(uitest::IsOpen(d));
            EXPECT_TRUE(hub.waves.empty());
            EXPECT_EQ(Text(*d, W::Amplitude), c.amplitude);  // as typed
            // A refused dialog is still open, so it is cancelled here before the next case opens
            // its own.
            ASSERT_TRUE(uitest::Click(*d, uitest::DialogButton::Cancel));
            uitest::ProcessEvents();
        }
    }
}

// OK works through the fields in order and writes each accepted one to the dialog's copy before it
// checks the next. A refusal therefore leaves the copy partly updated, while the hub has received
// nothing.
TEST_F(WaveDialogTest, AcceptedAmplitudeStaysInTheCopyWhenThePeriodIsRefused) {
    WaveDialog* d = Open(Wave(1, 2, 0.5, 0.25, WaveType::Triangular));
    ASSERT_TRUE(uitest::Type(*d, W::Amplitude, "3.5"));
    ASSERT_TRUE(uitest::Type(*d, W::Period, "0"));
    ASSERT_TRUE(uitest::Type(*d, W::Phase, "9"));
    PressOK(d);
    ASSERT_TRUE(uitest::IsOpen(d));
    ASSERT_TRUE(d->Copy());
    // Amplitude stored, the period and everything after it not.
    EXPECT_EQ(Fields(*d->Copy()), Fields(Wave(3.5, 2, 0.5, 0.25, WaveType::Triangular)));
    // Only the period is typed again. The phase of 9 in the final record shows that the refused OK
    // left the other typed text in place and that the second OK read it afresh.
    ASSERT_TRUE(uitest::Type(*d, W::Period, "6"));
    PressOK(d);
    EXPECT_FALSE(uitest::IsOpen(d));
    ASSERT_EQ(hub.waves.size(), 1u);
    EXPECT_EQ(Fields(hub.waves[0]), Fields(Wave(3.5, 6, 9, 0.25, WaveType::Triangular)));
}

// Phase and offset take any number; a field that holds none is refused with
// its own message, never read as 0 or as a prefix.
TEST_F(WaveDialogTest, PhaseAndOffsetTakeAnyNumber) {
    const Message phase_msg("The phase value is not a number - please re-enter ", "Invalid Phase");
    const Message offset_msg("The offset value is not a number - please re-enter ", "Invalid Offset");
    struct Case {
        const char* phase;
        const char* offset;
        // Meaningful only for accepted cases; the refused ones carry zeros that are never
        // compared.
        double phase_back, offset_back;
        std::vector<Message> shown;  // empty: accepted
    };
    const Case cases[] = {
        {"-7.5", "1e3", -7.5, 1000, {}}, {"  2", "-0,5", 2, -0.5, {}},    {"-1e-9", "0", -1e-9, 0, {}},
        {"", "0", 0, 0, {phase_msg}},    {"abc", "-", 0, 0, {phase_msg}}, {"nan", "0", 0, 0, {phase_msg}},
        {"2", "3x", 0, 0, {offset_msg}}, {"2", "", 0, 0, {offset_msg}},   {"2", "inf", 0, 0, {offset_msg}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.phase) + " / " + c.offset);
        services.calls.clear();
        // Phase and offset both start at 4, a value no accepted case expects, so a field that OK
        // failed to read would show up as 4.
        WaveDialog* d = Open(Wave(1, 2, 4, 4, WaveType::Square));
        ASSERT_TRUE(uitest::Type(*d, W::Phase, c.phase));
        ASSERT_TRUE(uitest::Type(*d, W::Offset, c.offset));
        PressOK(d);
        EXPECT_EQ(MessagesTo(d), c.shown);
        if (c.shown.empty()) {
            ASSERT_EQ(hub.waves.size(), 1u);
            EXPECT_EQ(Fields(hub.waves[0]), Fields(Wave(1, 2, c.phase_back, c.offset_back, WaveType::Square)));
        } else {
            EXPECT_TRUE(hub.waves.empty());
            ASSERT_TRUE(uitest::IsOpen(d));
            ASSERT_TRUE(uitest::Click(*d, uitest::DialogButton::Cancel));
        }
        uitest::ProcessEvents();
        hub.waves.clear();
    }
}

// Covers both ways of dismissing the dialog. The period of "0" would be refused by OK, so the
// absence of any service call shows that dismissing skips the field checks.
TEST_F(WaveDialogTest, CancelHandsNothingBack) {
    for (bool close_box : {false, true}) {
        WaveDialog* d = Open(Wave(1, 2, 0, 0, WaveType::Triangular));
        ASSERT_TRUE(uitest::Type(*d, W::Amplitude, "8"));
        ASSERT_TRUE(uitest::Type(*d, W::Period, "0"));
        DismissAndExpectClosed(*d, close_box);
    }
    EXPECT_TRUE(hub.waves.empty());
    EXPECT_TRUE(services.calls.empty());
}

}  // namespace
}  // namespace kurvelon
