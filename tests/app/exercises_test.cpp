/*
 * Checks the table of exercises and the way one of them is picked at random. The first tests walk
 * the table that Exercises returns: titles against a fixed list, the form of the texts, and the
 * formulas, which FormulasIn cuts out of the prose and LexFormula and ValidateFunc then judge. The
 * others follow the pick from a seed through RandomProblemNumberFromSeed to a number from 0 to
 * 32767, which ProblemIndexFromRandom maps to an index below kProblemCount.
 */
#include "app/exercises.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "expr/formula.h"
#include "expr/validate.h"

namespace kurvelon {
namespace {

// The captions exactly as the message box shows them, blanks included;
// titles 0 and 4 use the typographic apostrophe U+2019, title 45 a plain one.
const std::array<const char*, kExerciseCount> kTitles = {
    "There\xE2\x80\x99s nothing like a zero?",
    " The plot thickens.",
    "Functions with pretentions.",
    "Deriving symmetry.",
    "That\xE2\x80\x99s odd.",
    "Predictably random? ",
    "The hidden quest.",
    "The root of the problem. ",
    " Radical roots. ",
    "Is this a fix?",
    "Broadly discrete. ",
    "Slowing down the transform.  ",
    "The biased integral. ",
    "Damped oscillations.",
    "Generally square.",
    "Partially  square.",
    "Converging sequence.",
    "The Golden Ratio.",
    "Inverse differentiation? ",
    "Inverse integration? ",
    "Even sums can be odd! ",
    "An oddity.",
    "Integrating periodicity.",
    "Exponentials.",
    "Scaling the plot.",
    "Around calculus.",
    "Standing waves.",
    "The charging capacitor. ",
    "The soft crash.",
    "The guaranteed deviation.",
    "Total reality! ",
    "Imagine that! ",
    "The Babylonian root.",
    "Maximum value. ",
    "Stationary Values.",
    "Destructive interference.",
    "Exponential growth. ",
    "Discretely increasing.",
    "Flexing the graph. ",
    "A shift in time. ",
    "Evenly defined. ",
    "An odd definition. ",
    "Just like a log.",
    "The mysteriously disappearing graph. ",
    "Identifying the inverse.",
    "Don't be phased.",
    "A new wave.",
    "Fundamentally square.",
    "The eternal wave.",
    "Solving the plot.",
    "Damping by the slider.",
    "Nine is one.",
    "The slope of the error.",
    "One digit or twice the digits.",
    "Folding at Nyquist.",
};

// Counts characters, not bytes: in UTF-8 the bytes that continue a character have the form
// 10xxxxxx, and these are skipped. The apostrophe E2 80 99 thus counts as one.
std::size_t CodePoints(const std::string& s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF, which is what bytes above 0x7F become where char is signed.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST(ExerciseData, TitlesAreExactlyTheCaptions) {
    const Exercise* ex = Exercises();
    ASSERT_NE(ex, nullptr);
    for (int i = 0; i < kExerciseCount; ++i) {
        // An ASSERT, since building a std::string from a null pointer is undefined.
        ASSERT_NE(ex[i].title, nullptr) << i;
        EXPECT_EQ(std::string(ex[i].title), std::string(kTitles[i])) << "title " << i;
    }
    // No two exercises share a title, blanks aside.
    std::set<std::string> bare;
    for (int i = 0; i < kExerciseCount; ++i) {
        std::string t = ex[i].title;
        // A title of nothing but blanks survives this: find_first_not_of returns npos and the
        // whole string is erased, then npos + 1 wraps to 0 and the second erase has nothing left
        // to remove. Blanks inside a title stay.
        t.erase(0, t.find_first_not_of(' '));
        t.erase(t.find_last_not_of(' ') + 1);
        EXPECT_TRUE(bare.insert(t).second) << "title " << i << " repeats: " << t;
    }
}

TEST(ExerciseData, EveryTextIsOneParagraphEndingInItsOnlyQuestion) {
    const Exercise* ex = Exercises();
    for (int i = 0; i < kExerciseCount; ++i) {
        ASSERT_NE(ex[i].text, nullptr) << i;
        const std::string text = ex[i].text;
        const std::size_t n = CodePoints(text);
        EXPECT_GE(n, 73u) << "text " << i;
        EXPECT_LE(n, 669u) << "text " << i;
        // Where char is signed, bytes from 0x80 up are negative and fail the lower bound; where it
        // is unsigned, they fail the upper one.
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; }))
            << "text " << i << " has a control or non-ASCII character";
        EXPECT_EQ(text.find("  "), std::string::npos) << "text " << i << " has a double blank";
        // Needed before the next lines: back() is undefined on an empty string, and size() - 1
        // would wrap.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '?') << "text " << i;
        // If the first question mark is also the last character, there is no other.
        EXPECT_EQ(text.find('?'), text.size() - 1) << "text " << i << " asks more than once";
    }
}

TEST(ExerciseData, ProgramNamedInExactlyNineTextsAndNoTextbookReferences) {
    const std::set<int> naming = {5, 6, 11, 25, 33, 34, 47, 48, 49};
    const Exercise* ex = Exercises();
    for (int i = 0; i < kExerciseCount; ++i) {
        const std::string text = ex[i].text;
        // Two bools are compared, so the test fails both when a listed text lacks the name and
        // when an unlisted one has it.
        EXPECT_EQ(text.find("Kurvelon") != std::string::npos, naming.count(i) == 1) << "text " << i;
        const std::string lower = Lower(text);
        // The search finds parts of words as well, so "homepage" would count as "page".
        for (const char* word : {"textbook", "book", "page", "chapter"})
            EXPECT_EQ(lower.find(word), std::string::npos) << "text " << i << " mentions " << word;
    }
}

// Extracts every formula written as "f(t)=..." or "fix(t)=..." in the texts: it
// runs to the next blank, minus sentence punctuation and any closing bracket
// that belongs to the prose.
std::vector<std::string> FormulasIn(const std::string& text) {
    std::vector<std::string> found;
    // The list holds the formulas of the first marker before those of the second, not in the order
    // of the text.
    for (const std::string marker : {"f(t)=", "fix(t)="}) {
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
            if (marker == "f(t)=" && at >= 2 && text.compare(at - 2, 2, "fi") == 0) continue;
            const std::size_t begin = at + marker.size();
            // Without a further blank find returns npos, and npos - begin is still longer than the
            // rest, so substr takes everything to the end.
            std::string formula = text.substr(begin, text.find(' ', begin) - begin);
            while (!formula.empty() && std::string(",.;:?").find(formula.back()) != std::string::npos)
                formula.pop_back();
            // The punctuation must be gone first, or it would hide the bracket. From "(enter
            // f(t)=sin(t))." comes "sin(t)).", then "sin(t))"; two closing brackets against one
            // opening leave one to drop, and "sin(t)" is balanced and stays.
            while (!formula.empty() && formula.back() == ')' &&
                   std::count(formula.begin(), formula.end(), ')') > std::count(formula.begin(), formula.end(), '('))
                formula.pop_back();
            found.push_back(formula);
        }
    }
    return found;
}

TEST(ExerciseData, EveryFormulaToEnterCanBeTypedOnTheKeypad) {
    const Exercise* ex = Exercises();
    std::size_t count = 0;
    for (int i = 0; i < kExerciseCount; ++i) {
        for (const std::string& formula : FormulasIn(ex[i].text)) {
            ++count;
            const TypedFormula typed = LexFormula(formula);
            // The tokens mean nothing when lexing failed, so the test ends here with the lexer's
            // own error.
            ASSERT_TRUE(typed.ok) << "text " << i << ": " << formula << ": " << typed.error;
            EXPECT_EQ(ValidateFunc(typed.tokens), 1) << "text " << i << ": " << formula;
        }
    }
    // Guards the extraction itself: most exercises give at least one formula.
    EXPECT_GE(count, 50u);
}

TEST(ProblemChoice, MapsRandomNumbersToExercises) {
    struct Case {
        int r;
        int index;
    };
    // The borders fit r * 49 / 32767 rounded to the nearest whole number: 334 gives 0.4995 and
    // stays at 0, 335 gives 0.501 and goes to 1. Numbers outside 0 to 32767 are held at the first
    // or last index.
    const Case cases[] = {
        {0, 0},      {334, 0}, {335, 1},    {16383, 24}, {16384, 25},
        {32767, 49}, {-1, 0},  {-32768, 0}, {32768, 49}, {100000, 49},
    };
    for (const Case& c : cases) EXPECT_EQ(ProblemIndexFromRandom(c.r), c.index) << "r = " << c.r;
}

TEST(ProblemChoice, EndExercisesAreHalfAsLikelyAsTheOthers) {
    std::array<int, kProblemCount> hits{};
    int previous = 0;
    for (int r = 0; r <= 32767; ++r) {
        const int index = ProblemIndexFromRandom(r);
        // Both are ASSERTs because index addresses hits right after them. As previous starts at 0,
        // this one excludes negative values too.
        ASSERT_GE(index, previous) << "r = " << r;  // the mapping never goes back
        ASSERT_LT(index, kProblemCount) << "r = " << r;
        ++hits[static_cast<std::size_t>(index)];
        previous = index;
    }
    EXPECT_EQ(hits[0], 335);
    EXPECT_EQ(hits[kProblemCount - 1], 335);
    for (int i = 1; i < kProblemCount - 1; ++i)
        EXPECT_TRUE(hits[static_cast<std::size_t>(i)] == 668 || hits[static_cast<std::size_t>(i)] == 669)
            << "exercise " << i << " reached by " << hits[static_cast<std::size_t>(i)];
}

TEST(ProblemChoice, RandomNumbersStayInRangeAndDependOnTheSecond) {
    // Start-up times a second apart must not keep showing the same exercise.
    const std::uint32_t start = 1700000000u;
    std::set<int> numbers;
    std::set<int> exercises;
    for (std::uint32_t s = start; s < start + 60; ++s) {
        const int r = RandomProblemNumberFromSeed(s);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
        EXPECT_EQ(RandomProblemNumberFromSeed(s), r) << "the same seed gives the same number";
        numbers.insert(r);
        exercises.insert(ProblemIndexFromRandom(r));
    }
    // Sixty seeds may collide a few times, so a handful of repeats is allowed.
    EXPECT_GE(numbers.size(), 55u);
    EXPECT_GE(exercises.size(), 20u);
    // Both halves of the range are reached.
    EXPECT_LT(*numbers.begin(), 16384);
    // The set is sorted, so its first and last elements are the smallest and largest number drawn;
    // 16384 is where the upper half begins.
    EXPECT_GE(*numbers.rbegin(), 16384);

    // This variant takes no seed, so its result cannot be foretold and the range is what can be
    // checked.
    for (int k = 0; k < 5; ++k) {
        const int r = RandomProblemNumber();
        EXPECT_GE(r, 0);
        EXPECT_LE(r, 32767);
    }
}

}  // namespace
}  // namespace kurvelon
