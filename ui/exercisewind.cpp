/*
 * Lets the user browse the exercise table by menu or buttons. The constructor makes one menu entry
 * per title and binds the entries and both buttons to ShowExercise, which alone sets the current
 * index and refills the three labels, so menu and buttons stay in step. The labels start empty
 * until its first call.
 */
#include "ui/exercisewind.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/project.h"

namespace kurvelon {

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 380;

// A title as a menu label: without the blanks some titles carry, numbered.
std::string MenuLabel(int index) {
    std::string title = Exercises()[index].title;
    const auto first = title.find_first_not_of(' ');
    const auto last = title.find_last_not_of(' ');
    // A title of blanks alone finds no first character and becomes empty here, as substr from npos
    // would throw.
    title = first == std::string::npos ? std::string() : title.substr(first, last - first + 1);
    return std::to_string(index + 1) + "  " + title;
}

}  // namespace

TExerciseWindow::TExerciseWindow(TWindow* parent) : TWindow(parent, "Kurvelon: Exercises") {
    std::vector<MenuItem> titles;
    for (int i = 0; i < kProblemCount; ++i) titles.push_back({MenuLabel(i), kFirstTitle + i, {}});
    SetMenu({{"&Exercise", 0, titles}});
    Resize(kWidth, kHeight);
    AddControl({kTitleLabel, ControlKind::Static, "", 12, 10, kWidth - 24, 22});
    AddControl({kTextLabel, ControlKind::Static, "", 12, 40, kWidth - 24, kHeight - 100});
    AddControl({kPrevious, ControlKind::PushButton, "Previous", 12, kHeight - 44, 100, 30});
    AddControl({kNext, ControlKind::PushButton, "Next", 122, kHeight - 44, 100, 30});
    AddControl({kPosition, ControlKind::Static, "", 240, kHeight - 38, 160, 22});
    for (int i = 0; i < kProblemCount; ++i) Bind(kFirstTitle + i, [this, i](int) { ShowExercise(i); });
    // The wrap from first to last is done here because ShowExercise clamps: an index of -1 would
    // just stay at 0.
    Bind(kPrevious, [this](int) { ShowExercise(current_ == 0 ? kProblemCount - 1 : current_ - 1); });
    Bind(kNext, [this](int) { ShowExercise(current_ == kProblemCount - 1 ? 0 : current_ + 1); });
}

void TExerciseWindow::ShowExercise(int index) {
    current_ = std::clamp(index, 0, kProblemCount - 1);
    const Exercise& e = Exercises()[current_];
    SetItemText(kTitleLabel, e.title);
    SetItemText(kTextLabel, e.text);
    SetItemText(kPosition, "Exercise " + std::to_string(current_ + 1) + " of " + std::to_string(kProblemCount));
}


}  // namespace kurvelon
