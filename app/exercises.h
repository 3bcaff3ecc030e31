// The exercises shown at start-up and the random choice of one of them.
#pragma once
#include <cstdint>

namespace kurvelon {

// The start-up choice is among the first fifty; the exercise window lists
// all of them.
inline constexpr int kProblemCount = 50;
inline constexpr int kExerciseCount = 55;

struct Exercise {
    const char* title;  // message-box caption, UTF-8; shown through Tr()
    const char* text;   // the exercise, one paragraph ending in a question
};

// The exercises in index order: constant data, nothing is allocated.
const Exercise* Exercises();

// Maps r (0..32767) to an exercise index: r / 32767 * 49 + 0.5, truncated and
// clamped to 0..49. Exercises 0 and 49 are reached by half as many values as
// the others.
int ProblemIndexFromRandom(int r);

// The first pseudo-random number, 0..32767, of a generator seeded with seed.
int RandomProblemNumberFromSeed(std::uint32_t seed);

// RandomProblemNumberFromSeed seeded with the calendar time in seconds.
int RandomProblemNumber();

}  // namespace kurvelon
