// The program's message texts and captions, each in one place. Texts are the
// program's own, letter for letter (several end in a blank on purpose).
#pragma once

namespace kurvelon::msg {

struct Text {
    const char* text;
    const char* caption;
};

// Setup commands and the recomputation pipeline.
inline constexpr Text kSampleIntUserDefined{"The sampling interval cannot be changed for a user-defined function ",
                                            "User-defined function"};
inline constexpr Text kIntervalTooSmall{"The interval entered was too small", "Invalid sampling interval"};
inline constexpr Text kIntervalNotNumber{"The interval entered is not a number", "Invalid sampling interval"};
// Samples that a double cannot tell apart: %s the range's ends, then the
// interval.
inline constexpr const char* kSamplesNotDistinctFormat =
    "The samples of t from %s to %s at an interval of %s would not all be different numbers: choose a larger "
    "interval or a range nearer to 0";
inline constexpr Text kNoFunction{"Enter a function from Setup->function", "No function defined"};
inline constexpr Text kAxeTUserDefined{"t-axis limits cannot be changed for a user-defined function",
                                       "User-defined function"};
inline constexpr Text kAxeYNoFunction{"Enter a function from Setup->Function before changing the y-axis limits",
                                      "No function defined"};
inline constexpr Text kAxeFNoFunction{"Enter a function from Setup->Function before changing the F-axis limits",
                                      "No function defined"};
inline constexpr Text kDisplayNoFunction{"Enter a function from Setup->function before changing the display setup",
                                         "No function defined"};
inline constexpr Text kZeroNoFunction{"Enter a function from Setup->function before attempting to find zeros",
                                      "No function defined"};
inline constexpr Text kZeroUserDefined{"Zero finding cannot be performed on a user-defined function",
                                       "User-defined function"};
inline constexpr Text kZeroUndefined{"Zero finding cannot be performed if there are undefined function values",
                                     "Undefined function values"};

// Sampling-interval input box.
inline constexpr const char* kSampleIntCaption = "Sampling Interval";
inline constexpr const char* kSampleIntPrompt = "Input a new interval:";

// Keypad.
inline constexpr Text kInvalidFunction{"Reenter function or select Cancel", "Invalid Function"};

// Constant dialog: %d is the position where the number starts.
inline constexpr const char* kConstantTooLargeFormat =
    "The number at position %d is too large to compute with: its value would be infinite. Reenter the constant "
    "or select Cancel";
inline constexpr const char* kConstantTooLargeCaption = "Invalid constant";

// Display dialog.
inline constexpr const char* kInitialTimeFormat = "Initial time must lie within current time range of %g to %g ";
inline constexpr const char* kInitialTimeCaption = "Invalid Initial Time";
inline constexpr Text kDisplayUndefined{
    "There are undefined function values so the fourier transform, the integral and the derivative cannot be "
    "calculated",
    "Invalid settings"};
inline constexpr Text kDisplayIrregular{
    "The function is irregularly sampled so the FFT cannot be calculated and the integral cannot be calculated "
    "by Simpson's rule nor the derivative by central difference",
    "Invalid settings"};
inline constexpr Text kDisplayUserDefined{
    "The current function is a user-defined discrete function so the exact derivative is undefined",
    "Invalid settings"};

// Wave dialog.
inline constexpr Text kAmplitudeTooSmall{"The amplitude value is too small - please re-enter ", "Invalid Amplitude"};
inline constexpr Text kPeriodTooSmall{"The value of the period is too small - please re-enter ", "Invalid Period"};
inline constexpr Text kAmplitudeNotNumber{"The amplitude value is not a number - please re-enter ",
                                          "Invalid Amplitude"};
inline constexpr Text kPeriodNotNumber{"The value of the period is not a number - please re-enter ", "Invalid Period"};
inline constexpr Text kPhaseNotNumber{"The phase value is not a number - please re-enter ", "Invalid Phase"};
inline constexpr Text kOffsetNotNumber{"The offset value is not a number - please re-enter ", "Invalid Offset"};

// Zero-finding dialog.
inline constexpr const char* kAccuracyFormat = "The degree of accuracy must be between %d and %d s.f. Please re-enter.";
inline constexpr const char* kAccuracyCaption = "Invalid accuracy value";
inline constexpr const char* kIterationsFormat = "There must be at least %d iterations. Please reenter.";
inline constexpr const char* kIterationsCaption = "Invalid number of iterations";
inline constexpr const char* kIterationsLimitFormat = "There can be at most %d iterations. Please reenter.";
// The progress dialog of a long zero search.
inline constexpr const char* kZeroProgressCaption = "Zero finding";
inline constexpr const char* kZeroProgressLabel = "Searching for a zero...";
inline constexpr Text kZeroDialogUserDefined{
    "Cannot perform zero finding on a user-defined discrete function - please select Cancel", "User-defined function"};
inline constexpr Text kZeroDialogUndefined{
    "Cannot perform zero finding as there are undefined function values - please select Cancel",
    "Undefined function values"};
inline constexpr Text kZeroDialogNoFix{
    "A function must be defined in order to perform a user-defined fix point method for zero finding. Define a "
    "function or select a different method ",
    "No function defined"};
inline constexpr Text kSelectUserDefined{"Select User-defined method before defining a function",
                                         "User-defined function method"};

// Axis range window.
inline constexpr Text kEditorEmpty{"Enter number or select Cancel", "Editor is empty"};
inline constexpr Text kRangeNotNumber{"A value entered is not a number. Reenter numbers or select Cancel",
                                      "Invalid values"};
inline constexpr Text kMinExceedsMax{"The minimum exceeds the maximum. Reenter numbers or select Cancel",
                                     "Invalid values"};
inline constexpr Text kTooManyOrFewPoints{
    "Either too many or too few points defined. Re-enter numbers or select Cancel", "Invalid values"};

// Mouse modes.
// The transform's scratch array could not be allocated: no transform is shown.
inline constexpr Text kFourierNoMemory{"Insufficient memory", "Fourier transform:"};

inline constexpr Text kBisectionSigns{
    "For the Bisection method of zero finding the initial two function values must have opposite sign - please "
    "reselect",
    "Initial points are incorrect"};
// Bisection that ends on a change of sign where f is not small: a jump or a
// pole, not a zero. %s: the method's name, then t and f; kReportHint follows.
inline constexpr const char* kBisectionNoZeroFormat =
    "%s found a change of sign at (%s,%s) but f is not close to zero there: the function jumps or has a pole "
    "rather than a zero.";
// What ends the message of a search that leaves a sequence to report on.
inline constexpr const char* kReportHint =
    " Use the right mouse button to see a report on the sequence of values found.";
inline constexpr const char* kSuccessCaption = "Success";
inline constexpr const char* kFailureCaption = "Failure";
inline constexpr const char* kTangentCaption = "Tangent info:";

// Point files and saving.
inline constexpr Text kUnableToOpen{"Unable to open file", "File Error"};
inline constexpr Text kNotIncreasing{"Time values are not in increasing order", "Invalid data values in file"};
inline constexpr Text kEmptyFile{"The file holds no points: each line must give a value of t and a value of y",
                                 "File Error"};
// Refusals of what a file holds name the line: %d is its number, %s its text
// (shortened).
inline constexpr const char* kNotRegularFormat =
    "%s is not a regular file (it is a %s) and cannot be read as a point file";
inline constexpr const char* kLineNoNumbersFormat =
    "Line %d (\"%s\") does not begin with two numbers: each line must give a value of t and a value of y";
inline constexpr const char* kLineDecimalCommaFormat =
    "Line %d (\"%s\") holds a number with a decimal comma: write the numbers with a decimal point, such as 1.5";
inline constexpr const char* kLineNotIncreasingFormat =
    "Time values are not in increasing order: the t value of line %d (\"%s\") is not greater than the one before";
inline constexpr const char* kLineTimeNotFiniteFormat = "Line %d (\"%s\") has a t value that is not a finite number";
inline constexpr const char* kLineMoreNumbersFormat =
    "Line %d (\"%s\") holds more than two numbers: each line must give a value of t and a value of y";
inline constexpr const char* kLineTrailingTextFormat =
    "Line %d (\"%s\") holds text after its two numbers: each line must give a value of t and a value of y";
// %s: the encoding its byte-order mark names, such as "UTF-16 little-endian".
inline constexpr const char* kWideEncodingFormat =
    "The file is encoded in %s: a point file must be saved as UTF-8 or ASCII text";
inline constexpr Text kOnePoint{"The file holds only one point: a point file needs at least two points", "File Error"};
inline constexpr const char* kTimeRangeFormat =
    "The t values run from %g to %g, a range too wide to compute the integral and the transform with";
inline constexpr const char* kTimeSpacingFormat =
    "The %d steps of t from %g to %g lie too close together to compute with";
inline constexpr Text kFileTooBig{"There is not enough memory to load all the points of this file", "File Error"};
inline constexpr Text kSaveNoFunction{"Enter a function from Setup->function before saving points",
                                      "No function defined"};
inline constexpr Text kSaveNoIntegral{
    "Integral values have not been calculated - use Setup->Display to define the method of calculation",
    "Cannot save the integral"};
inline constexpr Text kSaveNoDerivative{
    "Derivative values have not been calculated - use Setup->Display to define the method of calculation",
    "Cannot save the derivative"};
inline constexpr Text kSaveNoZero{"No zero finding has been performed - use Mode->Zero to calculate a sequence",
                                  "Cannot save the zero sequence"};
inline constexpr Text kWriteError{"Unable to write to file specified", "Write error"};
// A drawing that cannot be rendered into the file asked for.
inline constexpr const char* kExportErrorCaption = "Export error";
// The error of a difference derivative (batch tool) for other functions.
inline constexpr Text kErrorNeedsKeypad{
    "The error of a difference derivative needs the exact derivative, which only a keypad function has.",
    "Derivative error"};
inline constexpr Text kStudyNeedsKeypad{
    "The error of an integration rule needs the function itself between the samples, which only a keypad "
    "function has.",
    "Integral error"};
inline constexpr Text kStudyNeedsDistance{
    "The integral from the initial t to the t studied is 0 for every step: choose a t other than the initial t.",
    "Integral error"};

// Closing.
inline constexpr Text kDirtyOnClose{"Do you want to save?", "Drawing has changed"};

// Display dialog: the largest pen the drawing takes.
inline constexpr int kMaxPenSize = 10;
inline constexpr const char* kPenTooLargeFormat = "The pen size must lie between 1 and %d";
inline constexpr const char* kPenTooLargeCaption = "Invalid pen size";

// Where a keyed or typed formula goes wrong: expr/formula.h (formula_text).

// A found zero outside the drawn range.
inline constexpr const char* kZeroOutsideView = "The zero lies outside the drawn range.";

}  // namespace kurvelon::msg
