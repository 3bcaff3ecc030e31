// The program's dialog templates, as data.
#pragma once
#include <vector>

#include "toolkit/templates.h"

namespace kurvelon {

// Controls of the keypad dialog beyond its keys: the label before the
// display (its own id, so that the arctan key keeps 119 alone), the line
// where a formula can be typed, and its Add button.
inline constexpr int IDC_FUNCTION_LABEL = 130;
inline constexpr int IDC_DISPLAY = 116;
inline constexpr int IDC_TYPED_FORMULA = 121;
inline constexpr int IDC_ADD_TYPED = 122;

// Controls of the other dialogs that code addresses.
inline constexpr int IDC_CONSTANT = 501;
inline constexpr int IDC_PI = 502;
inline constexpr int IDC_E = 505;
inline constexpr int IDC_INITIAL_T = 420;
inline constexpr int IDC_PEN_SIZE = 421;
inline constexpr int IDC_GRID = 409;
inline constexpr int IDC_FOURIER = 410;
inline constexpr int IDC_SHOW_SAMPLES = 422;
inline constexpr int IDC_DIFF_ERROR = 423;
inline constexpr int IDC_WAVE_HEADING = 607;
inline constexpr int IDC_AMPLITUDE = 601;
inline constexpr int IDC_PERIOD = 602;
inline constexpr int IDC_PHASE = 603;
inline constexpr int IDC_OFFSET = 605;
inline constexpr int IDC_ACCURACY = 513;
inline constexpr int IDC_NITER = 514;
inline constexpr int IDC_FIX_BUTTON = 515;
inline constexpr int IDC_FIX_TEXT = 516;

const DialogTemplate& Dialog1();  // Display
const DialogTemplate& Dialog2();  // Define Function (keypad)
const DialogTemplate& Dialog3();  // Enter constant
const DialogTemplate& Dialog4();  // Zero finding
const DialogTemplate& Dialog5();  // Wave definition

}  // namespace kurvelon
