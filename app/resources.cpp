/*
 * Holds five dialog layouts as constant data, one function per dialog. Each function builds its
 * template on the first call and hands out a reference to that same object afterwards, so callers
 * share one copy and must not expect a fresh one. The rows pass through a small helper that turns
 * positional arguments into a control record. Rows that code addresses carry ids declared in
 * app/resources.h, some by name and some as bare numbers, so the two files have to change
 * together.
 */
#include "app/resources.h"

namespace kurvelon {

namespace {

using K = ControlKind;

// Fills the record member by member, so the rows below do not depend on the order in which
// ControlTemplate declares its members. Rows that leave out the last argument get kNoStyle.
ControlTemplate C(int id, K kind, const char* text, int x, int y, int w, int h, unsigned style = kNoStyle) {
    ControlTemplate c;
    c.id = id;
    c.kind = kind;
    c.text = text;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    c.style = style;
    return c;
}

// For captions that are never looked up by id. Many rows share this value, even within one dialog,
// so a label whose text must change at run time needs an id of its own, as IDC_FUNCTION_LABEL has.
constexpr int kNoId = -1;

}  // namespace

// The radio buttons form three groups, each opened by the row with kGroupStart: 404 leads 405 and
// 406, 407 leads 408, and 413 leads 414. A new radio row belongs directly after its own group's
// rows. The bare ids 409, 410, 420 and 421 must stay equal to IDC_GRID, IDC_FOURIER, IDC_INITIAL_T
// and IDC_PEN_SIZE.
const DialogTemplate& Dialog1() {
    // A function-local static is initialised once, even when threads race for the first call, and
    // lives until the program ends, so the returned reference stays valid.
    static const DialogTemplate d = {
        "DIALOG_1",
        "Display",
        2,
        1,
        315,
        117,
        {
            C(401, K::CheckBox, "Function", 0, 10, 45, 10),
            C(402, K::CheckBox, "Derivative", 45, 10, 90, 11),
            C(403, K::CheckBox, "Integral", 135, 10, 90, 11),
            C(kNoId, K::Static, "Method:", 45, 20, 45, 10),
            C(404, K::RadioButton, "Exact", 45, 30, 90, 10, kGroupStart),
            C(405, K::RadioButton, "Forward Difference", 45, 40, 90, 10),
            C(406, K::RadioButton, "Central Difference", 45, 50, 90, 10),
            C(kNoId, K::Static, "Method:", 135, 20, 45, 8),
            C(407, K::RadioButton, "Trapezoidal Rule", 135, 30, 90, 10, kGroupStart),
            C(408, K::RadioButton, "Simpson's Rule", 135, 40, 90, 10),
            C(kNoId, K::Static, "Initial value t =", 135, 50, 90, 10),
            C(420, K::Edit, "", 135, 60, 90, 12),
            C(410, K::CheckBox, "Fourier Transform", 225, 10, 90, 10),
            C(kNoId, K::Static, "Type:", 225, 19, 45, 10),
            C(413, K::RadioButton, "Real/Imaginary", 225, 30, 90, 10, kGroupStart),
            C(414, K::RadioButton, "Amplitude/Phase", 225, 40, 90, 10),
            C(kNoId, K::Static, "Pen size:", 0, 70, 45, 8, kAlignRight),
            C(421, K::Edit, "", 45, 70, 45, 12),
            C(409, K::CheckBox, "Grid", 90, 70, 45, 10),
            C(IDC_SHOW_SAMPLES, K::CheckBox, "Show the samples", 0, 84, 90, 10),
            C(IDC_DIFF_ERROR, K::CheckBox, "Show the error of the difference derivative", 90, 84, 180, 10),
            C(1, K::PushButton, "OK", 90, 100, 45, 10),
            C(2, K::PushButton, "Cancel", 180, 101, 43, 10),
        }};
    return d;
}

// The keys stand on a grid 30 units apart across (48, 78, 108, 138, 168) and 18 down (6, 24, 42,
// 60). The display, 116, is read-only: text enters through the keys or through the typing line
// below it. That line's Add button ends at 212 + 28 = 240, just inside the width of 241, so a
// wider control there needs a wider dialog.
const DialogTemplate& Dialog2() {
    static const DialogTemplate d = {
        "DIALOG_2",
        "Define Function",
        3,
        -10,
        241,
        132,
        {
            C(101, K::PushButton, "t", 48, 6, 24, 14),
            C(105, K::PushButton, "+", 78, 6, 24, 14),
            C(106, K::PushButton, "-", 108, 6, 24, 14),
            C(107, K::PushButton, "*", 138, 6, 24, 14),
            C(108, K::PushButton, "/", 168, 6, 24, 14),
            C(109, K::PushButton, "^", 48, 24, 24, 14),
            C(111, K::PushButton, "log", 78, 24, 24, 14),
            C(112, K::PushButton, "ln", 108, 24, 24, 14),
            C(110, K::PushButton, "Constant", 138, 24, 60, 14),
            C(102, K::PushButton, "sin", 48, 42, 24, 14),
            C(103, K::PushButton, "cos", 78, 42, 24, 14),
            C(104, K::PushButton, "tan", 108, 42, 24, 14),
            C(117, K::PushButton, "arcsin", 48, 60, 24, 14),
            C(118, K::PushButton, "arccos", 78, 60, 24, 14),
            C(119, K::PushButton, "arctan", 108, 60, 24, 14),
            C(113, K::PushButton, "(", 138, 60, 24, 14),
            C(114, K::PushButton, ")", 168, 60, 24, 14),
            C(IDC_FUNCTION_LABEL, K::Static, "New function f(t)=", 0, 78, 60, 10),
            C(116, K::Edit, "", 60, 78, 180, 12, kReadOnly | kBorder),
            C(1, K::DefPushButton, "OK", 60, 96, 24, 14),
            C(115, K::PushButton, "Clear", 90, 96, 24, 14),
            C(120, K::PushButton, "Delete", 120, 96, 24, 14),
            C(2, K::DefPushButton, "Cancel", 150, 96, 24, 14),
            // Typing a formula: Enter (or Add) appends its keys.
            C(kNoId, K::Static, "Type keys:", 0, 116, 60, 10),
            C(IDC_TYPED_FORMULA, K::Edit, "", 60, 114, 150, 12),
            C(IDC_ADD_TYPED, K::PushButton, "Add", 212, 113, 28, 14),
        }};
    return d;
}

// The bare ids 501, 502 and 505 are IDC_CONSTANT, IDC_PI and IDC_E; renumbering a row here without
// its constant would leave code addressing a control that is not there.
const DialogTemplate& Dialog3() {
    static const DialogTemplate d = {"DIALOG_3",
                                     "Enter constant",
                                     18,
                                     43,
                                     179,
                                     82,
                                     {
                                         C(501, K::Edit, "", 45, 6, 90, 12, kBorder),
                                         C(kNoId, K::Static, "Constant =", 0, 6, 45, 10),
                                         C(502, K::PushButton, "pi", 45, 26, 24, 14),
                                         C(2, K::PushButton, "Cancel", 90, 56, 24, 14),
                                         C(1, K::PushButton, "OK", 45, 56, 24, 14),
                                         C(505, K::PushButton, "e", 91, 26, 24, 14),
                                     }};
    return d;
}

// One radio group, led by 510. Control 516 starts as a run of blanks and has an id, IDC_FIX_TEXT,
// although it is a static text, so that code can address it; the other static rows here cannot be
// told apart by id.
const DialogTemplate& Dialog4() {
    static const DialogTemplate d = {
        "DIALOG_4",
        "Zero finding",
        14,
        -19,
        270,
        140,
        {
            C(kNoId, K::Static, "Method:", 0, 0, 60, 10, kAlignCenter),
            C(510, K::RadioButton, "Newton/Raphson", 0, 20, 90, 10, kGroupStart),
            C(511, K::RadioButton, "Bisection", 0, 40, 90, 10),
            C(512, K::RadioButton, "User-defined", 0, 60, 90, 10),
            C(kNoId, K::Static, "Accuracy (No. of s.f)", 90, 20, 90, 10),
            C(513, K::Edit, "", 180, 15, 60, 15),
            C(kNoId, K::Static, "Maximum no. of iterations", 90, 40, 90, 10),
            C(514, K::Edit, "", 180, 40, 60, 15),
            C(515, K::PushButton, "Function:", 100, 61, 40, 10),
            C(516, K::Static, "                ", 150, 60, 90, 10),
            C(kNoId, K::Static,
              "Select OK then define an initial value for t by clicking the left mouse button on the t axis. For "
              "the bisection method click twice at two positions where the function has opposite sign.",
              40, 80, 200, 30),
            C(1, K::PushButton, "OK", 80, 110, 30, 20),
            C(2, K::PushButton, "Cancel", 140, 110, 32, 20),
        }};
    return d;
}

// The heading has its own id, IDC_WAVE_HEADING, unlike the other captions. The four edit fields
// stand in the order amplitude, period, phase, offset, which is also the order of the texts in
// ShownWaveFields and ReadWaveFields; their ids skip 604.
const DialogTemplate& Dialog5() {
    static const DialogTemplate d = {"DIALOG_5",
                                     "Wave definition",
                                     12,
                                     10,
                                     157,
                                     117,
                                     {
                                         C(607, K::Static, "Triangular wave features:", 20, 0, 100, 10),
                                         C(kNoId, K::Static, "Amplitude:", 20, 20, 40, 10),
                                         C(601, K::Edit, "", 80, 20, 60, 12),
                                         C(kNoId, K::Static, "Period:", 20, 42, 40, 10),
                                         C(602, K::Edit, "", 80, 40, 60, 12),
                                         C(kNoId, K::Static, "Phase:", 22, 62, 40, 10),
                                         C(603, K::Edit, "", 80, 60, 60, 12),
                                         C(kNoId, K::Static, "Offset:", 21, 82, 40, 10),
                                         C(605, K::Edit, "", 81, 80, 60, 12),
                                         C(1, K::PushButton, "OK", 43, 100, 24, 14),
                                         C(2, K::PushButton, "Cancel", 81, 100, 24, 14),
                                     }};
    return d;
}

}  // namespace kurvelon
