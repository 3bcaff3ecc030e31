// Help > Exercises...: every exercise's title in the window's menu; the
// chosen one's title and text, with Previous and Next.
#pragma once
#include "platform/window.h"

namespace kurvelon {

class TExerciseWindow : public TWindow {
public:
    // Command ids: the titles are kFirstTitle + index.
    static constexpr int kPrevious = 3001;
    static constexpr int kNext = 3002;
    static constexpr int kTitleLabel = 3003;
    static constexpr int kTextLabel = 3004;
    static constexpr int kPosition = 3005;
    static constexpr int kFirstTitle = 3100;

    explicit TExerciseWindow(TWindow* parent);
    // Shows exercise `index` (0 to 49; others are brought into range).
    void ShowExercise(int index);
    int Current() const { return current_; }

private:
    int current_ = 0;
};

}  // namespace kurvelon
