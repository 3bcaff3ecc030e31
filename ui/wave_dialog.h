// The Wave definition dialog: amplitude, period, phase and offset of a
// square or triangular wave.
#pragma once
#include <array>
#include <string>
#include <optional>

#include "app/hub.h"
#include "app/wave_description.h"
#include "ui/form.h"

namespace kurvelon {

class WaveDialog : public Form<WaveField> {
public:
    WaveDialog(QWidget* parent, MainWindowHub* hub);
    void SetWaveValues(WaveValues new_values);
    const std::optional<WaveValues>& Copy() const { return working_wave_; }

protected:
    bool CanClose() override;

private:
    MainWindowHub* hub_;
    std::optional<WaveValues> working_wave_;
    std::array<std::string, 4> shown_;  // amplitude, period, phase, offset as shown
};

}  // namespace kurvelon
