#pragma once

namespace kurvelon {

enum class WaveType { Square, Triangular };

// Parameters of a square or triangular wave.
struct WaveValues {
    double amplitude = 1.0;
    double period = 2.0;
    double phase = 0.0;  // radians of one cycle: 2*pi shifts by one period
    double offset = 0.0;
    WaveType type = WaveType::Square;
};

}  // namespace kurvelon
