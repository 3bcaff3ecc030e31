/*
 * Builds a dialog from a FormSpec in its constructor, then lets a subclass read, write and watch
 * the fields by integer key. While the groups and rows are laid out, each field's widgets are
 * recorded in fields_, and the accessors reach them there through Find and FieldWidget. A click
 * travels from Qt's signal to whatever handler clicks_ holds for the key at that moment; Return in
 * an edit is caught by eventFilter and looked up in returns_. OK, Cancel and Escape meet in done,
 * where open_ makes the closing work run once.
 */
#include "platform/form_dialog.h"
#include "expr/tr.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

#include "platform/qtprivate.h"

namespace kurvelon {

namespace {

// A note that wraps is at least this many average characters wide, so that
// it does not wrap into a narrow column.
constexpr int kWrappedNoteChars = 60;
// What an edit takes without a limit in the description.
constexpr int kNoLimit = 32767;

// Incremented before use, so the first dialog gets 1. A plain counter is enough because widgets
// are made on the GUI thread only.
unsigned long long g_serial = 0;

// Unchecking the checked button of an exclusive group needs the group's
// exclusivity lifted for a moment.
void SetChecked(QAbstractButton* b, bool on) {
    if (on || !b->isChecked()) {
        b->setChecked(on);
        return;
    }
    QButtonGroup* g = b->group();
    // A check box usually has no group, so g may be null. The old setting is kept so that a group
    // that was not exclusive does not become so on the way out.
    const bool exclusive = g && g->exclusive();
    if (g) g->setExclusive(false);
    b->setChecked(false);
    if (g) g->setExclusive(exclusive);
}

// Plain text keeps Qt from guessing at markup: a text such as <b> is shown as typed.
QLabel* MakeLabel(const std::string& text, QWidget* parent) {
    auto* l = new QLabel(detail::ToQ(text), parent);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QPushButton* MakeButton(const std::string& text, QWidget* parent) {
    auto* b = new QPushButton(detail::ToQ(text), parent);
    // Enter presses the default button wherever the focus is but on another
    // push button; the others never take that role by having the focus last.
    b->setAutoDefault(false);
    return b;
}

// Empty strings are skipped so that Qt's defaults stay, such as a button's own text as its
// accessible name.
void Describe(QWidget* w, const FormField& f) {
    if (!f.accessible_name.empty()) w->setAccessibleName(detail::ToQ(f.accessible_name));
    if (!f.help.empty()) {
        w->setAccessibleDescription(detail::ToQ(f.help));
        w->setToolTip(detail::ToQ(f.help));
    }
}

}  // namespace

// The spec is read during construction only, and the click connections capture key and option by
// value, so the caller may drop it afterwards. Field widgets start as children of the dialog and
// move under their group box when the row's layout is added to its form.
FormDialog::FormDialog(QWidget* parent, const FormSpec& spec) : QDialog(parent), serial_(++g_serial) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(detail::ToQ(spec.caption));
    std::vector<QWidget*> tab_order;

    auto on_click = [this](QAbstractButton* b, int key, int option) {
        // The handler is looked up at click time, so OnFieldClick may be called after construction
        // and a new handler needs no new connection. Qt emits clicked for clicks but not for
        // setChecked, so the setters below do not run handlers.
        connect(b, &QAbstractButton::clicked, this, [this, key, option] {
            auto it = clicks_.find(key);
            if (it == clicks_.end()) return;
            auto fn = it->second;  // the handler may rebind or close the dialog
            fn(option);
        });
    };
    auto make_field = [&](const FormField& f, QBoxLayout* into) {
        // References into a std::map stay valid while other keys are added. A key used twice
        // shares one entry, and its widgets are appended to the same list.
        Field& field = fields_[f.key];
        if (f.kind == FieldKind::Choice) {
            // Each choice needs a group of its own: radio buttons under one parent otherwise
            // exclude each other, and two choices in the same frame would act as one.
            auto* group = new QButtonGroup(this);
            group->setExclusive(true);
            for (std::size_t i = 0; i < f.options.size(); ++i) {
                auto* r = new QRadioButton(detail::ToQ(f.options[i]), this);
                group->addButton(r);
                Describe(r, f);
                // Replaces the name Describe has just set, which would be the same for each
                // option: a field named Unit with the option cm is announced as "Unit: cm".
                if (!f.accessible_name.empty())
                    r->setAccessibleName(detail::ToQ(f.accessible_name + ": " + f.options[i]));
                // The index given to the handler is also the button's place in field.widgets, so
                // it fits FieldWidget and SetFieldChoice as long as no other field uses the key.
                on_click(r, f.key, static_cast<int>(i));
                field.widgets.push_back(r);
                into->addWidget(r);
                tab_order.push_back(r);
            }
            return;
        }
        QWidget* w = nullptr;
        switch (f.kind) {
        case FieldKind::Number:
        case FieldKind::Text: {
            auto* e = new QLineEdit(detail::ToQ(f.text), this);
            e->setReadOnly(f.read_only);
            e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // Zero or a negative max_chars means no limit. The limit is set after the text, and Qt
            // cuts an initial text that is longer.
            e->setMaxLength(f.max_chars > 0 ? f.max_chars : kNoLimit);
            // A number needs no more room than the edit asks for; a text line
            // takes the width of its row.
            if (f.kind == FieldKind::Number) e->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            w = e;
            break;
        }
        case FieldKind::Check: {
            auto* c = new QCheckBox(detail::ToQ(f.text), this);
            on_click(c, f.key, 0);
            w = c;
            break;
        }
        case FieldKind::Button: {
            QPushButton* b = MakeButton(f.text, this);
            on_click(b, f.key, 0);
            w = b;
            break;
        }
        // A Choice has returned above; its case here only completes the switch.
        case FieldKind::Choice:
        case FieldKind::Note: {
            QLabel* l = MakeLabel(f.text, this);
            // The size counts the bytes of the string: 60 stay on one line, 61 wrap. With an
            // average character of 7 pixels, the wrapped note is at least 420 pixels wide.
            if (f.text.size() > static_cast<std::size_t>(kWrappedNoteChars)) {
                l->setWordWrap(true);
                l->setMinimumWidth(l->fontMetrics().averageCharWidth() * kWrappedNoteChars);
            }
            w = l;
            break;
        }
        }
        Describe(w, f);
        field.widgets.push_back(w);
        into->addWidget(w);
        // Notes take no focus by default and so stay out of the tab order.
        if (w->focusPolicy() != Qt::NoFocus) tab_order.push_back(w);
    };

    auto* body = new QVBoxLayout(this);
    // Keeps the dialog at its layout's size hint: the user cannot resize it, and it follows when a
    // label's text changes.
    body->setSizeConstraint(QLayout::SetFixedSize);
    QHBoxLayout* band = nullptr;
    for (const FormGroup& g : spec.groups) {
        // The first group opens a band whatever its beside_previous says. Groups A, B (beside) and
        // C (not beside) give A and B in one band and C below.
        if (!band || !g.beside_previous) {
            band = new QHBoxLayout;
            body->addLayout(band);
        }
        auto* box = new QGroupBox(this);
        auto* form = new QFormLayout(box);
        form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
        for (const FormRow& r : g.rows) {
            // A choice alone in its row lists its options downwards; one that shares the row puts
            // them side by side with the other fields.
            const bool stacked = r.fields.size() == 1 && r.fields.front().kind == FieldKind::Choice;
            QBoxLayout* line = stacked ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
            // Marks where this row's widgets begin in the tab order, which is how the label's
            // buddy is found below.
            const std::size_t first_focus = tab_order.size();
            for (const FormField& f : r.fields) make_field(f, line);
            // A row of buttons (a keypad's keys) keeps them at their own size.
            const bool buttons_only = std::all_of(r.fields.begin(), r.fields.end(),
                                                  [](const FormField& f) { return f.kind == FieldKind::Button; });
            // all_of is also true for an empty row; the size test leaves that out, and a single
            // button too.
            if (buttons_only && r.fields.size() > 1) line->addStretch();
            if (!r.label.empty()) {
                QLabel* label = MakeLabel(r.label, box);
                // The fields of a row share one label, so RowLabel and SetRowLabel reach it
                // through the key of any of them.
                for (const FormField& f : r.fields) fields_[f.key].label = label;
                // The buddy is the first widget that takes focus, not simply the first field: in a
                // row that starts with a note it is the edit behind it. A row of notes alone gets
                // none.
                if (tab_order.size() > first_focus) label->setBuddy(tab_order[first_focus]);
                form->addRow(label, line);
            } else {
                form->addRow(line);
            }
        }
        band->addWidget(box, 0, Qt::AlignTop);
    }

    auto* buttons = new QDialogButtonBox(this);
    ok_ = MakeButton(Tr("OK"), this);
    buttons->addButton(ok_, QDialogButtonBox::AcceptRole);
    std::vector<QWidget*> action_widgets;
    for (const FormField& f : spec.actions) {
        QPushButton* b = MakeButton(f.text, this);
        Describe(b, f);
        on_click(b, f.key, 0);
        // Actions live in the same maps as the fields, so EnableField and OnFieldClick work on
        // them too, and their keys must differ from the fields' keys.
        fields_[f.key].widgets.push_back(b);
        // The button box emits neither accepted nor rejected for this role, so an action leaves
        // the dialog open unless its handler closes it.
        buttons->addButton(b, QDialogButtonBox::ActionRole);
        action_widgets.push_back(b);
    }
    cancel_ = MakeButton(Tr("Cancel"), this);
    buttons->addButton(cancel_, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &FormDialog::accept);
    // The inherited reject calls the virtual done with Rejected, which is how Cancel and Escape
    // get there without CanClose.
    connect(buttons, &QDialogButtonBox::rejected, this, &FormDialog::reject);
    body->addWidget(buttons);

    // The button box arranges its buttons by platform convention; the tab order is OK, actions,
    // Cancel regardless.
    tab_order.push_back(ok_);
    tab_order.insert(tab_order.end(), action_widgets.begin(), action_widgets.end());
    tab_order.push_back(cancel_);
    // Runs once the widgets have their final parents, since setTabOrder needs both of a pair in
    // the same window.
    for (std::size_t i = 1; i < tab_order.size(); ++i) QWidget::setTabOrder(tab_order[i - 1], tab_order[i]);
    (spec.default_button == DefaultButton::Ok ? ok_ : cancel_)->setDefault(true);

    if (spec.modal) setWindowModality(Qt::ApplicationModal);
    Place(parent);
}

void FormDialog::Place(QWidget* parent) {
    // A hidden dialog gets no layout requests: lay it out now, so that its
    // size is right before it is placed.
    layout()->activate();
    // It opens at the top left of its parent's client area, below the main
    // window's menu and tool bars, and inside the screen.
    const QSize size = this->size();
    QPoint at(0, 0);
    if (parent) {
        QWidget* client = parent;
        if (auto* main = qobject_cast<QMainWindow*>(parent); main && main->centralWidget())
            client = main->centralWidget();
        at = client->mapToGlobal(QPoint(0, 0));
        // Climbs from window to parent window until one has no parent, so that a dialog opened
        // from another dialog still finds the main window and does not open above its central
        // widget.
        QWidget* root = parent->window();
        while (root->parentWidget()) root = root->parentWidget()->window();
        if (auto* main = qobject_cast<QMainWindow*>(root); main && main->centralWidget())
            at.setY(std::max(at.y(), main->centralWidget()->mapToGlobal(QPoint(0, 0)).y()));
    }
    if (QScreen* s = screen()) {
        const QRect avail = s->availableGeometry();
        // The upper bound is applied first and the left edge last. On a screen from 0 to 1919, a
        // dialog 400 wide asked to open at 1800 moves to 1519; one wider than the screen starts at
        // the left edge, keeping its beginning visible.
        at.setX(std::max(avail.left(), std::min(at.x(), avail.right() - size.width())));
        at.setY(std::max(avail.top(), std::min(at.y(), avail.bottom() - size.height())));
    }
    move(at);
}

// Looks up without adding an entry, unlike fields_[key]. Entries are not removed, so the pointer
// holds as long as the dialog.
const FormDialog::Field* FormDialog::Find(int key) const {
    auto it = fields_.find(key);
    return it == fields_.end() ? nullptr : &it->second;
}

// The accessors below rely on null for an unknown key or option: qobject_cast turns null into
// null, and they then do nothing or return an empty result.
QWidget* FormDialog::FieldWidget(int key, int option) const {
    const Field* f = Find(key);
    if (!f || option < 0 || option >= static_cast<int>(f->widgets.size())) return nullptr;
    return f->widgets[static_cast<std::size_t>(option)];
}

QLabel* FormDialog::RowLabel(int key) const {
    const Field* f = Find(key);
    return f ? f->label : nullptr;
}

void FormDialog::accept() {
    // A dialog already left does not ask CanClose again. done tests open_ once more, which covers
    // a CanClose that itself closed the dialog.
    if (open_ && CanClose()) done(Accepted);
}

void FormDialog::done(int result) {
    if (!open_) return;
    // Cleared before anything else closes, so that a call coming back here from a child or a
    // signal returns at once. Each child closes its own children in its own done.
    open_ = false;
    // The dialogs it opened go with it.
    for (FormDialog* child : findChildren<FormDialog*>(Qt::FindDirectChildrenOnly))
        if (child->IsOpen()) child->reject();
    QDialog::done(result);
}

// For a choice this reaches the first option only, because FieldWidget defaults to option 0.
void FormDialog::SetFieldText(int key, const std::string& text) {
    QWidget* w = FieldWidget(key);
    const QString q = detail::ToQ(text);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(q);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(q);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(q);
}

std::string FormDialog::FieldText(int key, int maxChars) const {
    QWidget* w = FieldWidget(key);
    // A maxChars of 10 gives at most 9 characters, and 1 or less gives none. The cut below counts
    // QString's UTF-16 units, not the bytes of the result.
    if (!w || maxChars <= 1) return std::string();
    QString q;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        q = e->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        q = b->text();
    else if (auto* l = qobject_cast<QLabel*>(w))
        q = l->text();
    return detail::FromQ(q.left(maxChars - 1));
}

void FormDialog::SetFieldChecked(int key, bool checked) {
    if (auto* b = qobject_cast<QAbstractButton*>(FieldWidget(key)); b && b->isCheckable()) SetChecked(b, checked);
}

bool FormDialog::FieldChecked(int key) const {
    auto* b = qobject_cast<QAbstractButton*>(FieldWidget(key));
    return b && b->isChecked();
}

void FormDialog::SetFieldChoice(int key, int option) {
    const Field* f = Find(key);
    if (!f) return;
    // Visits each option, so -1 or an index out of range clears the choice. With option 0 selected
    // and 2 asked for, 0 is unchecked, 1 stays as it is and 2 is checked.
    for (std::size_t i = 0; i < f->widgets.size(); ++i)
        if (auto* b = qobject_cast<QAbstractButton*>(f->widgets[i])) SetChecked(b, static_cast<int>(i) == option);
}

// Returns -1 for an unknown key as well as for a choice with nothing selected.
int FormDialog::FieldChoice(int key) const {
    const Field* f = Find(key);
    if (!f) return -1;
    for (std::size_t i = 0; i < f->widgets.size(); ++i)
        if (auto* b = qobject_cast<QAbstractButton*>(f->widgets[i]); b && b->isChecked()) return static_cast<int>(i);
    return -1;
}

void FormDialog::EnableField(int key, bool enabled) {
    if (const Field* f = Find(key))
        for (QWidget* w : f->widgets) w->setEnabled(enabled);
}

void FormDialog::SetRowLabel(int key, const std::string& text) {
    if (QLabel* l = RowLabel(key)) l->setText(detail::ToQ(text));
}

void FormDialog::FocusField(int key) {
    if (QWidget* w = FieldWidget(key)) w->setFocus(Qt::OtherFocusReason);
}

// Replaces any earlier handler for the key. fn must be callable, since the click calls it without
// a test.
void FormDialog::OnFieldClick(int key, std::function<void(int)> fn) { clicks_[key] = std::move(fn); }

void FormDialog::OnFieldReturn(int key, std::function<void()> fn) {
    auto* edit = qobject_cast<QLineEdit*>(FieldWidget(key));
    if (!edit) return;
    // The filter goes in once per edit; a later call for the same edit only swaps the handler.
    if (!returns_.count(edit)) edit->installEventFilter(this);
    returns_[edit] = std::move(fn);
}

bool FormDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto it = returns_.find(watched);
        // Key_Return is the main key and Key_Enter the one on the keypad. Edits without a handler
        // fall through, so Return there still presses the default button.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && it != returns_.end()) {
            auto fn = it->second;  // the handler may close the dialog
            fn();
            return true;  // not on to the default button
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kurvelon
