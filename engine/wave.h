#pragma once

namespace kurvelon {

enum WaveType : long { WAVE_SQUARE = 140, WAVE_TRIANGULAR = 141 };

// Parameters of a square or triangular wave.
struct WaveValues {
    double amplitude = 1.0;
    double period = 2.0;
    double phase = 0.0;   // radians of one cycle: 2*pi shifts by one period
    double offset = 0.0;
    long type = WAVE_SQUARE;  // 140 square, any other value triangular
};

}  // namespace kurvelon
