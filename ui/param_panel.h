// The parameters' panel beside the plot: for each parameter the current
// function uses, a slider with its value, limits and step fields and a play
// button, laid out from ParamPanelDescription. It holds no parameters of its
// own: the owner keeps them and is told of every change.
#pragma once
#include <QTimer>
#include <QWidget>
#include <array>

#include "app/param_panel_description.h"
#include "app/parameters.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSlider;

namespace kurvelon {

class ParamPanel : public QWidget {
public:
    class Owner {
    public:
        // Before a change that Undo takes back as one step: a slider press
        // (the whole drag), a key on the slider, a field, the start of play.
        virtual void ParamsChanging() = 0;
        // Parameter `index` has now the range r (a new value, limits or step).
        virtual void ParamChanged(int index, const ParamRange& r) = 0;
        virtual void ParamRefused(const Message& m) = 0;

    protected:
        ~Owner() = default;
    };

    ParamPanel(QWidget* parent, Owner& owner);

    // Shows the rows of the parameters `used` with the ranges of `set`; play
    // stops when its parameter is no longer used.
    void Show(const ParamSet& set, const std::array<bool, kParamCount>& used);
    // Stops play (a new function, Undo).
    void StopPlay();
    // The parameter that plays, or -1.
    int Playing() const { return playing_; }
    // One tick of play, as the timer gives it.
    void PlayTick();

    bool RowShown(int index) const;
    QSlider* Slider(int index) const { return rows_[Ix(index)].slider; }
    QLineEdit* Edit(int index, ParamField field) const;
    QPushButton* PlayButton(int index) const { return rows_[Ix(index)].play; }

private:
    QScrollArea* scroll_ = nullptr;
    struct Row {
        QGroupBox* box = nullptr;
        QSlider* slider = nullptr;
        QLineEdit *value = nullptr, *min = nullptr, *max = nullptr, *step = nullptr;
        QPushButton* play = nullptr;
        ParamRange range;
    };
    static std::size_t Ix(int i) { return static_cast<std::size_t>(i); }

    void Build(int index);
    void ShowRange(int index);
    void SliderMoved(int index, int position);
    void FieldEdited(int index, ParamField field);
    void PlayClicked(int index);

    Owner& owner_;
    std::array<Row, kParamCount> rows_;
    QTimer timer_;
    int playing_ = -1;
    int direction_ = 1;
    bool updating_ = false;        // the panel itself sets the controls
    bool record_pending_ = false;  // a drag or play not yet recorded for Undo
};

}  // namespace kurvelon
