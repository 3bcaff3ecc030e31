// Help > Exercises...: every exercise's title in the window's menu; the
// chosen one's title and text, with Previous and Next. It goes when closed.
#pragma once
#include <QMainWindow>
#include <string>

class QAction;
class QLabel;
class QPushButton;

namespace kurvelon {

class ExerciseWindow : public QMainWindow {
public:
    explicit ExerciseWindow(QWidget* parent);
    // Shows exercise `index` (0 to 49; others are brought into range).
    void ShowExercise(int index);
    int Current() const { return current_; }

    // What it shows, and its controls.
    std::string TitleText() const;
    std::string ExerciseText() const;
    std::string PositionText() const;
    QAction* TitleAction(int index) const;
    QPushButton* PreviousButton() const { return previous_; }
    QPushButton* NextButton() const { return next_; }

private:
    QLabel* title_ = nullptr;
    QLabel* text_ = nullptr;
    QLabel* position_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QMenu* menu_ = nullptr;
    int current_ = 0;
};

}  // namespace kurvelon
