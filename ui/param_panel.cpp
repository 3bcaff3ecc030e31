/*
 * Shows one scrolling row of controls per parameter and turns slider moves, typed numbers and
 * timer ticks into new ranges for the owner. Show copies the owner's ranges into the rows; from
 * then on a row's range is what its widgets are redrawn from. An accepted change ends in
 * ParamChanged, with ParamsChanging called beforehand, once for a whole drag or play. Two flags
 * steer this: updating_ marks widget changes made by the code itself, and record_pending_ says
 * that ParamsChanging is still due.
 */
#include "ui/param_panel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

#include "expr/cformat.h"
#include "platform/widgets.h"

namespace kurvelon {

namespace {

QString ToQ(const std::string& s) { return QString::fromStdString(s); }

// The fields show up to 10 significant digits: a slider's values are the
// step's multiples, which that writes out whole.
std::string NumberText(double v) { return cformat("%.10g", v); }

void Describe(QWidget* w, const Field<ParamField>& f) {
    w->setAccessibleName(ToQ(f.accessible_name));
    w->setAccessibleDescription(ToQ(f.help));
    w->setToolTip(ToQ(f.help));
}

}  // namespace

ParamPanel::ParamPanel(QWidget* parent, Owner& owner) : QWidget(parent), owner_(owner) {
    // The rows scroll: four of them at a large screen scale are taller than
    // the window, which must stay on the screen.
    auto* rows = new QWidget;
    auto* layout = new QVBoxLayout(rows);
    for (int i = 0; i < kParamCount; ++i) {
        Build(i);
        // The box was made with this panel as parent; adding it to the layout moves it under rows,
        // so it scrolls with the others.
        layout->addWidget(rows_[Ix(i)].box);
    }
    layout->addStretch(1);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of rows, which was created without a parent.
    scroll_->setWidget(rows);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);
    timer_.setInterval(kPlayIntervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] { PlayTick(); });
}

void ParamPanel::Build(int index) {
    const DialogDescription<ParamField>& d = ParamPanelDescription(index);
    Row& row = rows_[Ix(index)];
    row.box = new QGroupBox(ToQ(d.caption), this);
    auto* form = new QFormLayout(row.box);
    auto edit = [&](ParamField key) {
        auto* e = new QLineEdit(row.box);
        e->setFont(FieldFont());
        Describe(e, *d.Find(key));
        // The connected lambda copies index and key because it runs long after Build has returned;
        // only the enclosing helper may hold references to locals.
        connect(e, &QLineEdit::editingFinished, this, [this, index, key] { FieldEdited(index, key); });
        return e;
    };
    auto label = [&](ParamField key, QWidget* buddy) {
        auto* l = new QLabel(ToQ(d.LabelOf(key)), row.box);
        l->setBuddy(buddy);
        return l;
    };

    row.slider = new QSlider(Qt::Horizontal, row.box);
    row.slider->setMinimumWidth(140);
    Describe(row.slider, *d.Find(ParamField::Slider));
    connect(row.slider, &QSlider::sliderPressed, this, [this] { record_pending_ = true; });
    connect(row.slider, &QSlider::valueChanged, this, [this, index](int p) { SliderMoved(index, p); });
    row.value = edit(ParamField::Value);
    row.value->setMaximumWidth(90);
    auto* value_row = new QHBoxLayout;
    value_row->addWidget(row.slider, 1);
    value_row->addWidget(row.value);
    form->addRow(label(ParamField::Slider, row.slider), value_row);

    row.min = edit(ParamField::Minimum);
    row.max = edit(ParamField::Maximum);
    row.step = edit(ParamField::Step);
    form->addRow(label(ParamField::Minimum, row.min), row.min);
    form->addRow(label(ParamField::Maximum, row.max), row.max);
    form->addRow(label(ParamField::Step, row.step), row.step);

    const Field<ParamField>& play = *d.Find(ParamField::Play);
    row.play = new QPushButton(ToQ(play.text), row.box);
    // In a dialog, Enter typed in a field could otherwise press this button and start the play.
    row.play->setAutoDefault(false);
    Describe(row.play, play);
    connect(row.play, &QPushButton::clicked, this, [this, index] { PlayClicked(index); });
    form->addRow(row.play);
    row.box->hide();
}

QLineEdit* ParamPanel::Edit(int index, ParamField field) const {
    const Row& r = rows_[Ix(index)];
    switch (field) {
    case ParamField::Value: return r.value;
    case ParamField::Minimum: return r.min;
    case ParamField::Maximum: return r.max;
    case ParamField::Step: return r.step;
    case ParamField::Slider:
    case ParamField::Play: break;
    }
    return nullptr;
}

// Asks whether the row itself was hidden, so a used row counts as shown even while the whole panel
// is off the screen.
bool ParamPanel::RowShown(int index) const { return !rows_[Ix(index)].box->isHidden(); }

void ParamPanel::Show(const ParamSet& set, const std::array<bool, kParamCount>& used) {
    // Without this the timer would go on changing a parameter whose row has just been hidden.
    if (playing_ >= 0 && !used[Ix(playing_)]) StopPlay();
    for (int i = 0; i < kParamCount; ++i) {
        rows_[Ix(i)].range = set.ranges[Ix(i)];
        ShowRange(i);
        rows_[Ix(i)].box->setVisible(used[Ix(i)]);
    }
    // As wide as the rows and a scroll bar, so that scrolling never hides a
    // field's end.
    scroll_->widget()->adjustSize();
    scroll_->setMinimumWidth(scroll_->widget()->sizeHint().width() + scroll_->verticalScrollBar()->sizeHint().width());
}

void ParamPanel::ShowRange(int index) {
    Row& row = rows_[Ix(index)];
    // Setting the range or the value can emit valueChanged; the flag stops SliderMoved from
    // reporting that to the owner as a user's change.
    updating_ = true;
    // The range goes in before the position, since a slider clamps its value to the limits it has
    // at that moment.
    row.slider->setRange(0, SliderSteps(row.range));
    // A tenth of the travel, but at least 1: 200 steps give a page of 20, while 5 steps would give
    // 0.
    row.slider->setPageStep(std::max(1, SliderSteps(row.range) / 10));
    row.slider->setValue(PositionOf(row.range));
    row.value->setText(ToQ(NumberText(row.range.value)));
    row.min->setText(ToQ(NumberText(row.range.min)));
    row.max->setText(ToQ(NumberText(row.range.max)));
    row.step->setText(ToQ(NumberText(row.range.step)));
    updating_ = false;
}

void ParamPanel::SliderMoved(int index, int position) {
    if (updating_) return;
    Row& row = rows_[Ix(index)];
    // A whole drag is one step back, recorded as it first moves; a key or a
    // click on the groove is a step of its own.
    if (!row.slider->isSliderDown() || record_pending_) owner_.ParamsChanging();
    record_pending_ = false;
    row.range.value = ValueAtPosition(row.range, position);
    updating_ = true;
    row.value->setText(ToQ(NumberText(row.range.value)));
    updating_ = false;
    owner_.ParamChanged(index, row.range);
}

void ParamPanel::FieldEdited(int index, ParamField field) {
    if (updating_) return;
    Row& row = rows_[Ix(index)];
    QLineEdit* edit = Edit(index, field);
    const std::string text = edit->text().toStdString();
    // The edit is tried on a copy, so a refusal at either check leaves the row's range untouched.
    ParamRange r = row.range;
    // The comparison below is by text: a stored 1/3 shows as 0.3333333333, and leaving the field
    // unedited must not replace it with the rounded number.
    double* target = field == ParamField::Value     ? &r.value
                     : field == ParamField::Minimum ? &r.min
                     : field == ParamField::Maximum ? &r.max
                                                    : &r.step;
    // Left as shown, the field keeps the value it stands for.
    if (text == NumberText(*target)) return;
    const DialogDescription<ParamField>& d = ParamPanelDescription(index);
    // This must come before the parse below, which dereferences its result without a test.
    if (auto refusal = d.Refusal(field, text)) {
        // The old text is put back first, so if ParamRefused moves the focus, a further
        // editingFinished finds the field unchanged and returns early.
        ShowRange(index);
        owner_.ParamRefused(*refusal);
        return;
    }
    *target = *ReadFieldNumber(text);
    // New limits take the value along when it falls outside them.
    if (field != ParamField::Value) r.value = std::clamp(r.value, std::min(r.min, r.max), std::max(r.min, r.max));
    // Lowering the maximum to 3 with the value at 5 arrives here with the value 3, but a value
    // typed outside the limits arrives as typed. Ordering the limits for the clamp above keeps its
    // bounds valid even when minimum exceeds maximum.
    if (auto refusal = ParamRangeRefusal(r)) {
        ShowRange(index);
        owner_.ParamRefused(*refusal);
        return;
    }
    owner_.ParamsChanging();
    row.range = r;
    ShowRange(index);
    owner_.ParamChanged(index, row.range);
}

void ParamPanel::PlayClicked(int index) {
    if (playing_ == index) {
        StopPlay();
        return;
    }
    // Only one row plays at a time; this restores the other row's button text while playing_ still
    // names that row.
    StopPlay();
    record_pending_ = true;  // the whole play is one step back, from its first tick
    playing_ = index;
    direction_ = 1;
    rows_[Ix(index)].play->setText(QString::fromUtf8(Tr(kPauseText)));
    timer_.start();
}

void ParamPanel::StopPlay() {
    timer_.stop();
    if (playing_ < 0) return;
    const Field<ParamField>& play = *ParamPanelDescription(playing_).Find(ParamField::Play);
    rows_[Ix(playing_)].play->setText(ToQ(play.text));
    playing_ = -1;
}

void ParamPanel::PlayTick() {
    if (playing_ < 0) return;
    Row& row = rows_[Ix(playing_)];
    if (record_pending_) owner_.ParamsChanging();
    record_pending_ = false;
    PlayStep(row.range, direction_);
    // The slider is not held down during a play, so without the flag SliderMoved would call
    // ParamsChanging at each move and split the play into many steps back.
    updating_ = true;
    row.slider->setValue(PositionOf(row.range));
    row.value->setText(ToQ(NumberText(row.range.value)));
    updating_ = false;
    owner_.ParamChanged(playing_, row.range);
}

}  // namespace kurvelon
