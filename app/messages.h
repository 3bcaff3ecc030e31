// The program's message texts and captions, each in one place. Texts are the
// program's own, letter for letter (several end in a blank on purpose).
#pragma once

#include "expr/tr.h"

namespace kurvelon::msg {

// A message that needs no values filled in. Both pointers refer to literals marked with N_, so the
// constants cost no allocation and live as long as the program, but they are still untranslated:
// pass each through Tr when showing it. Tr is given nothing but the text, which makes the text the
// key to its translation; a letter or closing blank changed here must be changed there too.
// Messages with % conversions are plain format strings instead, with a separate caption where they
// have one.
struct Text {
    const char* text;
    const char* caption;
};

// Setup commands and the recomputation pipeline.
inline constexpr Text kSampleIntUserDefined{N_("The sampling interval cannot be changed for a user-defined function "),
                                            N_("User-defined function")};
// For an entry that reads as a number but is too small; kIntervalNotNumber is for one that does
// not read as a number at all.
inline constexpr Text kIntervalTooSmall{N_("The interval entered was too small"), N_("Invalid sampling interval")};
inline constexpr Text kIntervalNotNumber{N_("The interval entered is not a number"), N_("Invalid sampling interval")};
// Samples that a double cannot tell apart: %s the range's ends, then the
// interval.
inline constexpr const char* kSamplesNotDistinctFormat =
    N_("The samples of t from %s to %s at an interval of %s would not all be different numbers: choose a larger "
       "interval or a range nearer to 0");
// The general form of this refusal. The variants below share its caption and add what the user was
// about to do.
inline constexpr Text kNoFunction{N_("Enter a function from Setup->function"), N_("No function defined")};
// "User-defined" here means a function given as discrete points, as kDisplayUserDefined spells
// out, not one built on the keypad. Its t values come with the points, so there is no range to
// choose.
inline constexpr Text kAxeTUserDefined{N_("t-axis limits cannot be changed for a user-defined function"),
                                       N_("User-defined function")};
inline constexpr Text kAxeYNoFunction{N_("Enter a function from Setup->Function before changing the y-axis limits"),
                                      N_("No function defined")};
inline constexpr Text kAxeFNoFunction{N_("Enter a function from Setup->Function before changing the F-axis limits"),
                                      N_("No function defined")};
inline constexpr Text kDisplayNoFunction{N_("Enter a function from Setup->function before changing the display setup"),
                                         N_("No function defined")};
inline constexpr Text kZeroNoFunction{N_("Enter a function from Setup->function before attempting to find zeros"),
                                      N_("No function defined")};
// Points alone give no value of f between them, and a search for a zero has to evaluate f at new
// values of t.
inline constexpr Text kZeroUserDefined{N_("Zero finding cannot be performed on a user-defined function"),
                                       N_("User-defined function")};
inline constexpr Text kZeroUndefined{N_("Zero finding cannot be performed if there are undefined function values"),
                                     N_("Undefined function values")};

// Sampling-interval input box.
inline constexpr const char* kSampleIntCaption = N_("Sampling Interval");
inline constexpr const char* kSampleIntPrompt = N_("Input a new interval:");

// Keypad.
inline constexpr Text kInvalidFunction{N_("Reenter function or select Cancel"), N_("Invalid Function")};

// Constant dialog: %d is the position where the number starts.
inline constexpr const char* kConstantTooLargeFormat =
    N_("The number at position %d is too large to compute with: its value would be infinite. Reenter the constant "
       "or select Cancel");
// Goes with kConstantTooLargeFormat. A constant can be well written and still too large: the
// biggest double is about 1.8e308, so 1e999 would become infinity.
inline constexpr const char* kConstantTooLargeCaption = N_("Invalid constant");

// Display dialog.
inline constexpr const char* kInitialTimeFormat = N_("Initial time must lie within current time range of %g to %g ");
// Goes with kInitialTimeFormat, which takes the lower end of the range first. %g shows six
// significant digits, so a limit of 1234567 reads 1.23457e+06.
inline constexpr const char* kInitialTimeCaption = N_("Invalid Initial Time");
// The transform and the integral add up values across the range, so a gap in the function leaves
// them without a result.
inline constexpr Text kDisplayUndefined{
    N_("There are undefined function values so the fourier transform, the integral and the derivative cannot be "
       "calculated"),
    N_("Invalid settings")};
// The methods named here rest on one common step h: central difference, for example, is (f(t+h) -
// f(t-h)) / 2h. Samples at 0, 1 and 3 have steps of 1 and 2, so no single h fits them.
inline constexpr Text kDisplayIrregular{
    N_("The function is irregularly sampled so the FFT cannot be calculated and the integral cannot be calculated "
       "by Simpson's rule nor the derivative by central difference"),
    N_("Invalid settings")};
// An exact derivative comes from differentiating a formula, and a list of points has none.
inline constexpr Text kDisplayUserDefined{
    N_("The current function is a user-defined discrete function so the exact derivative is undefined"),
    N_("Invalid settings")};

// Wave dialog.
inline constexpr Text kAmplitudeTooSmall{N_("The amplitude value is too small - please re-enter "),
                                         N_("Invalid Amplitude")};
inline constexpr Text kPeriodTooSmall{N_("The value of the period is too small - please re-enter "),
                                      N_("Invalid Period")};
inline constexpr Text kAmplitudeNotNumber{N_("The amplitude value is not a number - please re-enter "),
                                          N_("Invalid Amplitude")};
inline constexpr Text kPeriodNotNumber{N_("The value of the period is not a number - please re-enter "),
                                       N_("Invalid Period")};
// Phase and offset have no "too small" text beside this one, unlike amplitude and period: zero or
// a negative number merely shifts the wave.
inline constexpr Text kPhaseNotNumber{N_("The phase value is not a number - please re-enter "), N_("Invalid Phase")};
inline constexpr Text kOffsetNotNumber{N_("The offset value is not a number - please re-enter "), N_("Invalid Offset")};

// Zero-finding dialog.
inline constexpr const char* kAccuracyFormat =
    N_("The degree of accuracy must be between %d and %d s.f. Please re-enter.");
inline constexpr const char* kAccuracyCaption = N_("Invalid accuracy value");
inline constexpr const char* kIterationsFormat = N_("There must be at least %d iterations. Please reenter.");
inline constexpr const char* kIterationsCaption = N_("Invalid number of iterations");
// The upper bound to kIterationsFormat's lower one. The caption above is worded to fit both.
inline constexpr const char* kIterationsLimitFormat = N_("There can be at most %d iterations. Please reenter.");
// The progress dialog of a long zero search.
inline constexpr const char* kZeroProgressCaption = N_("Zero finding");
inline constexpr const char* kZeroProgressLabel = N_("Searching for a zero...");
// Says the same as kZeroUserDefined, but for a dialog that is already open, hence the advice to
// select Cancel. kZeroDialogUndefined pairs with kZeroUndefined in the same way.
inline constexpr Text kZeroDialogUserDefined{
    N_("Cannot perform zero finding on a user-defined discrete function - please select Cancel"),
    N_("User-defined function")};
inline constexpr Text kZeroDialogUndefined{
    N_("Cannot perform zero finding as there are undefined function values - please select Cancel"),
    N_("Undefined function values")};
inline constexpr Text kZeroDialogNoFix{
    N_("A function must be defined in order to perform a user-defined fix point method for zero finding. Define a "
       "function or select a different method "),
    N_("No function defined")};
// "User-defined" has another sense here: the method whose fix(t) the user supplies, not a function
// made of points.
inline constexpr Text kSelectUserDefined{N_("Select User-defined method before defining a function"),
                                         N_("User-defined function method")};

// Axis range window.
inline constexpr Text kEditorEmpty{N_("Enter number or select Cancel"), N_("Editor is empty")};
// For text that does not read as a number; a field left blank has kEditorEmpty.
inline constexpr Text kRangeNotNumber{N_("A value entered is not a number. Reenter numbers or select Cancel"),
                                      N_("Invalid values")};
// Worded for a minimum above the maximum, such as 5 and 3. Equal limits are not what it describes.
inline constexpr Text kMinExceedsMax{N_("The minimum exceeds the maximum. Reenter numbers or select Cancel"),
                                     N_("Invalid values")};
// One text for both ends of the limit. The count follows from range and interval together: 0 to 10
// at 0.1 makes 101 points, and ten times the range at the same interval makes 1001.
inline constexpr Text kTooManyOrFewPoints{
    N_("Either too many or too few points defined. Re-enter numbers or select Cancel"), N_("Invalid values")};

// Mouse modes.
// The transform's scratch array could not be allocated: no transform is shown.
inline constexpr Text kFourierNoMemory{N_("Insufficient memory"), N_("Fourier transform:")};

// Opposite signs, such as f = -1 and f = 2, guarantee a zero in between when f is continuous; 1
// and 2 guarantee nothing. Signs alone do not rule out a pole: 1/t is -1 at t = -1 and 1 at t = 1,
// which is the case for kBisectionNoZeroFormat.
inline constexpr Text kBisectionSigns{
    N_("For the Bisection method of zero finding the initial two function values must have opposite sign - please "
       "reselect"),
    N_("Initial points are incorrect")};
// Bisection that ends on a change of sign where f is not small: a jump or a
// pole, not a zero. %s: the method's name, then t and f; kReportHint follows.
inline constexpr const char* kBisectionNoZeroFormat =
    N_("%s found a change of sign at (%s,%s) but f is not close to zero there: the function jumps or has a pole "
       "rather than a zero.");
// What ends the message of a search that leaves a sequence to report on.
inline constexpr const char* kReportHint =
    N_(" Use the right mouse button to see a report on the sequence of values found.");
inline constexpr const char* kSuccessCaption = N_("Success");
inline constexpr const char* kFailureCaption = N_("Failure");
inline constexpr const char* kTangentCaption = N_("Tangent info:");

// Point files and saving.
inline constexpr Text kUnableToOpen{N_("Unable to open file"), N_("File Error")};
// Speaks of the file as a whole; kLineNotIncreasingFormat names the line at fault.
inline constexpr Text kNotIncreasing{N_("Time values are not in increasing order"), N_("Invalid data values in file")};
inline constexpr Text kEmptyFile{N_("The file holds no points: each line must give a value of t and a value of y"),
                                 N_("File Error")};
// Refusals of what a file holds name the line: %d is its number, %s its text
// (shortened).
inline constexpr const char* kNotRegularFormat =
    N_("%s is not a regular file (it is a %s) and cannot be read as a point file");
inline constexpr const char* kLineNoNumbersFormat =
    N_("Line %d (\"%s\") does not begin with two numbers: each line must give a value of t and a value of y");
// Deserves its own text because a reader that expects a point takes "1,5" as 1 and stops at the
// comma, which would otherwise look like a line with stray text.
inline constexpr const char* kLineDecimalCommaFormat =
    N_("Line %d (\"%s\") holds a number with a decimal comma: write the numbers with a decimal point, such as 1.5");
// The order is strict: t values of 1, 2 and 2 fail at the third, as an equal value is not greater.
inline constexpr const char* kLineNotIncreasingFormat =
    N_("Time values are not in increasing order: the t value of line %d (\"%s\") is not greater than the one before");
// Speaks of t only, for values such as inf or nan.
inline constexpr const char* kLineTimeNotFiniteFormat =
    N_("Line %d (\"%s\") has a t value that is not a finite number");
inline constexpr const char* kLineMoreNumbersFormat =
    N_("Line %d (\"%s\") holds more than two numbers: each line must give a value of t and a value of y");
// For a line like "1 2 abc"; "1 2 3" belongs to kLineMoreNumbersFormat.
inline constexpr const char* kLineTrailingTextFormat =
    N_("Line %d (\"%s\") holds text after its two numbers: each line must give a value of t and a value of y");
// %s: the encoding its byte-order mark names, such as "UTF-16 little-endian".
inline constexpr const char* kWideEncodingFormat =
    N_("The file is encoded in %s: a point file must be saved as UTF-8 or ASCII text");
// A single point leaves no step between samples, so there is nothing to draw a curve or form a
// difference from.
inline constexpr Text kOnePoint{N_("The file holds only one point: a point file needs at least two points"),
                                N_("File Error")};
// Each t can be finite while the range is not: from -1e308 to 1e308 the difference is 2e308,
// beyond the largest double. The fault lies in the two ends together, so no line is named.
inline constexpr const char* kTimeRangeFormat =
    N_("The t values run from %g to %g, a range too wide to compute the integral and the transform with");
// Takes the number of steps first, which is one less than the number of points, and then the two
// ends.
inline constexpr const char* kTimeSpacingFormat =
    N_("The %d steps of t from %g to %g lie too close together to compute with");
inline constexpr Text kFileTooBig{N_("There is not enough memory to load all the points of this file"),
                                  N_("File Error")};
// The function needs only to exist before it is saved. The integral, the derivative and the zero
// sequence must also have been calculated, so their texts name the menu where that is done.
inline constexpr Text kSaveNoFunction{N_("Enter a function from Setup->function before saving points"),
                                      N_("No function defined")};
inline constexpr Text kSaveNoIntegral{
    N_("Integral values have not been calculated - use Setup->Display to define the method of calculation"),
    N_("Cannot save the integral")};
inline constexpr Text kSaveNoDerivative{
    N_("Derivative values have not been calculated - use Setup->Display to define the method of calculation"),
    N_("Cannot save the derivative")};
inline constexpr Text kSaveNoZero{N_("No zero finding has been performed - use Mode->Zero to calculate a sequence"),
                                  N_("Cannot save the zero sequence")};
inline constexpr Text kWriteError{N_("Unable to write to file specified"), N_("Write error")};
// A drawing that cannot be rendered into the file asked for.
inline constexpr const char* kExportErrorCaption = N_("Export error");
// The error of a difference derivative (batch tool) for other functions.
inline constexpr Text kErrorNeedsKeypad{
    N_("The error of a difference derivative needs the exact derivative, which only a keypad function has."),
    N_("Derivative error")};
// Trying a smaller step needs values that were never sampled: going from 0.1 to 0.05 asks for f
// halfway between the samples, which a list of points cannot give.
inline constexpr Text kStudyNeedsKeypad{
    N_("The error of an integration rule needs the function itself between the samples, which only a keypad "
       "function has."),
    N_("Integral error")};
// An integral from a point to itself is 0 whatever the step, so its error would show nothing about
// the rule.
inline constexpr Text kStudyNeedsDistance{
    N_("The integral from the initial t to the t studied is 0 for every step: choose a t other than the initial t."),
    N_("Integral error")};

// Closing.
inline constexpr Text kDirtyOnClose{N_("Do you want to save?"), N_("Drawing has changed")};

// Display dialog: the largest pen the drawing takes.
inline constexpr int kMaxPenSize = 10;
// %d is meant for kMaxPenSize, giving "between 1 and 10". The lower bound is part of the text, so
// changing it means changing the translations as well.
inline constexpr const char* kPenTooLargeFormat = N_("The pen size must lie between 1 and %d");
inline constexpr const char* kPenTooLargeCaption = N_("Invalid pen size");

// Where a keyed or typed formula goes wrong: expr/formula.h (formula_text).

// A found zero outside the drawn range.
inline constexpr const char* kZeroOutsideView = N_("The zero lies outside the drawn range.");

}  // namespace kurvelon::msg
