// The dialogs' descriptions alone, without any toolkit: what each asks, in
// which order, with which texts, what it offers by default and what its
// fields' rules refuse.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/axis_range_description.h"
#include "app/constant_description.h"
#include "app/display_description.h"
#include "app/keypad_description.h"
#include "app/wave_description.h"
#include "app/zero_description.h"

namespace kurvelon {
namespace {

// One line per field in tab order: "label|kind|text|options".
template <class K>
std::vector<std::string> Outline(const DialogDescription<K>& d) {
    // The cast below uses the enumerator's value as an index, so these words must stand in the
    // order of FieldKind. A kind added to the enum needs its word here at the same place, or the
    // lookup reads past the array.
    static const char* const kinds[] = {"number", "text", "choice", "check", "button", "note"};
    std::vector<std::string> out;
    // Walking groups, then rows, then fields gives the tab order. The groups themselves leave no
    // trace in the outline, so moving a row from the end of one group to the start of the next
    // yields the same lines.
    for (const Group<K>& g : d.groups)
        for (const Row<K>& r : g.rows)
            for (const Field<K>& f : r.fields) {
                // The label belongs to the row, so two fields in one row repeat it: the keypad
                // gives "Type keys:|text|" and then "Type keys:|button|Add". An empty text still
                // keeps its bar, as in "Amplitude:|number|".
                std::string line = r.label + "|" + kinds[static_cast<int>(f.kind)] + "|" + f.text;
                // Options follow the text, so a choice whose text is empty shows two bars in a
                // row: "Method:|choice||Exact|Forward Difference|Central Difference".
                for (const std::string& o : f.options) line += "|" + o;
                out.push_back(line);
            }
    // Actions stand outside the groups and have no row, so the word "action" takes the place of
    // label and kind. They come after the last field.
    for (const Field<K>& f : d.actions) out.push_back(std::string("action|") + f.text);
    return out;
}

// What every description keeps: keys unique, every field named for
// assistive tools, every edit and choice named by its row's label, every
// number field and every field with a rule described, the
// renderer's view the same fields in the same order.
template <class K>
void ExpectWellFormed(const DialogDescription<K>& d) {
    // The checks below run for several dialogs from the same lines; the trace adds the caption to
    // a failure, so that it tells which dialog broke.
    SCOPED_TRACE(d.caption);
    // The set holds the keys of fields and actions together, while order holds those of the fields
    // alone, for the comparison with the renderer's view at the end.
    std::set<int> keys;
    std::vector<int> order;
    for (const Group<K>& g : d.groups)
        for (const Row<K>& r : g.rows)
            for (const Field<K>& f : r.fields) {
                // The second member of insert's result is false when the key was already in the
                // set, which makes the insertion itself the test for duplicates.
                EXPECT_TRUE(keys.insert(static_cast<int>(f.key)).second) << static_cast<int>(f.key);
                order.push_back(static_cast<int>(f.key));
                EXPECT_FALSE(f.accessible_name.empty()) << static_cast<int>(f.key);
                // Checks, buttons and notes are left out because they bring their own text:
                // "|check|Grid" is complete with an empty row label, whereas a bare number box
                // would tell the user nothing.
                const bool needs_label =
                    f.kind == FieldKind::Number || f.kind == FieldKind::Text || f.kind == FieldKind::Choice;
                if (needs_label) {
                    EXPECT_FALSE(r.label.empty()) << static_cast<int>(f.key);
                }
                // What a field may hold is told to a screen reader too.
                if (f.rule || f.kind == FieldKind::Number) {
                    EXPECT_FALSE(f.help.empty()) << static_cast<int>(f.key);
                }
                // This compares addresses, not contents. Find must return the field stored in d
                // itself, so the pointer it gives is good only as long as d lives and its rows are
                // not changed.
                EXPECT_EQ(d.Find(f.key), &f);
                EXPECT_EQ(d.LabelOf(f.key), r.label);
            }
    // An action's key goes into the same set, so it may not repeat the key of a field either; with
    // a shared key, Find or a command could not tell the two apart.
    for (const Field<K>& f : d.actions) EXPECT_TRUE(keys.insert(static_cast<int>(f.key)).second);
    // ErasedKeys turns the typed description into one whose keys are plain ints, which is why they
    // can be compared with the casts collected above.
    const FormSpec spec = ErasedKeys(d);
    EXPECT_EQ(spec.caption, d.caption);
    EXPECT_EQ(spec.modal, d.modal);
    std::vector<int> erased;
    for (const FormGroup& g : spec.groups)
        for (const FormRow& r : g.rows)
            for (const FormField& f : r.fields) erased.push_back(f.key);
    // Comparing the two sequences as a whole finds a lost, added or reordered field at one stroke.
    // Group and row borders do not enter into it.
    EXPECT_EQ(erased, order);
    EXPECT_EQ(spec.actions.size(), d.actions.size());
}

TEST(DialogDescriptions, AreWellFormed) {
    ExpectWellFormed(DisplayDescription());
    ExpectWellFormed(KeypadDescription());
    ExpectWellFormed(ConstantDescription());
    ExpectWellFormed(ZeroDescription());
    ExpectWellFormed(WaveDescription());
    for (int axis : {AXIS_T, AXIS_Y, AXIS_F}) ExpectWellFormed(AxisRangeDescription(axis));
}

TEST(DialogDescriptions, CaptionsAndFieldsInTabOrder) {
    // One struct serves for both the actual and the expected side, so that the two arrays can be
    // compared place by place.
    struct Case {
        std::string caption;
        std::vector<std::string> outline;
        bool modal;
    };
    // Entry i here is compared with entry i of want. A new dialog has to be added at the same
    // position in both arrays, since the loop takes its length from this one alone.
    const Case cases[] = {
        {DisplayDescription().caption, Outline(DisplayDescription()), DisplayDescription().modal},
        {KeypadDescription().caption, Outline(KeypadDescription()), KeypadDescription().modal},
        {ConstantDescription().caption, Outline(ConstantDescription()), ConstantDescription().modal},
        {ZeroDescription().caption, Outline(ZeroDescription()), ZeroDescription().modal},
        {WaveDescription().caption, Outline(WaveDescription()), WaveDescription().modal},
        {AxisRangeDescription(AXIS_T).caption, Outline(AxisRangeDescription(AXIS_T)),
         AxisRangeDescription(AXIS_T).modal},
    };
    // Texts are compared letter for letter, blanks included: the note after the "Function:" button
    // consists of nothing but blanks, and a different number of them fails the test.
    const Case want[] = {
        {"Display",
         {"|check|Function", "|check|Derivative", "Method:|choice||Exact|Forward Difference|Central Difference",
          "|check|Integral", "Method:|choice||Trapezoidal Rule|Simpson's Rule", "Initial value t =|number|",
          "|check|Fourier Transform", "Type:|choice||Real/Imaginary|Amplitude/Phase", "Pen size:|number|",
          "|check|Grid", "|check|Show the samples", "|check|Show the error of the difference derivative",
          "|check|Show the true curve"},
         false},
        {"Define Function",
         {"|button|t",        "|button|+",
          "|button|-",        "|button|*",
          "|button|/",        "|button|^",
          "|button|log",      "|button|ln",
          "|button|Constant", "|button|sin",
          "|button|cos",      "|button|tan",
          "|button|arcsin",   "|button|arccos",
          "|button|arctan",   "|button|(",
          "|button|)",        "|button|a",        "|button|b",        "|button|c",        "|button|d",
          "New function f(t)=|text|",
          "Type keys:|text|", "Type keys:|button|Add",
          "action|Clear",     "action|Delete"},
         false},
        {"Enter constant", {"Constant =|text|", "|button|pi", "|button|e"}, false},
        {"Zero finding",
         {"Method:|choice||Newton/Raphson|Bisection|User-defined", "Accuracy (No. of s.f)|number|",
          "Maximum no. of iterations|number|", "|button|Function:", "|note|                ",
          "|note|Select OK then define an initial value for t by clicking the left mouse button on the t axis. For "
          "the bisection method click twice at two positions where the function has opposite sign."},
         false},
        {"Wave definition",
         {"|note|Triangular wave features:", "Amplitude:|number|", "Period:|number|", "Phase:|number|",
          "Offset:|number|"},
         false},
        {"Axis Range", {"Minimum t value:|number|", "Maximum t value:|number|"}, true},
    };
    // These are EXPECTs and not ASSERTs, so one changed dialog does not hide differences in those
    // after it. The expected caption is printed to name the case.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].caption, want[i].caption);
        EXPECT_EQ(cases[i].outline, want[i].outline) << want[i].caption;
        EXPECT_EQ(cases[i].modal, want[i].modal) << want[i].caption;
    }
    // Enter confirms every one of them.
    EXPECT_EQ(DisplayDescription().default_button, DefaultButton::Ok);
    EXPECT_EQ(KeypadDescription().default_button, DefaultButton::Ok);
    EXPECT_EQ(ConstantDescription().default_button, DefaultButton::Ok);
    EXPECT_EQ(ZeroDescription().default_button, DefaultButton::Ok);
    EXPECT_EQ(WaveDescription().default_button, DefaultButton::Ok);
    EXPECT_EQ(AxisRangeDescription(AXIS_F).default_button, DefaultButton::Ok);
    // The keypad's display only shows the formula.
    EXPECT_TRUE(KeypadDescription().Find(KeypadField::Display)->read_only);
    // The counterpart of the display: the line for typed keys must accept input. Find's pointer is
    // used within the same expression, before a returned temporary could end.
    EXPECT_FALSE(KeypadDescription().Find(KeypadField::TypedLine)->read_only);
}

TEST(DialogDescriptions, TheAxisRangePromptsNameTheAxisAndLimitWhatCanBeTyped) {
    // Besides the three named axes the table asks for axis 0, which has to give the same prompts
    // as AXIS_T. The prompts for AXIS_F speak of amplitude instead of naming a letter.
    const struct {
        int axis;
        const char* min_prompt;
        const char* max_prompt;
    } cases[] = {{AXIS_T, "Minimum t value:", "Maximum t value:"},
                 {AXIS_Y, "Minimum y value:", "Maximum y value:"},
                 {AXIS_F, "Minimum amplitude value:", "Maximum amplitude value:"},
                 {0, "Minimum t value:", "Maximum t value:"}};
    for (const auto& c : cases) {
        const auto d = AxisRangeDescription(c.axis);
        EXPECT_EQ(d.LabelOf(AxisRangeField::Minimum), c.min_prompt) << c.axis;
        EXPECT_EQ(d.LabelOf(AxisRangeField::Maximum), c.max_prompt) << c.axis;
        // The limit on the number of characters does not depend on the axis, so it stands here as
        // a constant and not in the table.
        EXPECT_EQ(d.Find(AxisRangeField::Minimum)->max_chars, 28);
        EXPECT_EQ(d.Find(AxisRangeField::Maximum)->max_chars, 28);
    }
}

// Each choice's options stand for the values in the order they are listed,
// and every value has one.
TEST(DialogDescriptions, ChoicesMapEveryValueToItsOption) {
    // Going from value to option and back must return the same value. Two values that shared one
    // option would fail, because that option can lead back to only one of them.
    for (DerivativeMethod m : {DerivativeMethod::Exact, DerivativeMethod::Forward, DerivativeMethod::Central})
        EXPECT_EQ(DerivativeMethodAt(OptionOf(m)), m);
    for (IntegralMethod m : {IntegralMethod::Trapezoidal, IntegralMethod::Simpson})
        EXPECT_EQ(IntegralMethodAt(OptionOf(m)), m);
    for (FourierForm f : {FourierForm::RealImaginary, FourierForm::AmplitudePhase})
        EXPECT_EQ(FourierFormAt(OptionOf(f)), f);
    for (ZeroMethod m : {ZeroMethod::Newton, ZeroMethod::Bisection, ZeroMethod::FixPoint})
        EXPECT_EQ(ZeroMethodAt(OptionOf(m)), m);
    const auto& display = DisplayDescription();
    // The round trips above would still pass if two options were swapped in both directions.
    // Looking up the text at the option's index ties the numbers to what the user reads.
    EXPECT_EQ(display.Find(DisplayField::DerivativeMethod)->options[OptionOf(DerivativeMethod::Central)],
              "Central Difference");
    EXPECT_EQ(display.Find(DisplayField::IntegralMethod)->options[OptionOf(IntegralMethod::Simpson)], "Simpson's Rule");
    EXPECT_EQ(display.Find(DisplayField::FourierForm)->options[OptionOf(FourierForm::AmplitudePhase)],
              "Amplitude/Phase");
    EXPECT_EQ(ZeroDescription().Find(ZeroField::Method)->options[OptionOf(ZeroMethod::FixPoint)], "User-defined");
    // Three values occupy options 0 to 2, so -1 and 3 are the nearest indices outside. They must
    // give an empty optional and not fall back to some method.
    for (int option : {-1, 3, 99}) {
        EXPECT_FALSE(DerivativeMethodAt(option)) << option;
        EXPECT_FALSE(ZeroMethodAt(option)) << option;
    }
    // These two enums have two values each, on options 0 and 1, which makes 2 the first index that
    // must be refused.
    EXPECT_FALSE(IntegralMethodAt(2));
    EXPECT_FALSE(FourierFormAt(2));
}

// Every key but Constant appends the text its button shows; every token has
// exactly one key.
TEST(DialogDescriptions, KeypadKeysAppendTheTokensTheyShow) {
    std::set<LabelCode> tokens;
    for (KeypadField key : TokenKeys()) {
        const auto token = TokenOf(key);
        // The token is dereferenced in the lines below, so a key without one has to end the test
        // here.
        ASSERT_TRUE(token);
        EXPECT_TRUE(tokens.insert(*token).second) << static_cast<int>(key);
        const std::string shown = KeypadDescription().Find(key)->text;
        // The Constant key is the exception: its button shows a word, while the text of the others
        // must equal what KeyText gives for their token.
        EXPECT_EQ(shown, *token == LabelCode::Const ? std::string("Constant") : std::string(KeyText(*token)));
    }
    // The insertions above already fail on a repeated token; the count adds that none is left
    // without a key.
    EXPECT_EQ(tokens.size(), 21u);  // every LabelCode
    for (KeypadField other :
         {KeypadField::Display, KeypadField::TypedLine, KeypadField::Add, KeypadField::Clear, KeypadField::Delete})
        EXPECT_FALSE(TokenOf(other)) << static_cast<int>(other);
}

// The rules of the fields that judge their own text: each refusal is the
// dialog's message, letter for letter; a field without a rule refuses
// nothing.
TEST(DialogDescriptions, FieldRulesRefuseWithTheDialogsMessages) {
    const Message pen{"The pen size must lie between 1 and 10", "Invalid pen size"};
    const Message accuracy{"The degree of accuracy must be between 1 and 14 s.f. Please re-enter.",
                           "Invalid accuracy value"};
    const Message too_few{"There must be at least 2 iterations. Please reenter.", "Invalid number of iterations"};
    const Message too_many{"There can be at most 1000000 iterations. Please reenter.", "Invalid number of iterations"};
    // The position in the message counts from 1 and includes leading blanks. In the case "  1e400"
    // below, two blanks come first, so the number starts at position 3.
    const Message infinite{
        "The number at position 3 is too large to compute with: its value would be infinite. "
        "Reenter the constant or select Cancel",
        "Invalid constant"};
    // An empty optional means that the text is accepted, both in what the description returns and
    // in what is expected.
    struct Case {
        std::optional<Message> got;
        std::optional<Message> want;
    };
    const auto& display = DisplayDescription();
    const auto& zero = ZeroDescription();
    const auto& wave = WaveDescription();
    const auto& constant = ConstantDescription();
    // The cases sit on both sides of the limits: pen size 10 passes and 11 fails, accuracy 14
    // passes and 15 fails, 1000001 iterations are one too many. A pen size of 2.5 lies between the
    // limits but is refused because it is not whole. For the constant, 1e300 still fits a double
    // and 1e400 does not.
    const Case cases[] = {
        {display.Refusal(DisplayField::PenSize, "2"), std::nullopt},
        {display.Refusal(DisplayField::PenSize, "10"), std::nullopt},
        {display.Refusal(DisplayField::PenSize, "0"), pen},
        {display.Refusal(DisplayField::PenSize, "11"), pen},
        {display.Refusal(DisplayField::PenSize, "2.5"), pen},
        {display.Refusal(DisplayField::PenSize, "abc"), pen},
        {display.Refusal(DisplayField::InitialT, "abc"), std::nullopt},  // judged against the function
        {zero.Refusal(ZeroField::Accuracy, "1"), std::nullopt},
        {zero.Refusal(ZeroField::Accuracy, "14"), std::nullopt},
        {zero.Refusal(ZeroField::Accuracy, "0"), accuracy},
        {zero.Refusal(ZeroField::Accuracy, "15"), accuracy},
        {zero.Refusal(ZeroField::Accuracy, ""), accuracy},
        {zero.Refusal(ZeroField::Iterations, "2"), std::nullopt},
        {zero.Refusal(ZeroField::Iterations, "1"), too_few},
        {zero.Refusal(ZeroField::Iterations, "1000001"), too_many},
        {wave.Refusal(WaveField::Amplitude, "2"), std::nullopt},
        {wave.Refusal(WaveField::Amplitude, "x"), Message(msg::kAmplitudeNotNumber)},
        {wave.Refusal(WaveField::Amplitude, "0.00001"), Message(msg::kAmplitudeTooSmall)},
        {wave.Refusal(WaveField::Period, ""), Message(msg::kPeriodNotNumber)},
        {wave.Refusal(WaveField::Period, "-1"), Message(msg::kPeriodTooSmall)},
        {wave.Refusal(WaveField::Phase, "-3"), std::nullopt},
        {wave.Refusal(WaveField::Phase, "3q"), Message(msg::kPhaseNotNumber)},
        {wave.Refusal(WaveField::Offset, "1,5"), std::nullopt},
        {wave.Refusal(WaveField::Offset, "--1"), Message(msg::kOffsetNotNumber)},
        {constant.Refusal(ConstantField::Value, "abc"), std::nullopt},  // the keypad reads what it can
        {constant.Refusal(ConstantField::Value, "1e300"), std::nullopt},
        {constant.Refusal(ConstantField::Value, "  1e400"), infinite},
        {AxisRangeDescription(AXIS_T).Refusal(AxisRangeField::Minimum, ""), std::nullopt},  // judged in pairs
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].got.has_value(), cases[i].want.has_value()) << "case " << i;
        // A failed EXPECT does not stop the test, so both optionals are checked again before they
        // are dereferenced.
        if (cases[i].got && cases[i].want) {
            EXPECT_EQ(*cases[i].got, *cases[i].want) << "case " << i;
        }
    }
}

}  // namespace
}  // namespace kurvelon
