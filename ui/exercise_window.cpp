/*
 * Shows one exercise at a time, picked from a numbered menu or stepped to with two buttons that
 * wrap round at the ends. Menu and buttons all go through ShowExercise, which sets the current
 * index and refreshes title, text and position together. The constructor does not call it, so the
 * labels stay empty until the first call.
 */
#include "ui/exercise_window.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <string>

#include "app/exercises.h"
#include "expr/cformat.h"
#include "platform/widgets.h"
#include "expr/tr.h"

namespace kurvelon {

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 380;

// A title as a menu label: without the blanks some titles carry, numbered.
std::string MenuLabel(int index) {
    std::string title = Tr(Exercises()[index].title);
    const auto first = title.find_first_not_of(' ');
    const auto last = title.find_last_not_of(' ');
    // With "  Roots " first is 2 and last is 6, so five characters are kept. A title of blanks
    // alone finds no position, and substr would throw on it.
    title = first == std::string::npos ? std::string() : title.substr(first, last - first + 1);
    return std::to_string(index + 1) + "  " + title;
}

QLabel* Label(QWidget* parent, int x, int y, int w, int h) {
    auto* l = new QLabel(parent);
    // Otherwise QLabel guesses the format and could take a text with tags for rich text.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    l->setGeometry(x, y, w, h);
    return l;
}

}  // namespace

ExerciseWindow::ExerciseWindow(QWidget* parent) : QMainWindow(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(Tr("Kurvelon: Exercises")));
    auto* bar = new QMenuBar(this);
    bar->setNativeMenuBar(false);
    menu_ = bar->addMenu(QString::fromUtf8(Tr("&Exercise")));
    // Each action captures its own copy of i, the index its label was made from.
    for (int i = 0; i < kExerciseCount; ++i)
        connect(menu_->addAction(QString::fromStdString(MenuLabel(i))), &QAction::triggered, this,
                [this, i] { ShowExercise(i); });
    setMenuBar(bar);
    // The controls keep the places they have always had in the client area.
    auto* client = new QWidget(this);
    client->setFont(ControlFont());
    setCentralWidget(client);
    title_ = Label(client, 12, 10, kWidth - 24, 22);
    // Ends at 40 + 280 = 320, which leaves 16 pixels above the buttons at 336.
    text_ = Label(client, 12, 40, kWidth - 24, kHeight - 100);
    previous_ = new QPushButton(QString::fromUtf8(Tr("Previous")), client);
    previous_->setGeometry(12, kHeight - 44, 100, 30);
    next_ = new QPushButton(QString::fromUtf8(Tr("Next")), client);
    next_->setGeometry(122, kHeight - 44, 100, 30);
    position_ = Label(client, 240, kHeight - 38, 160, 22);
    previous_->setAccessibleDescription(QString::fromUtf8(Tr("Shows the exercise before this one.")));
    next_->setAccessibleDescription(QString::fromUtf8(Tr("Shows the exercise after this one.")));
    // The text can be reached with Tab, so that a screen reader reads it.
    text_->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    // Must follow the interaction flags, as QLabel picks a focus policy of its own when they are
    // set.
    text_->setFocusPolicy(Qt::StrongFocus);
    connect(previous_, &QPushButton::clicked, this,
            [this] { ShowExercise(current_ == 0 ? kExerciseCount - 1 : current_ - 1); });
    connect(next_, &QPushButton::clicked, this,
            [this] { ShowExercise(current_ == kExerciseCount - 1 ? 0 : current_ + 1); });
    ResizeClient(*this, kWidth, kHeight);
}

void ExerciseWindow::ShowExercise(int index) {
    // Keeps the table lookup in range: -1 shows the first exercise, a too large index the last.
    current_ = std::clamp(index, 0, kExerciseCount - 1);
    const Exercise& e = Exercises()[current_];
    title_->setText(QString::fromUtf8(Tr(e.title)));
    text_->setText(QString::fromUtf8(Tr(e.text)));
    position_->setText(QString::fromStdString(cformat_ii(Tr("Exercise %d of %d"), current_ + 1, kExerciseCount)));
}

std::string ExerciseWindow::TitleText() const { return title_->text().toStdString(); }
std::string ExerciseWindow::ExerciseText() const { return text_->text().toStdString(); }
std::string ExerciseWindow::PositionText() const { return position_->text().toStdString(); }

// Null for an index outside the menu.
QAction* ExerciseWindow::TitleAction(int index) const {
    const auto actions = menu_->actions();
    return index >= 0 && index < actions.size() ? actions[index] : nullptr;
}

}  // namespace kurvelon
