#include "platform/form_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "platform/qtprivate.h"
#include "toolkit/ids.h"

namespace kurvelon {

namespace {

// The first of the ids the form gives its controls; OK and Cancel keep the
// standard ones.
constexpr int kFirstControlId = 1000;
// A note that wraps is at least this many average characters wide, so that
// it does not wrap into a narrow column.
constexpr int kWrappedNoteChars = 60;

ControlKind KindOf(FieldKind kind) {
    switch (kind) {
    case FieldKind::Number:
    case FieldKind::Text: return ControlKind::Edit;
    case FieldKind::Choice: return ControlKind::RadioButton;
    case FieldKind::Check: return ControlKind::CheckBox;
    case FieldKind::Button: return ControlKind::PushButton;
    case FieldKind::Note: return ControlKind::Static;
    }
    return ControlKind::Static;
}

}  // namespace

FormDialog::FormDialog(TWindow* parent, const FormSpec& spec) : TWindow(parent, spec.caption, DialogFrame{}) {
    Impl& m = WindowAccess::Of(*this);
    // Controls take the desktop's font, not the one the drawings use.
    m.canvas->setFont(QApplication::font());
    int next_id = kFirstControlId;
    std::vector<QWidget*> tab_order;

    // Makes a control through the window's own control code (clicks, Return,
    // radio groups), then hands its widget to a layout.
    auto make = [&](int id, ControlKind kind, const std::string& text, unsigned style) -> QWidget* {
        AddControl({id, kind, text, 0, 0, 0, 0, style});
        QWidget* w = m.controls.back().widget;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setWordWrap(false);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        return w;
    };
    auto describe = [](QWidget* w, const FormField& f) {
        if (!f.accessible_name.empty()) w->setAccessibleName(detail::ToQ(f.accessible_name));
        if (!f.help.empty()) {
            w->setAccessibleDescription(detail::ToQ(f.help));
            w->setToolTip(detail::ToQ(f.help));
        }
    };
    auto make_field = [&](const FormField& f, QBoxLayout* into) {
        Controls& c = keys_[f.key];
        c.clickable = f.kind == FieldKind::Choice || f.kind == FieldKind::Check || f.kind == FieldKind::Button;
        if (f.kind == FieldKind::Choice) {
            for (std::size_t i = 0; i < f.options.size(); ++i) {
                const int id = next_id++;
                QWidget* w = make(id, ControlKind::RadioButton, f.options[i], i == 0 ? kGroupStart : kNoStyle);
                describe(w, f);
                if (!f.accessible_name.empty())
                    w->setAccessibleName(detail::ToQ(f.accessible_name + ": " + f.options[i]));
                c.ids.push_back(id);
                into->addWidget(w);
                tab_order.push_back(w);
            }
            return;
        }
        const int id = next_id++;
        unsigned style = kNoStyle;
        if (f.read_only) style |= kReadOnly;
        QWidget* w = make(id, KindOf(f.kind), f.text, style);
        describe(w, f);
        if (auto* label = qobject_cast<QLabel*>(w); label && f.text.size() > static_cast<std::size_t>(kWrappedNoteChars)) {
            label->setWordWrap(true);
            label->setMinimumWidth(label->fontMetrics().averageCharWidth() * kWrappedNoteChars);
        }
        if (f.max_chars > 0) SetEditLimit(id, f.max_chars);
        // A number needs no more room than the edit asks for; a text line
        // takes the width of its row.
        if (f.kind == FieldKind::Number) w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        c.ids.push_back(id);
        into->addWidget(w);
        if (w->focusPolicy() != Qt::NoFocus) tab_order.push_back(w);
    };

    auto* outer = new QVBoxLayout(m.frame);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addWidget(m.canvas);
    auto* body = new QVBoxLayout(m.canvas);
    QHBoxLayout* band = nullptr;
    for (const FormGroup& g : spec.groups) {
        if (!band || !g.beside_previous) {
            band = new QHBoxLayout;
            body->addLayout(band);
        }
        auto* box = new QGroupBox(m.canvas);
        auto* form = new QFormLayout(box);
        form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
        for (const FormRow& r : g.rows) {
            const bool stacked = r.fields.size() == 1 && r.fields.front().kind == FieldKind::Choice;
            QBoxLayout* line = stacked ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
            const std::size_t first_focus = tab_order.size();
            for (const FormField& f : r.fields) make_field(f, line);
            // A row of buttons (a keypad's keys) keeps them at their own size.
            const bool buttons_only = std::all_of(r.fields.begin(), r.fields.end(),
                                                  [](const FormField& f) { return f.kind == FieldKind::Button; });
            if (buttons_only && r.fields.size() > 1) line->addStretch();
            QLabel* label = nullptr;
            if (!r.label.empty()) {
                const int id = next_id++;
                label = qobject_cast<QLabel*>(make(id, ControlKind::Static, r.label, kNoStyle));
                for (const FormField& f : r.fields) keys_[f.key].label = id;
                if (tab_order.size() > first_focus) label->setBuddy(tab_order[first_focus]);
                form->addRow(label, line);
            } else {
                form->addRow(line);
            }
        }
        band->addWidget(box, 0, Qt::AlignTop);
    }

    auto* buttons = new QDialogButtonBox(m.canvas);
    QWidget* ok = make(IDOK, ControlKind::PushButton, "OK", kNoStyle);
    buttons->addButton(qobject_cast<QAbstractButton*>(ok), QDialogButtonBox::AcceptRole);
    std::vector<QWidget*> action_widgets;
    for (const FormField& f : spec.actions) {
        const int id = next_id++;
        QWidget* w = make(id, ControlKind::PushButton, f.text, kNoStyle);
        describe(w, f);
        keys_[f.key].ids.push_back(id);
        keys_[f.key].clickable = true;
        buttons->addButton(qobject_cast<QAbstractButton*>(w), QDialogButtonBox::ActionRole);
        action_widgets.push_back(w);
    }
    QWidget* cancel = make(IDCANCEL, ControlKind::PushButton, "Cancel", kNoStyle);
    buttons->addButton(qobject_cast<QAbstractButton*>(cancel), QDialogButtonBox::RejectRole);
    body->addWidget(buttons);

    tab_order.push_back(ok);
    tab_order.insert(tab_order.end(), action_widgets.begin(), action_widgets.end());
    tab_order.push_back(cancel);
    for (std::size_t i = 1; i < tab_order.size(); ++i) QWidget::setTabOrder(tab_order[i - 1], tab_order[i]);

    // Enter presses the default button wherever the focus is but on another
    // push button; the others never take that role by having the focus last.
    for (const auto& c : m.controls)
        if (auto* b = qobject_cast<QPushButton*>(c.widget.data())) b->setAutoDefault(false);
    qobject_cast<QPushButton*>(spec.default_button == DefaultButton::Ok ? ok : cancel)->setDefault(true);

    for (const auto& [key, c] : keys_) {
        if (!c.clickable) continue;  // an edit's binding would take its Return
        for (std::size_t option = 0; option < c.ids.size(); ++option)
            Bind(c.ids[option], [this, key = key, option = static_cast<int>(option)](int notify) {
                if (notify != kClicked) return;
                auto it = clicks_.find(key);
                if (it == clicks_.end()) return;
                auto fn = it->second;  // the handler may rebind or destroy
                fn(option);
            });
    }

    if (spec.modal) m.frame->setWindowModality(Qt::ApplicationModal);
    m.Layout();

    // It opens at the top left of its parent's client area, below the main
    // window's menu and tool bars, and inside the screen.
    const QSize size = m.frame->size();
    QPoint at(0, 0);
    if (parent) {
        if (QWidget* pc = WindowAccess::Of(*parent).canvas) at = pc->mapToGlobal(QPoint(0, 0));
    }
    const TWindow* root = parent;
    while (root && root->Parent()) root = root->Parent();
    if (root && WindowAccess::Of(*root).menuBar) at.setY(std::max(at.y(), root->ClientTopOnScreen()));
    if (QScreen* screen = m.frame->screen()) {
        const QRect avail = screen->availableGeometry();
        at.setX(std::max(avail.left(), std::min(at.x(), avail.right() - size.width())));
        at.setY(std::max(avail.top(), std::min(at.y(), avail.bottom() - size.height())));
    }
    m.frame->move(at);
}

int FormDialog::ControlOfKey(int key, int option) const {
    auto it = keys_.find(key);
    if (it == keys_.end() || option < 0 || option >= static_cast<int>(it->second.ids.size())) return -1;
    return it->second.ids[static_cast<std::size_t>(option)];
}

int FormDialog::LabelControlOfKey(int key) const {
    auto it = keys_.find(key);
    return it == keys_.end() ? -1 : it->second.label;
}

void FormDialog::SetFieldText(int key, const std::string& text) { SetItemText(ControlOfKey(key), text); }

std::string FormDialog::FieldText(int key, int maxChars) const { return GetItemText(ControlOfKey(key), maxChars); }

void FormDialog::SetFieldChecked(int key, bool checked) { CheckDlgButton(ControlOfKey(key), checked); }

bool FormDialog::FieldChecked(int key) const { return IsDlgButtonChecked(ControlOfKey(key)); }

void FormDialog::SetFieldChoice(int key, int option) {
    auto it = keys_.find(key);
    if (it == keys_.end()) return;
    const std::vector<int>& ids = it->second.ids;
    for (std::size_t i = 0; i < ids.size(); ++i) CheckDlgButton(ids[i], static_cast<int>(i) == option);
}

int FormDialog::FieldChoice(int key) const {
    auto it = keys_.find(key);
    if (it == keys_.end()) return -1;
    const std::vector<int>& ids = it->second.ids;
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (IsDlgButtonChecked(ids[i])) return static_cast<int>(i);
    return -1;
}

void FormDialog::EnableField(int key, bool enabled) {
    auto it = keys_.find(key);
    if (it == keys_.end()) return;
    for (int id : it->second.ids) EnableItem(id, enabled);
}

void FormDialog::SetRowLabel(int key, const std::string& text) { SetItemText(LabelControlOfKey(key), text); }

void FormDialog::FocusField(int key) { SetFocus(ControlOfKey(key)); }

void FormDialog::OnFieldClick(int key, std::function<void(int)> fn) { clicks_[key] = std::move(fn); }

void FormDialog::OnFieldReturn(int key, std::function<void()> fn) {
    Bind(ControlOfKey(key), [fn = std::move(fn)](int notify) {
        if (notify == kReturnPressed) fn();
    });
}

int FormDialog::Execute() {
    if (IsDestroyed()) return result_;
    Impl& m = WindowAccess::Of(*this);
    QEventLoop loop;
    m.onDestroyed.push_back([&loop] { loop.quit(); });
    m.frame->setWindowModality(Qt::ApplicationModal);
    // The dialog outlives its loop even when a handler inside destroys it.
    ++m.executing;
    Show();
    if (!IsDestroyed()) loop.exec(QEventLoop::DialogExec);
    --m.executing;
    const int result = result_;
    if (IsDestroyed()) m.ScheduleDelete();
    return result;
}

void FormDialog::EndDialog(int result) {
    if (IsDestroyed()) return;
    result_ = result;
    Destroy();
}

void FormDialog::DispatchCommand(int id, int notifyCode) {
    if (id == IDOK) {
        if (CanClose()) EndDialog(IDOK);
        return;
    }
    if (id == IDCANCEL) {
        EndDialog(IDCANCEL);
        return;
    }
    TWindow::DispatchCommand(id, notifyCode);
}

void FormDialog::CloseFromFrame() { EndDialog(IDCANCEL); }

void FormDialog::CloseAccepted() { EndDialog(IDOK); }

}  // namespace kurvelon
