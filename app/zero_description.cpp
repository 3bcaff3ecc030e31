/*
 * Describes the zero-finding dialog as data and converts between a ZeroMethod and its position in
 * the method list. The number fields use rules that return a message for refused text, and nullopt
 * otherwise. The list order in ZeroDescription and the numbers in OptionOf must agree, since
 * nothing in the code ties them together.
 */
#include "app/zero_description.h"

namespace kurvelon {

namespace {

using Z = ZeroField;

std::optional<Message> AccuracyRule(const std::string& text) {
    // The reader needs somewhere to put the number, but a rule reports only the message, so the
    // parsed value is dropped here.
    int accuracy = 0;
    return ReadAccuracy(text, accuracy);
}

std::optional<Message> IterationsRule(const std::string& text) {
    int niter = 0;
    return ReadIterations(text, niter);
}

}  // namespace

const DialogDescription<ZeroField>& ZeroDescription() {
    // Built once, on the first call; the returned reference stays valid for later callers, and the
    // Tr texts are not looked up again.
    static const DialogDescription<ZeroField> d = [] {
        DialogDescription<ZeroField> out;
        out.caption = Tr("Zero finding");
        out.groups = {
            {{{Tr("Method:"),
               {{Z::Method,
                 FieldKind::Choice,
                 "",
                 {Tr("Newton/Raphson"), Tr("Bisection"), Tr("User-defined")},
                 Tr("Method"),
                 Tr("The zero finder: Newton-Raphson from one start, bisection between two, or the fix-point "
                    "iteration t = fix(t).")}}}}},
            {{{Tr("Accuracy (No. of s.f)"),
               {{Z::Accuracy,
                 FieldKind::Number,
                 "",
                 {},
                 Tr("Accuracy in significant figures"),
                 Tr("How many significant figures the zero must agree to, a whole number from 1 to 14."),
                 AccuracyRule}}},
              {Tr("Maximum no. of iterations"),
               {{Z::Iterations,
                 FieldKind::Number,
                 "",
                 {},
                 Tr("Maximum number of iterations"),
                 Tr("The most steps the search may take, a whole number from 2."),
                 IterationsRule}}},
              {"",
               {{Z::FixButton,
                 FieldKind::Button,
                 Tr("Function:"),
                 {},
                 Tr("Define fix(t)"),
                 Tr("Opens the keypad for the fix-point function fix(t) (user-defined method only).")},
                {Z::FixName, FieldKind::Note, kNoFixText, {}, Tr("Fix-point function"), Tr("The function fix(t).")}}}},
             true},
            {{{"",
               {{Z::Instructions,
                 FieldKind::Note,
                 Tr("Select OK then define an initial value for t by clicking the left mouse button on the t "
                    "axis. For the bisection method click twice at two positions where the function has opposite "
                    "sign."),
                 {},
                 Tr("How to start the search"),
                 ""}}}}},
        };
        return out;
    }();
    return d;
}

// Reordering the choices in ZeroDescription without changing these numbers would make the dialog
// select a different method from the one shown.
int OptionOf(ZeroMethod method) {
    switch (method) {
    case ZeroMethod::Newton: return 0;
    case ZeroMethod::Bisection: return 1;
    case ZeroMethod::FixPoint: return 2;
    }
    // Reached only by a value that is none of the three enumerators; -1 matches no list position.
    return -1;
}

// Inverts OptionOf by trying each method, so the numbers are written down only once. Option 1
// fails for Newton (0) and matches Bisection; -1 or 3 matches none and gives nullopt. A new method
// must be added to this list as well as to the switch.
std::optional<ZeroMethod> ZeroMethodAt(int option) {
    for (ZeroMethod m : {ZeroMethod::Newton, ZeroMethod::Bisection, ZeroMethod::FixPoint})
        if (OptionOf(m) == option) return m;
    return std::nullopt;
}

}  // namespace kurvelon
