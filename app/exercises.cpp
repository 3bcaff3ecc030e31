/*
 * Holds a fixed table of teaching exercises, each a title and a text, and picks one of them from
 * the clock at start-up. The pick runs in two steps: a seed is turned into a number from 0 to
 * 32767, and ProblemIndexFromRandom then scales that number to a table index. The two steps share
 * the range 0 to 32767, so a change to one needs the matching change to the other. The table is
 * constant and each generator lives for a single call, so no state carries over between calls.
 * Position in the table matters, because the pick can only land among the first fifty entries.
 */
#include "app/exercises.h"

#include "expr/tr.h"

#include <ctime>
#include <random>

namespace kurvelon {
namespace {

// Formulas are written as they are typed on the keypad: there is no unary
// minus (-t is -1*t), e and pi come from the constant dialog (the exact
// constants; 3.1415927 typed in digits stays that number), and a function's
// argument is always bracketed. Every range and
// sampling interval respects the limit of 2 to 1500 sampling intervals at each
// step, in the order the text gives the steps. The numbers quoted (zeros,
// extreme values, probabilities, integrals, transform lines, iteration
// counts) were checked by recomputing them, and by running each exercise
// through the batch front end, when the texts were written.
constexpr Exercise kExercises[kExerciseCount] = {
    {N_("There\u2019s nothing like a zero?"),
     N_("Enter f(t)=t^6-6*t^5+15*t^4-20*t^3+15*t^2-6*t+1, which is (1-t)^6 multiplied out. "
        "Set the sampling interval to 0.01, then the t-axis to 0.99 <= t < 1.01, then the "
        "interval to 0.0001, and the y-axis limits to -1e-14 and 1e-14. The true function is "
        "never negative and has a six-fold zero at t=1, yet near t=1 the samples scatter "
        "above and below zero. Try Newton-Raphson from any point of the range, then bisection "
        "between two neighbouring samples of opposite sign; if bisection speaks of a jump or "
        "a pole, that too is the scatter. Why does Newton-Raphson give up at once, and why "
        "does bisection settle on a point that depends on where you click rather than on t=1?")},

    {N_(" The plot thickens."),
     N_("Enter f(t)=sin(t^2) and set the t-axis to 0 <= t < 20, keeping the sampling interval "
        "0.1, and switch the derivative off in Setup->Display, or its swing of about +-40 "
        "sets the y-axis and flattens the sine. The oscillations crowd together as t grows, "
        "and towards the right the curve turns into a jagged pattern that no longer looks "
        "like a sine at all. Now set the sampling interval to 0.02 and the plot thickens into "
        "a dense band. The local angular frequency of sin(t^2) is 2*t, and a sampled "
        "oscillation can only be followed while there are more than two samples per cycle. "
        "Beyond about which value of t can the interval 0.1 no longer follow the oscillation?")},

    {N_("Functions with pretentions."),
     N_("Enter f(t)=arcsin(sin(t)) on -10 <= t < 10 with sampling interval 0.02 and show it "
        "with its exact derivative in Setup->Display. Since arcsin undoes sin, the function "
        "has pretensions to being simply t, but its graph is a zigzag between about -1.57 and "
        "1.57 and its derivative jumps between 1 and -1. Use Mode->Display position to click "
        "on the curve of f at t=1, t=2 and t=4 and compare the values shown with t. On which "
        "interval is arcsin(sin(t)) really equal to t, and what is it equal to on the next "
        "interval to the right?")},

    {N_("Deriving symmetry."),
     N_("A function is even if f(-t)=f(t) and odd if f(-t)=-f(t). Enter the even function "
        "f(t)=t^4-3*t^2 on -3 <= t < 3 and show it with its exact derivative in Setup->Display; "
        "then do the same for the odd function f(t)=t^3-2*t. Compare each derivative curve on "
        "the two sides of t=0, and differentiate f(-t)=f(t) with the chain rule to check what "
        "you see. What symmetry does the derivative of an even function have, and what symmetry "
        "does the derivative of an odd function have?")},

    {N_("That\u2019s odd."), N_("Odd functions satisfy f(-t)=-f(t), like t^3 and sin(t). Enter f(t)=t^3*sin(t), set "
                                "the t-axis to -2 <= t < 2 and the sampling interval to 0.01, then enter "
                                "f(t)=sin(t^3), and each time use Mode->Display position to compare the values at "
                                "t=1.5 and t=-1.5. The first is the product of two odd functions, the second one odd "
                                "function applied to another. Which of the two is odd, and what general rules for "
                                "products and for compositions of odd functions do they suggest?")},

    {N_("Predictably random? "),
     N_("Each time Kurvelon starts it picks one of its 50 exercises at random. Suppose all 50 "
        "were equally likely and each start independent of the last. Enter f(t)=1-0.98^t, set "
        "the sampling interval to 1 and then the t-axis to 0 <= t < 101: f(t) is the chance "
        "that the exercise you see now comes up again within the next t starts. Read it at t=1 "
        "with Mode->Display position and find where the curve first passes 0.5. What is the "
        "probability of the same exercise twice running, and after how many more starts is a "
        "repeat of this one more likely than not?")},

    {N_("The hidden quest."), N_("Suppose each of Kurvelon's 50 exercises were equally likely at every start, "
                                 "independently of the others. The chance that one particular exercise stays hidden "
                                 "for n starts in a row is then 0.98^n. Enter f(t)=0.98^t, set the sampling interval "
                                 "to 1 and then the t-axis to 0 <= t < 301, and read the value at t=300 with "
                                 "Mode->Display position. What is the chance that a given exercise is never shown in "
                                 "300 starts, and why is it close to e^(-6)?")},

    {N_("The root of the problem. "),
     N_("Enter f(t)=t^2-2049 on 0 <= t < 100 and find its positive zero, the square root of "
        "2049, with Mode->Zero find, Newton-Raphson and an accuracy of 8 significant figures. "
        "Start once by clicking near t=1 and once near t=45, and compare the reports of the "
        "iterates (right mouse button). Newton-Raphson is said to double the number of correct "
        "figures at every step. Why then does the start near t=1 need more than twice as "
        "many iterations, and what happens to the iterates during its first few steps?")},

    {N_(" Radical roots. "), N_("To solve (t+4)^0.5=t one usually squares both sides and gets t^2-t-4=0. Enter "
                                "f(t)=(t+4)^0.5-t on -3 <= t < 6 and find its zero with Newton-Raphson; then enter "
                                "f(t)=t^2-t-4 and find both of its zeros. Compare the results and check each zero of "
                                "the quadratic in the original equation. Which zero of t^2-t-4 is not a solution of "
                                "(t+4)^0.5=t, and why did squaring bring it in?")},

    {N_("Is this a fix?"), N_("Enter f(t)=t^2-2 on 0 <= t < 3. In Mode->Zero find choose User-defined and press "
                              "Function to enter fix(t)=1+1/(t+1); if t=fix(t) then t^2=2, so the fixed point is the "
                              "square root of 2. Start the iteration by clicking near t=1 and look at the report of "
                              "the iterates (right mouse button). Why do the iterates land alternately above and "
                              "below 1.41421, and what does the derivative of fix(t) at the root tell you about how "
                              "fast they close in?")},

    {N_("Broadly discrete. "), N_("Enter f(t)=sin(t), set the t-axis to 0 <= t < 6.5 and the sampling interval to the "
                                  "broad value 0.5, and save the 13 samples with File->Save->Function. Load the file "
                                  "with File->Open: it is now a discrete function given only by its points. In "
                                  "Setup->Display show its derivative, first by forward difference and then by central "
                                  "difference, and compare both with cos(t) at a few samples using Mode->Display "
                                  "position. Which method follows cos(t) more closely, and why does the other one look "
                                  "shifted along the t axis?")},

    {N_("Slowing down the transform.  "),
     N_("Enter f(t)=e^(-1*t^2), keep the t-axis at -5 <= t < 5, set the sampling interval to "
        "0.05, which gives 200 samples, and switch on the Fourier transform in Setup->Display. "
        "Then widen the t-axis to -5 <= t < 5.3, which gives 206 samples. Kurvelon transforms "
        "N samples through a complex transform of length M=N/2, and the work for that length "
        "is about M times the sum of the prime factors of M. Factorise 100 and 103 into "
        "primes. Why does the transform of 206 samples need more than seven times the work of "
        "the transform of 200 samples?")},

    {N_("The biased integral. "),
     N_("Enter f(t)=e^t on 0 <= t < 2.1, so that the last sample is at t=2, and in "
        "Setup->Display show the integral by the trapezoidal rule with initial value t=0. Save "
        "it with File->Save->Integral and read the value at t=2 in the file; the exact integral "
        "from 0 to 2 is e^2-1, about 6.38906. Each trapezium lies above the curve here because "
        "e^t bends upwards, so the rule is biased. By roughly how much does the trapezoidal "
        "value exceed e^2-1, and how does the excess change when you halve the sampling "
        "interval to 0.05?")},

    {N_("Damped oscillations."),
     N_("Enter f(t)=e^(-0.5*t)*cos(5*t) on 0 <= t < 10 with sampling interval 0.01: a cosine "
        "of period 2*pi/5, about 1.257, whose amplitude decays like e^(-0.5*t). Use "
        "Mode->Display position to read the heights of the first few maxima after t=0, and "
        "divide each by the one before. By what factor does the height fall from one maximum "
        "to the next, and why is the factor the same for every pair of successive maxima?")},

    {N_("Generally square."),
     N_("The keypad has no square-wave key, but a general function can make one: (x^2)^0.5 is "
        "the size of x, so x/(x^2)^0.5 is 1 or -1 by the sign of x. Enter "
        "f(t)=sin(3.1415927*t)/(sin(3.1415927*t)^2)^0.5, with pi rounded to eight digits, on "
        "-2 <= t < 2 with sampling interval 0.01; it is a "
        "square wave of amplitude 1 and period 2. The curve has a gap at t=0, where the sample "
        "is undefined, yet none at t=1 or t=-1, where sin(pi*t) should be zero as well. What is "
        "computed at t=0, and why does the rounded pi, 3.1415927, make t=1 different?")},

    {N_("Partially  square."),
     N_("A square wave of amplitude 1 and period 2*pi that jumps up at t=0 is the sum of the "
        "series 4/pi*(sin(t)+sin(3*t)/3+sin(5*t)/5+...). Enter the partial sum "
        "f(t)=4/pi*(sin(t)+sin(3*t)/3+sin(5*t)/5+sin(7*t)/7) on -4 <= t < 4 with sampling "
        "interval 0.01 and read the height of the first peak to the right of t=0 with "
        "Mode->Display position. Then add the term sin(9*t)/9 and read it again. How high is "
        "the peak with four terms, and does the fifth term lower it noticeably or mainly move "
        "it closer to the jump?")},

    {N_("Converging sequence."),
     N_("Enter f(t)=2*t^3-12*t^2+14*t+5 on -1 <= t < 5 and find its largest zero by bisection "
        "(Mode->Zero find, default accuracy of 4 significant figures), clicking first near "
        "t=3, then near t=4.5. Save the iterates with File->Save->Zero find sequence and read "
        "the file back with File->Open: the sequence is now the function, plotted against the "
        "iteration number; its first two values are your two clicks. Show its derivative by "
        "forward difference, the step from each iterate to the next (its last value repeats "
        "the one before: the last iterate has no next). What happens to the size of the "
        "steps, and what value does the sequence converge to?")},

    {N_("The Golden Ratio."), N_("The golden ratio is the positive zero of f(t)=t^2-t-1. Enter f(t) on -2 <= t < 3 and "
                                 "find both zeros with Newton-Raphson. Then choose the user-defined method in "
                                 "Mode->Zero find with fix(t)=1+1/t, which follows from dividing t^2=t+1 by t, and "
                                 "start it near t=-0.8, close to the negative zero. Which zero does the fix-point "
                                 "iteration reach, and why can it never settle on the other one, given the size of the "
                                 "derivative of fix(t) there?")},

    {N_("Inverse differentiation? "),
     N_("Test whether integration undoes differentiation. Enter f(t)=t^2+3 on -3 <= t < 3, "
        "show its exact derivative in Setup->Display and save the derivative with "
        "File->Save->Derivative. Load that file with File->Open, so that the derivative 2*t is "
        "now the function, and show its integral by the trapezoidal rule with initial value "
        "t=0. Compare the integral with the original f(t) at a few points using Mode->Display "
        "position. What function do you get back instead of t^2+3, and what did the "
        "differentiation throw away?")},

    {N_("Inverse integration? "),
     N_("Test whether differentiation undoes integration. Enter f(t)=t*cos(t) on -5 <= t < 5 "
        "with sampling interval 0.05, show its integral by the trapezoidal rule with initial "
        "value t=0 and save it with File->Save->Integral. Load the file with File->Open and "
        "show the derivative of this new function, first by forward and then by central "
        "difference, comparing each with t*cos(t) using Mode->Display position. Does "
        "differentiating the integral give f(t) back without any lost constant, and which "
        "difference method reproduces it more closely?")},

    {N_("Even sums can be odd! "),
     N_("An integral is a limit of sums. Enter the even function f(t)=e^(-1*t^2) on "
        "-3 <= t < 3 with sampling interval 0.05 and show its integral by the trapezoidal rule "
        "with initial value t=0. Compare the integral at t=1 and t=-1, and at t=2 and t=-2, "
        "with Mode->Display position. Then set the initial value to t=1 and compare again. Why "
        "is the integral of an even function odd when it starts at t=0, and what does it lose "
        "when it starts at t=1?")},

    {N_("An oddity."), N_("Enter the odd function f(t)=t^3-4*t on -3 <= t < 3 and show its integral by the "
                          "trapezoidal rule, first with initial value t=0, then with t=1 and then with t=-2. "
                          "Each time compare the integral at t=2.5 and t=-2.5 with Mode->Display position. For an "
                          "even function the initial value spoils the symmetry of the integral; here it only "
                          "moves the curve up or down. Why does the integral of an odd function stay even "
                          "whatever initial value you choose?")},

    {N_("Integrating periodicity."),
     N_("Choose Setup->Function->Square wave with amplitude 1, period 2, phase 0 and offset 0, "
        "set the sampling interval to 0.01 and show the integral by the trapezoidal rule with "
        "initial value t=0. Then repeat with offset 0.2. The integral of a periodic function "
        "is itself periodic only if the function has mean value zero over one period. What "
        "shape does the integral of the square wave have, and what happens to it when the "
        "offset is 0.2?")},

    {N_("Exponentials."), N_("Enter f(t)=2^t on -2 <= t < 3 and show its exact derivative in Setup->Display. Use "
                             "Mode->Display position to read f(t) and its derivative at t=0, t=1 and t=2, and divide "
                             "each derivative by the function value. Repeat with f(t)=3^t, and then with f(t)=e^t, "
                             "taking e from the constant dialog. What is the ratio for each base, and what does it "
                             "tell you about the derivative of a^t?")},

    {N_("Scaling the plot."),
     N_("Enter f(t)=tan(t), switch the derivative off in Setup->Display and set the sampling "
        "interval to 0.01. The y-axis is scaled to the extreme sample values, about -1256 and "
        "1256, taken at t=-1.57 and t=1.57 next to the poles of tan(t) at -pi/2 and pi/2; the "
        "rest of the curve looks flat, and at each pole a nearly vertical line joins the extreme "
        "sample to the one on the other side of the pole. Now set Setup->Axes limits->y-axis to -5 and 5: the curve is "
        "broken at the poles instead. Why did the first plot look flat, and what are its nearly "
        "vertical lines, which are not part of the graph of tan(t)?")},

    {N_("Around calculus."), N_("Enter f(t)=sin(t) on -5 <= t < 5 with sampling interval 0.05 and in Setup->Display "
                                "show the function, its exact derivative and its integral by the trapezoidal rule with "
                                "initial value t=0; Kurvelon draws the three curves in blue, red and green. The "
                                "derivative cos(t) is the sine curve moved along the t axis, and the integral "
                                "1-cos(t) is the sine curve moved the other way and raised by 1. By how much is each "
                                "moved, and how many differentiations take you all the way round from sin(t) back to "
                                "sin(t)?")},

    {N_("Standing waves."), N_("Two equal waves travelling in opposite directions, sin(5*t-x) and sin(5*t+x), add up "
                               "to a standing wave; at a fixed position x the motion in time is their sum. First set "
                               "the t-axis to 0 <= t < 10, then the sampling interval to 0.02, and switch the "
                               "derivative off in Setup->Display so that f alone sets the y-axis. Then enter "
                               "f(t)=sin(5*t-0.5)+sin(5*t+0.5) and read the amplitude from the numbers on the "
                               "y-axis; enter the function again with x=1 and with x=1.5708 in place of 0.5 and read "
                               "it each time. How does the amplitude depend on x, and what is special about the "
                               "position x=1.5708?")},

    {N_("The charging capacitor. "),
     N_("A capacitor charged through a resistor from a 10 V supply, with time constant RC=2 s, "
        "has the voltage v(t)=10*(1-e^(-0.5*t)). Enter it as f(t) on 0 <= t < 12 with sampling "
        "interval 0.05 and read the gradient at t=0 from the derivative curve with "
        "Mode->Display position. Then enter f(t)=10*(1-e^(-0.5*t))-9 and find its zero with "
        "Newton-Raphson. Where does the tangent at t=0 reach 10 V, and how long does the "
        "capacitor take to reach 9 V?")},

    {N_("The soft crash."), N_("A lander's height above the ground is t^2-10*t+25 metres at time t seconds; it "
                               "touches down at t=5 with zero speed, a soft crash. Enter it as f(t) on 0 <= t < 10 "
                               "with sampling interval 0.05 and try to find the touchdown time by bisection, then by "
                               "Newton-Raphson from t=1 with 6 significant figures, saving the sequence with "
                               "File->Save->Zero find sequence to count the iterations. Compare with "
                               "f(t)=t^2-10*t+24, whose zeros cross the axis. Why can bisection not be used for the "
                               "touchdown, and why does Newton-Raphson need about three times as many iterations?")},

    {N_("The guaranteed deviation."),
     N_("Enter f(t)=cos(t)-t on -1 <= t < 2. Its zero lies between t=0 and t=1, where f "
        "changes sign, and bisection halves that bracket at every step, so after n steps the "
        "zero is guaranteed to lie in an interval of length 2^(-n). Find it by bisection, "
        "clicking near t=0 and near t=1, first with accuracy 4 and then with 8 significant "
        "figures, and save each sequence with File->Save->Zero find sequence to count the "
        "iterations. How many extra iterations do the four extra figures cost, and how does "
        "the guarantee explain that number?")},

    {N_("Total reality! "), N_("Enter the even function f(t)=e^(-1*t^2), keep the t-axis at -5 <= t < 5 and the "
                               "sampling interval at 0.1, and show the Fourier transform as real and imaginary parts "
                               "in Setup->Display. The transform refers its phases to t=0. Then enter "
                               "f(t)=e^(-1*(t-1)^2), the same bell moved to t=1, and compare. Why is the imaginary "
                               "part zero at every frequency for the first function, and what happens to the real "
                               "and imaginary parts when the bell is moved?")},

    {N_("Imagine that! "), N_("Enter the odd function f(t)=t*e^(-1*t^2), keep the t-axis at -5 <= t < 5 and the "
                              "sampling interval at 0.1, and show the Fourier transform as real and imaginary parts "
                              "in Setup->Display. Compare the two curves of the transform window. Why is the real "
                              "part practically zero at every frequency, and what sign does the imaginary part have "
                              "at the positive frequencies?")},

    {N_("The Babylonian root."), N_("Enter f(t)=t^2-2049 on 0 <= t < 100. In Mode->Zero find choose the user-defined "
                                    "method with fix(t)=0.5*(t+2049/t), the ancient Babylonian rule for square roots, "
                                    "start near t=10 and look at the report of the iterates (right mouse button). Then "
                                    "find the zero with Newton-Raphson from about the same place and compare the two "
                                    "reports. Why do the two reports look alike, and how is fix(t) related to f(t) and "
                                    "its derivative?")},

    {N_("Maximum value. "), N_("An open box is made from a square card of side 20 cm by cutting a square of side t "
                               "from each corner and folding up the sides, so its volume is t*(20-2*t)^2. Enter it as "
                               "f(t) on 0 <= t < 10 with sampling interval 0.01, show the exact derivative and use "
                               "Kurvelon's Mode->Tangents to find where the tangent is horizontal. Then enter the "
                               "derivative f(t)=(20-2*t)*(20-6*t) and find its zero between 0 and 5 with "
                               "Newton-Raphson. What cut t gives the largest volume, and what is that volume?")},

    {N_("Stationary Values."),
     N_("Enter f(t)=3*t^4-4*t^3 on -1 <= t < 2 with sampling interval 0.01 and show its exact "
        "derivative 12*t^3-12*t^2 in Setup->Display. The function is stationary where the "
        "derivative is zero, at t=0 and t=1. Use Kurvelon's Mode->Tangents at both points and "
        "look at the sign of the derivative curve on either side of each. Which stationary "
        "point is a minimum and which is a point of inflection, and how does the derivative "
        "curve tell them apart?")},

    {N_("Destructive interference."),
     N_("Enter f(t)=sin(10*t)+sin(11*t) on 0 <= t < 20 with sampling interval 0.02. The two "
        "waves drift in and out of step, so their sum swells and dies away in beats. Use "
        "Mode->Display position to find the times at which the sum dies away completely, and "
        "compare them with the identity sin(a)+sin(b)=2*sin((a+b)/2)*cos((a-b)/2). At what "
        "times do the two waves cancel, and how does their spacing follow from the two "
        "frequencies?")},

    {N_("Exponential growth. "),
     N_("A culture starts with 100 bacteria and grows as 100*e^(0.3*t), t in hours. Enter it "
        "as f(t) on 0 <= t < 10, read it at t=0, t=2 and t=4 with Mode->Display position and "
        "compare the ratios of successive values. To find when the culture reaches 1000 "
        "bacteria, enter f(t)=100*e^(0.3*t)-1000 and use Newton-Raphson. When does the "
        "culture reach 1000 bacteria, and why does it take the same time to double wherever "
        "you start the clock?")},

    {N_("Discretely increasing."),
     N_("With a text editor, write a point file squares.pts of six lines, each holding t and "
        "y separated by a blank: 0 0, 1 1, 2 4, 3 9, 4 16 and 5 25, with no heading line; the "
        "t values must increase strictly from line to line. Load it with File->Open, show the "
        "derivative by forward difference in Setup->Display and read its values at t=0 to 4 "
        "with Mode->Display position. Which numbers does the forward difference give, and why "
        "are they the odd numbers rather than the values 2*t of the exact derivative?")},

    {N_("Flexing the graph. "),
     N_("Enter f(t)=e^(-1*t^2) on -3 <= t < 3 with sampling interval 0.01 and show its exact "
        "derivative. The graph flexes, changing from bending down to bending up, at its points "
        "of inflection, where the derivative has its largest and smallest values. Find those "
        "points with Mode->Display position on the derivative curve and draw the tangents "
        "there with Mode->Tangents. Where are the points of inflection, and what are the "
        "gradients of the tangents there?")},

    {N_("A shift in time. "), N_("Enter f(t)=e^(-1*t^2) on -8 <= t < 8 with sampling interval 0.1 and show the Fourier "
                                 "transform as amplitude and phase in Setup->Display. Point at the dots of the first "
                                 "few frequencies in the Fourier window: its status line reads off the frequency, the "
                                 "amplitude and the phase of the dot under the pointer; write them down, since a new "
                                 "function replaces the transform. Then enter f(t)=e^(-1*(t-2)^2), the same pulse "
                                 "delayed by 2, and read the same frequencies again. Which of amplitude and phase "
                                 "changes when the pulse is delayed, and how does the new phase depend on the "
                                 "frequency?")},

    {N_("Evenly defined. "), N_("Any function f can be split into an even part (f(t)+f(-t))/2 and an odd part. For "
                                "e^t the even part is cosh(t), which you enter as f(t)=0.5*(e^t+e^(-1*t)) on "
                                "-3 <= t < 3, taking e from the constant dialog. Show it with its exact derivative, "
                                "check with Mode->Display position that the values at t=2 and t=-2 agree, and find "
                                "the smallest value. Where is the minimum and what is its value, and why must the "
                                "derivative of every differentiable even function be zero at t=0?")},

    {N_("An odd definition. "),
     N_("A function is odd when f(-t)=-f(t). The odd part of e^t is sinh(t), which you enter "
        "as f(t)=0.5*(e^t-e^(-1*t)) on -3 <= t < 3, taking e from the constant dialog. Use "
        "Mode->Display position to compare the values at t=1.5 and t=-1.5 and to read the "
        "value at t=0. Then enter f(t)=t^3+1, which is not odd, and see where it crosses the "
        "line t=0. Why must every odd function that is defined at t=0 pass through the "
        "origin?")},

    {N_("Just like a log."),
     N_("Enter f(t)=1/t, set the t-axis to 0.2 <= t < 5.2 and the sampling interval to 0.01, "
        "and in Setup->Display show only the integral, by Simpson's rule with initial value "
        "t=1. Read the integral at t=2 and t=3 with Mode->Display position, then enter "
        "f(t)=ln(t), tick Function again in Setup->Display and read its values there. The integral of 1/t from 1 behaves just like a "
        "logarithm. Which logarithm is it, and what values does the integral give at t=2 and "
        "t=3?")},

    {N_("The mysteriously disappearing graph. "),
     N_("Every real number has a real cube root, so (-8)^(1/3) ought to be -2. Enter "
        "f(t)=t^(1/3) on -5 <= t < 5: the whole left half of the graph disappears, and zero "
        "finding is refused because of undefined values. Think about how a power a^b is "
        "computed when b is not a whole number, remembering that 1/3 is stored only "
        "approximately. Then enter f(t)=t/(t^2)^(1/3), which has the same values for t>0; at "
        "t=0 itself it is 0/0, so that one sample stays a gap. Why does the left half of "
        "t^(1/3) disappear, and why does the second formula bring it back with the correct "
        "negative cube roots?")},

    {N_("Identifying the inverse."),
     N_("Enter f(t)=ln(t+(t^2+1)^0.5) on -3 <= t < 3 and read its values at t=0, t=1 and t=2 "
        "with Mode->Display position. Then enter f(t)=0.5*(e^t-e^(-1*t)) and "
        "f(t)=0.5*(e^t+e^(-1*t)) in turn, taking e from the constant dialog, and read each at "
        "the values you found. An inverse maps each value back to its t, and its gradient is "
        "the reciprocal of the gradient of the original at the matching point. Which of the "
        "two is the inverse of ln(t+(t^2+1)^0.5), and how do the exact derivatives at t=0 "
        "confirm it?")},

    {N_("Don't be phased."), N_("Enter f(t)=cos(2*pi*t) on -5 <= t < 5 with sampling interval 0.1, ten whole cycles, "
                                "and show the Fourier transform as amplitude and phase in Setup->Display. Point at "
                                "the dots at frequency 1 in the Fourier window: its status line reads off the "
                                "amplitude and the phase there. Then enter f(t)=sin(2*pi*t) and f(t)=sin(2*pi*t+1) "
                                "and read frequency 1 again after each, as each new function replaces the transform; "
                                "the transform measures phase from the cosine. What phases do you find at frequency 1 "
                                "for the three functions, and what phase do you predict for cos(2*pi*t-2)?")},

    {N_("A new wave."), N_("Choose Setup->Function->Triangular wave with amplitude 1, period 2, phase 0 and "
                           "offset 0, set the sampling interval to 0.01 and show the exact derivative in "
                           "Setup->Display. The triangle rises and falls along straight lines, so its derivative "
                           "is a new wave of its own. Then change the period to 4, and after that the amplitude "
                           "to 3, and look again. What kind of wave is the derivative, and how do its amplitude "
                           "and period depend on the amplitude A and the period P of the triangular wave?")},

    {N_("Fundamentally square."),
     N_("Choose Setup->Function->Square wave with amplitude 1, period 2, phase 0 and offset 0, "
        "keep the t-axis at -5 <= t < 5, five whole periods, set the sampling interval to 0.01 "
        "and open Kurvelon's Fourier transform as amplitude and phase, with the grid on. The "
        "fundamental frequency is 1/2=0.5. Read the amplitudes at the frequencies 0.5, 1, "
        "1.5, 2 and 2.5. Which multiples of the fundamental appear, and what simple rule "
        "involving pi do their amplitudes follow?")},

    {N_("The eternal wave."), N_("A pure sine wave lasts for ever, but Kurvelon sees only the samples in its t range "
                                 "and treats them as one period of an endlessly repeated signal. Enter "
                                 "f(t)=sin(2*pi*t) on -5 <= t < 5 with sampling interval 0.1 and show the Fourier "
                                 "transform as amplitude and phase: there is one sharp line at frequency 1. Now set "
                                 "the t-axis to -5 <= t < 5.4. Why does the same sine wave now spread over many "
                                 "frequencies instead of giving one line?")},

    {N_("Solving the plot."), N_("To solve e^t=3*t, plot the difference: enter f(t)=e^t-3*t on 0 <= t < 3, taking e "
                                 "from the constant dialog. Each point where the curve crosses the t axis solves the "
                                 "equation. Use Kurvelon's Mode->Zero find with Newton-Raphson and 6 significant "
                                 "figures, starting once near each crossing, and check each answer by working out e^t "
                                 "and 3*t there. What are the two solutions of e^t=3*t?")},

    // Five more for the views that came later: the window lists them after
    // the fifty, and the start-up choice stays among the fifty.
    {N_("Damping by the slider."),
     N_("Enter f(t)=e^(-1*a*t)*sin(2*pi*t) on 0 <= t < 5 with sampling interval 0.01, taking e "
        "and pi from the constant dialog. The Parameters panel beside the plot gets a slider "
        "for the damping a. Drag it from 0 to 2, or press its Play button, and watch the "
        "envelope e^(-a*t) pull the oscillation down while its zeros stay at the multiples of "
        "0.5. Use Mode->Display position on the crest near t=1.25 for a few values of a. For "
        "which value of a has the oscillation lost half of its amplitude by t=1?")},

    {N_("Nine is one."), N_("Enter f(t)=sin(2*pi*9*t) on 0 <= t < 2 with sampling interval 0.1, taking pi from the "
                            "constant dialog, and switch on Show the true curve in Setup->Display. The light curve "
                            "is the function itself, nine oscillations a second; the samples every 0.1 trace a "
                            "slow sine instead. Compare sin(2*pi*0.9*k) with sin(2*pi*0.1*k) for whole numbers k. "
                            "Which frequency do the samples show, and why does their sine start downwards where "
                            "the true one starts upwards?")},

    {N_("The slope of the error."),
     N_("Enter f(t)=sin(t) on 0 <= t < 2, click the plot at t=0.5 and open View->Error against "
        "step size. It plots the errors of the forward and central difference derivatives and "
        "of the trapezoidal and Simpson integrals from t=0 against the step h, both axes "
        "logarithmic, with each line's measured slope in the legend. Where the lines fall, "
        "halving h divides the error by 2 to the power of the slope; further left, rounding "
        "takes over and they rise again. At about which h is the forward difference at its "
        "best, at about which the central one, and why does a smaller h then give a worse "
        "derivative?")},

    {N_("One digit or twice the digits."),
     N_("Enter f(t)=t^2-2 on 0 <= t < 3. In Mode->Zero find with 6 significant figures, start "
        "Newton-Raphson near t=1, then the user-defined method with fix(t)=1+1/(t+1), also "
        "near t=1, and open the table of the iterates of each search with the right mouse "
        "button. Newton's order p settles at 2: each step is about the square of the one "
        "before. The fix-point steps shrink by the same factor every time, the rate, and their "
        "log plot is a straight line. How many iterates does each search need, and how does "
        "the rate compare with the size of the derivative of fix(t) at the root?")},

    {N_("Folding at Nyquist."),
     N_("Enter f(t)=sin(2*pi*7*t) on 0 <= t < 2 with sampling interval 0.1, taking pi from the "
        "constant dialog, and open the Fourier transform as amplitude and phase. The Nyquist "
        "frequency 1/(2*0.1)=5 is marked: no line of the transform can lie above it, and the "
        "window says where the 7 Hz content went. Try 6, 8 and 9 in place of 7. At which "
        "frequency does the line of a sine with frequency f between 5 and 10 appear?")},
};

}  // namespace

// Hands out a pointer to the first entry of the constant table, which has static storage, so it
// stays valid for the whole run and must not be freed. The pointer carries no length: a loop over
// all the entries has to stop at kExerciseCount, and one over the entries open to the start-up
// choice at kProblemCount. The array is declared with kExerciseCount, so an extra entry without a
// larger count fails to compile, while a count that is too large compiles and leaves
// value-initialised entries at the end. Being constexpr, the table is built without any
// translation lookup at run time.
const Exercise* Exercises() { return kExercises; }

// Maps a number from 0 to 32767 to a zero-based table index by scaling it to 0 to 49 and rounding
// to the nearest whole number. Rounding gives the two ends half a share: index 0 comes from r=0 to
// 334 and index 49 from r=32433 to 32767, 335 values each, while index 1 comes from r=335 to 1003,
// 669 values. So the first and last of the fifty turn up about 1 time in 98 and an inner one about
// 1 time in 49, which is why the exercise texts only suppose equal chances. Numbers outside the
// range are accepted and end up at the nearer end.
int ProblemIndexFromRandom(int r) {
    // The divisor has to be a double: in integer division r / 32767 would be 0 for every r below
    // 32767. The 0.5 turns the later truncation into rounding. For r=0 the result is 0.5, for
    // r=16383 about 24.9993, for r=16384 about 25.0007 and for r=32767 it is 49.5, giving the
    // indices 0, 24, 25 and 49. The factor 49.0 is the highest index written out as a number, so
    // it does not follow kProblemCount: raising that constant alone would leave the added entries
    // out of reach.
    const double scaled = r / 32767.0 * 49.0 + 0.5;
    // Only a negative r can get here, from -335 downwards, since smaller negative values are
    // lifted to zero or above by the 0.5. The cast below truncates towards zero, so down to
    // r=-1003 it would give 0 even without this test, but r=-1004 scales to about -1.0014 and
    // would become index -1, in front of the table.
    if (scaled < 0.0) return 0;
    // The cast drops the fraction, which for a value that is not negative means rounding down;
    // together with the 0.5 already added this is rounding to nearest. Even the largest 32-bit int
    // scales to only about 3.2 million, so the value fits an int and the conversion is well
    // defined.
    const int index = static_cast<int>(scaled);
    // For r up to 32767 the scaled value stays at or below 49.5, so with fifty entries to choose
    // from this limit changes nothing. It matters for larger arguments: r=33102 scales to about
    // 50.001, which would be index 50, the first entry after the fifty, and is brought back to 49.
    // If kProblemCount were made smaller while the factor 49.0 stayed, the surplus indices would
    // all fall on the last permitted entry, which would then come up far more often than its
    // neighbours.
    return index > kProblemCount - 1 ? kProblemCount - 1 : index;
}

// Turns a seed into a number from 0 to 32767 by seeding a new generator and taking its first
// output. The result depends on the seed alone, so a given seed can be used to repeat a choice or
// to check one. The C++ standard fixes the output sequence of mt19937, and no library
// distribution, whose algorithm may differ between implementations, comes into it, so the number
// is the same on every conforming platform. It is not yet a table index: ProblemIndexFromRandom
// has to scale it first, and using it directly would run far past the end of the table.
int RandomProblemNumberFromSeed(std::uint32_t seed) {
    // The Mersenne Twister's seeding spreads seeds one second apart over the
    // whole range; a plain linear generator would map them to neighbouring
    // numbers and so to the same exercise.
    std::mt19937 generator(seed);
    // Shifting right by 17 leaves 32-17=15 bits, so the largest result is 2^15-1=32767, exactly
    // the divisor in ProblemIndexFromRandom. A different shift would break that match: one bit
    // more kept would send about half of all seeds to the last index, and one bit fewer would
    // leave the upper half of the exercises unreachable. As a worked case, seed 5489 gives the
    // first output 3499211612, which shifts down to 26696; this scales to about 40.42 and so
    // selects index 40. The value is small enough for the cast to int to keep it unchanged.
    return static_cast<int>(generator() >> 17);  // top 15 of 32 bits
}

// Takes the seed from the calendar time, which on the usual platforms counts whole seconds, so two
// calls within the same second return the same number and therefore lead to the same exercise.
// That suits one choice per start; a loop that calls this for several different numbers would
// mostly get repeats. The cast keeps the low 32 bits of the time, and since conversion to an
// unsigned type wraps, a time beyond that range still gives a valid seed. The same holds if the
// clock is unavailable: std::time then returns -1, which becomes the seed 4294967295.
int RandomProblemNumber() { return RandomProblemNumberFromSeed(static_cast<std::uint32_t>(std::time(nullptr))); }

}  // namespace kurvelon
