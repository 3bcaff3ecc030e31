/*
 * Implements TWindow on Qt, with an Impl holding the frame, the client canvas and a record of each
 * control. Clicks, shortcuts and Return find their TWindow through the FrameLink of the enclosing
 * frame, then pass through SendCommand and DispatchCommand to the handler bound to the id. Closing
 * from the frame goes by default through CloseFromFrame, Close, CanClose, CloseAccepted and
 * Destroy. Both Destroy and the destructor end in Finish, whose work is done once per window: it
 * cuts the FrameLink, so Qt events that arrive later find no window to act on.
 */
#include "platform/window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QLabel>
#include <QLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "platform/qtprivate.h"

namespace kurvelon {

namespace {

constexpr int kDefaultClientWidth = 640;
constexpr int kDefaultClientHeight = 480;

// Raised by Register before use, so the first window gets 1 and a later window has a higher number
// than an earlier one.
unsigned long long g_serial = 0;

// The frame of a plain window: a main window whose central widget is the
// client area. Closing from the frame asks the window.
class MainFrame : public QMainWindow, public FrameLink {
public:
    explicit MainFrame(QWidget* parent) : QMainWindow(parent, Qt::Window) {}
    ~MainFrame() override { owned.reset(); }  // before Qt deletes the child frames

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();  // the window decides, and hides itself when destroyed
        // linked is null once the window is finished, and a late close event then does nothing.
        if (linked) WindowAccess::CloseFromFrame(*linked);
    }
};

class DialogFrameWidget : public QDialog, public FrameLink {
public:
    explicit DialogFrameWidget(QWidget* parent) : QDialog(parent) {}
    ~DialogFrameWidget() override { owned.reset(); }

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (linked) WindowAccess::CloseFromFrame(*linked);
    }
    // A QDialog has no central widget that follows its size, so the canvas is refitted here on
    // each resize.
    void resizeEvent(QResizeEvent* e) override {
        QDialog::resizeEvent(e);
        if (linked) WindowAccess::Of(*linked).Layout();
    }
    // QDialog::reject is not called, so Qt neither hides the dialog nor ends its modal loop before
    // the window has agreed to close.
    void reject() override {  // Escape: as the close box
        if (linked) WindowAccess::CloseFromFrame(*linked);
    }
};

// An edit that hands Return to its window's handler for its id, when bound.
class LineEdit : public QLineEdit {
public:
    LineEdit(int id, const QString& text, QWidget* parent) : QLineEdit(text, parent), id_(id) {}

protected:
    // With no handler bound, or the window already destroyed, the key goes to QLineEdit as usual
    // and can still reach the default button.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            TWindow* w = WindowOfWidget(this);
            if (w && WindowAccess::Of(*w).handlers.count(id_)) {
                e->accept();  // not on to the default button
                w->SendCommand(id_, TWindow::kReturnPressed);
                return;
            }
        }
        QLineEdit::keyPressEvent(e);
    }

private:
    int id_;
};

// The client area: the controls' parent, in the dialogs' font.
class Canvas : public QWidget {
public:
    explicit Canvas(QWidget* parent) : QWidget(parent) { setFont(detail::DialogFont()); }
};

// Unchecking the checked button of an exclusive group needs the group's
// exclusivity lifted for a moment.
void SetChecked(QAbstractButton* b, bool on) {
    // Checking a button, or unchecking one that is off, is accepted by Qt directly; the rest is
    // for switching off the checked one.
    if (on || !b->isChecked()) {
        b->setChecked(on);
        return;
    }
    QButtonGroup* g = b->group();
    const bool exclusive = g && g->exclusive();
    // Radio buttons are auto-exclusive by default, apart from any group, so both settings are
    // saved, lifted and put back as they were.
    const bool autoExclusive = b->autoExclusive();
    if (g) g->setExclusive(false);
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(autoExclusive);
    if (g) g->setExclusive(exclusive);
}

Qt::Alignment AlignmentOf(unsigned style) {
    // Right wins when a style carries both bits.
    if (style & kAlignRight) return Qt::AlignRight;
    if (style & kAlignCenter) return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

}  // namespace

namespace detail {

QFont PlatformFont(int pixelSize) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // Qt refuses a pixel size of zero or less, hence the floor of 1.
    f.setPixelSize(std::max(1, pixelSize));
    return f;
}

QFont DialogFont() {
    QFont f = PlatformFont(kDialogFontPixels);
    f.setStretch(QFont::SemiCondensed);  // the regular face where the condensed one is missing
    return f;
}

// Estimates the width a title bar needs to show the caption uncut, measured in bold. A caption 100
// pixels wide in a font 16 high gives 100 + 96 + 24 = 220.
int CaptionRoom(const QString& caption) {
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics fm(font);
    // An icon and three buttons of about a text line's height each, with
    // the padding around them and the text.
    return fm.horizontalAdvance(caption) + 6 * fm.height() + 24;
}

}  // namespace detail

// Climbs from the widget to the nearest frame with a FrameLink. The result is null when that
// frame's window has been destroyed, so callers must test it. A top-level widget that is neither a
// frame nor a menu ends the search; otherwise its contents would be credited to the window that
// opened it.
TWindow* WindowOfWidget(const QWidget* widget) {
    if (!widget) return nullptr;
    // A menu is a window of its own; its owner is the widget it drops from.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* link = dynamic_cast<const FrameLink*>(w)) return link->linked;
        if (w->isWindow() && !qobject_cast<const QMenu*>(w)) return nullptr;
    }
    return nullptr;
}

// The first record in order of creation wins, and records whose widget is gone are passed over.
const TWindow::Impl::Control* TWindow::Impl::Find(int id) const {
    for (const Control& c : controls)
        if (c.id == id && c.widget) return &c;
    return nullptr;
}

// Skips labels and edits, so a label sharing the id and made earlier does not hide the check box
// or radio button.
const TWindow::Impl::Control* TWindow::Impl::FindButton(int id) const {
    for (const Control& c : controls)
        if (c.id == id && qobject_cast<QAbstractButton*>(c.widget.data())) return &c;
    return nullptr;
}

// Null when the frame is gone or is a window without a FrameLink, as a borrowed one may be.
FrameLink* TWindow::Impl::Link() const { return dynamic_cast<FrameLink*>(frame.data()); }

// A main window's layout places the central widget; a frame without a layout gets its canvas
// stretched by hand from the top-left corner.
void TWindow::Impl::Layout() {
    if (!frame || !canvas) return;
    // A hidden window gets no resize events; lay it out now, so that the
    // client size is right before it is first shown.
    if (QLayout* l = frame->layout()) {
        l->invalidate();
        l->activate();
    } else
        canvas->setGeometry(0, 0, frame->width(), frame->height());
}

// After this WindowOfWidget gives null for everything inside the frame, which is what silences
// pending clicks and posted calls. A borrowed frame stays visible.
void TWindow::Impl::Detach() {
    if (FrameLink* link = Link()) link->linked = nullptr;
    if (frame && !borrowed) frame->hide();
}

// Deleting the frame is enough: its destructor resets owned, which deletes the TWindow with it.
// Windows not adopted by a frame are left to their owner.
void TWindow::Impl::ScheduleDelete() {
    // A running modal loop deletes its dialog when it returns.
    if (ownedByFrame && executing == 0 && frame) frame->deleteLater();
}

TWindow::TWindow(TWindow* parent, const std::string& title) : parent_(parent), impl_(new Impl) {
    Impl& m = *impl_;
    m.self = this;
    // The new frame becomes a Qt child of the parent's, so deleting the parent's frame deletes
    // this one too.
    QWidget* parentFrame = parent ? parent->impl_->frame.data() : nullptr;
    auto* frame = new MainFrame(parentFrame);
    frame->linked = this;
    m.frame = frame;
    m.canvas = new Canvas(frame);
    frame->setCentralWidget(m.canvas);
    frame->setWindowTitle(detail::ToQ(title));
    Resize(kDefaultClientWidth, kDefaultClientHeight);
    Register();
}

// Differs from the plain window in having no central widget and no default size; the canvas gets
// its size through Layout.
TWindow::TWindow(TWindow* parent, const std::string& title, DialogFrame)
    : parent_(parent), impl_(new Impl) {
    Impl& m = *impl_;
    m.self = this;
    QWidget* parentFrame = parent ? parent->impl_->frame.data() : nullptr;
    auto* frame = new DialogFrameWidget(parentFrame);
    frame->linked = this;
    m.frame = frame;
    m.canvas = new Canvas(frame);
    frame->setWindowTitle(detail::ToQ(title));
    Register();
}

// Takes over the frame's existing central widget and menu bar, and sets borrowed so that Detach
// and the destructor leave the frame alone.
TWindow::TWindow(QMainWindow& frame, HostFrame) : parent_(nullptr), impl_(new Impl) {
    Impl& m = *impl_;
    m.self = this;
    m.borrowed = true;
    m.frame = &frame;
    m.canvas = frame.centralWidget();
    m.menuBar = qobject_cast<QMenuBar*>(frame.menuWidget());
    Register();
}

std::unique_ptr<TWindow> TWindow::Host(QMainWindow& frame) {
    return std::unique_ptr<TWindow>(new TWindow(frame, HostFrame{}));
}

void TWindow::Register() {
    impl_->serial = ++g_serial;
    // The parent keeps a plain pointer, which Finish takes out again through Release.
    if (parent_) parent_->impl_->children.push_back(this);
}

// After a Destroy the call to Finish returns at once, and what remains is the frame.
TWindow::~TWindow() {
    // Deleted without Destroy() (by the owner of a top-level window, or at
    // the end of a scope): the derived parts are gone, so neither this window
    // nor its children are told.
    Finish(false);
    // A window owned by its frame is being deleted by it; any other takes
    // its frame (and the children's frames, which own them) along.
    if (!impl_->ownedByFrame && !impl_->borrowed) delete impl_->frame.data();
}

// The reference and the link are fetched before the move; both stay valid because moving the
// unique_ptr does not move the window. From here the frame's destructor deletes the child.
void TWindow::AdoptChild(std::unique_ptr<TWindow> child) {
    Impl& c = *child->impl_;
    FrameLink* link = c.Link();
    if (!link) return;
    c.ownedByFrame = true;
    link->owned = std::move(child);
}

void TWindow::Release(TWindow* child) {
    Impl& m = *impl_;
    m.children.erase(std::remove(m.children.begin(), m.children.end(), child), m.children.end());
}

std::vector<TWindow*> TWindow::Children() const { return impl_->children; }

void TWindow::Show() {
    Impl& m = *impl_;
    // A destroyed window may still have a frame waiting for deletion; it must not come back on
    // screen.
    if (m.destroyed || !m.frame) return;
    m.Layout();
    if (m.frame->isVisible())
        m.frame->raise();  // a new window comes up on top anyway
    else
        m.frame->show();
}

// True also for a window that is already gone; false means that CanClose refused and nothing has
// changed.
bool TWindow::Close() {
    if (impl_->destroyed) return true;
    if (!CanClose()) return false;
    CloseAccepted();
    return true;
}

void TWindow::Destroy() {
    if (impl_->destroyed) return;
    Finish(true);
}

// Ends the window's life, with notify false when it is being deleted, since virtual calls would no
// longer reach the derived class. The order is: own WMDestroy, watchers, children, frame, hooks,
// parent. Children thus finish while this window still has its link and its place in the parent's
// list.
void TWindow::Finish(bool notify) {
    Impl& m = *impl_;
    if (m.destroyed) return;
    // Set before any callback, so a Destroy or Close made from WMDestroy or a watcher returns at
    // once instead of starting over.
    m.destroyed = true;
    if (notify) WMDestroy();
    if (notify) {
        // Moved out first, because a watcher may call OnDestroyed and change the list being
        // walked.
        auto watchers = std::move(m.watchers);
        for (auto& w : watchers) w();
    }
    // Walks a copy, since each child's Finish calls Release and erases it from m.children.
    // Finishing the children here also clears their parent_, so their destructors, run later, do
    // not reach back to this window.
    for (TWindow* c : std::vector<TWindow*>(m.children)) c->Finish(notify);
    m.Detach();
    // Unlike the watchers, these run on plain deletion as well, after the link has been cut.
    auto hooks = std::move(m.onDestroyed);
    for (auto& h : hooks) h();
    if (parent_) parent_->Release(this);
    parent_ = nullptr;
    // Skipped on plain deletion, where this window is already being deleted and its frame is dealt
    // with by the destructor or is going too.
    if (notify) m.ScheduleDelete();
}

bool TWindow::IsDestroyed() const { return impl_->destroyed; }

// A function added once the window is finishing is kept but not run, as Finish does its work a
// single time.
void TWindow::OnDestroyed(std::function<void()> fn) { impl_->watchers.push_back(std::move(fn)); }

Rect TWindow::GetClientRect() const {
    const QWidget* c = impl_->canvas;
    return c ? Rect{0, 0, c->width(), c->height()} : Rect{};
}

void TWindow::Move(int x, int y) {
    if (impl_->frame) impl_->frame->move(x, y);
}

void TWindow::Resize(int w, int h) {
    Impl& m = *impl_;
    if (!m.frame) return;
    const QSize size(std::max(0, w), std::max(0, h));
    // Equal limits are the mark of a window fixed by SetResizable(false). A plain resize would be
    // held to the old size, so the fixed size itself is changed.
    if (m.frame->minimumSize() == m.frame->maximumSize())
        m.frame->setFixedSize(size);
    else
        m.frame->resize(size);
    m.Layout();
}

void TWindow::SetResizable(bool resizable) {
    QWidget* f = impl_->frame;
    if (!f) return;
    if (resizable) {
        // Lifts both limits that setFixedSize put on the frame.
        f->setMinimumSize(0, 0);
        f->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        f->setFixedSize(f->size());
    }
}

void TWindow::SetTitle(const std::string& title) {
    if (impl_->frame) impl_->frame->setWindowTitle(detail::ToQ(title));
}

std::string TWindow::Title() const {
    return impl_->frame ? detail::FromQ(impl_->frame->windowTitle()) : std::string();
}

void TWindow::AddShortcut(int id, const std::string& keys) {
    QWidget* f = impl_->frame;
    if (!f) return;
    auto* a = new QAction(f);
    a->setShortcut(QKeySequence(detail::ToQ(keys)));
    a->setShortcutContext(Qt::WindowShortcut);
    a->setData(id);
    f->addAction(a);
    // Looks the window up when the key is pressed rather than capturing this, so a shortcut in a
    // destroyed window's frame does nothing.
    QObject::connect(a, &QAction::triggered, f, [f, id] {
        if (TWindow* w = WindowOfWidget(f)) w->SendCommand(id);
    });
}

Rect TWindow::FrameRect() const {
    const QWidget* f = impl_->frame;
    if (!f) return {};
    const QRect r = f->frameGeometry();
    // Right and bottom are exclusive. For left 100 and width 640 this gives 740, where
    // QRect::right() would give 739.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

Rect TWindow::AvailableScreenArea() const {
    const QWidget* f = impl_->frame;
    QScreen* screen = f ? f->screen() : QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect r = screen->availableGeometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

int TWindow::ClientTopOnScreen() const {
    const QWidget* c = impl_->canvas;
    return c ? c->mapToGlobal(QPoint(0, 0)).y() : 0;
}

void TWindow::Bind(int id, std::function<void(int)> handler) { impl_->handlers[id] = std::move(handler); }

void TWindow::SendCommand(int id, int notifyCode) {
    // Stops commands to a window that is destroyed but not yet deleted, before the virtual
    // DispatchCommand sees them.
    if (impl_->destroyed) return;
    DispatchCommand(id, notifyCode);
}

void TWindow::DispatchCommand(int id, int notifyCode) {
    auto it = impl_->handlers.find(id);
    if (it == impl_->handlers.end()) return;
    auto handler = it->second;  // the handler may rebind or destroy
    handler(notifyCode);
}

void TWindow::PostCall(std::function<void()> fn) {
    QWidget* frame = impl_->frame;
    if (!frame) return;
    // Two guards: Qt drops the timer when the frame is deleted, and the lookup gives null when the
    // window is destroyed but its frame still awaits deletion.
    QTimer::singleShot(0, frame, [frame = QPointer<QWidget>(frame), fn = std::move(fn)] {
        if (WindowOfWidget(frame)) fn();
    });
}

// Makes the Qt widget for the template, places and shows it, wires its clicks and records it. The
// order of calls matters: it settles the radio groups, the default button and which control
// answers for a shared id.
void TWindow::AddControl(const ControlTemplate& t) {
    Impl& m = *impl_;
    if (!m.canvas) return;
    QWidget* parent = m.canvas;
    QWidget* widget = nullptr;
    switch (t.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton: {
            auto* b = new QPushButton(detail::ToQ(t.text), parent);
            // The first default button keeps the role; a later DefPushButton is made as an
            // ordinary one.
            if (t.kind == ControlKind::DefPushButton) {
                bool hasDefault = false;
                for (const auto& c : m.controls)
                    if (auto* pb = qobject_cast<QPushButton*>(c.widget.data()); pb && pb->isDefault())
                        hasDefault = true;
                if (!hasDefault) b->setDefault(true);
            }
            widget = b;
            break;
        }
        case ControlKind::CheckBox:
            widget = new QCheckBox(detail::ToQ(t.text), parent);
            break;
        case ControlKind::RadioButton: {
            auto* r = new QRadioButton(detail::ToQ(t.text), parent);
            // Radios A (start), B, C (start), D form the groups A-B and C-D. A first radio without
            // the flag still opens a group.
            if ((t.style & kGroupStart) || !m.radioGroup) {
                m.radioGroup = new QButtonGroup(parent);
                m.radioGroup->setExclusive(true);
            }
            m.radioGroup->addButton(r);
            widget = r;
            break;
        }
        case ControlKind::Edit: {
            auto* e = new LineEdit(t.id, detail::ToQ(t.text), parent);
            e->setReadOnly(t.style & kReadOnly);
            e->setAlignment(AlignmentOf(t.style) | Qt::AlignVCenter);
            widget = e;
            break;
        }
        case ControlKind::Static: {
            auto* l = new QLabel(detail::ToQ(t.text), parent);
            // Otherwise QLabel could take text containing tags for rich text and render it.
            l->setTextFormat(Qt::PlainText);
            l->setAlignment(AlignmentOf(t.style) | Qt::AlignTop);
            l->setWordWrap(true);
            if (t.style & kBorder) l->setFrameStyle(QFrame::Box | QFrame::Plain);
            widget = l;
            break;
        }
    }
    widget->setGeometry(t.x, t.y, t.w, t.h);
    // A child added to a window already on screen stays hidden until shown; in a hidden window it
    // appears along with the window.
    widget->show();
    if (auto* b = qobject_cast<QAbstractButton*>(widget)) {
        const int id = t.id;
        // Uses clicked, not toggled, so CheckDlgButton changes the mark without sending a command.
        QObject::connect(b, &QAbstractButton::clicked, m.canvas, [b, id] {
            if (TWindow* w = WindowOfWidget(b)) w->SendCommand(id, kClicked);
        });
    }
    m.controls.push_back({t.id, t.kind, widget});
}

void TWindow::SetItemText(int id, const std::string& text) {
    const Impl::Control* c = impl_->Find(id);
    if (!c) return;
    const QString q = detail::ToQ(text);
    if (auto* e = qobject_cast<QLineEdit*>(c->widget.data())) {
        e->setText(q);
    } else if (auto* b = qobject_cast<QAbstractButton*>(c->widget.data())) {
        b->setText(q);
    } else if (auto* l = qobject_cast<QLabel*>(c->widget.data())) {
        l->setText(q);
    }
}

// The cut is counted in QString characters, before conversion. With maxChars 5, "sin(x)" gives
// "sin("; 1 or less gives an empty string, as does an unknown id.
std::string TWindow::GetItemText(int id, int maxChars) const {
    const Impl::Control* c = impl_->Find(id);
    if (!c || maxChars <= 1) return std::string();
    QString q;
    if (auto* e = qobject_cast<QLineEdit*>(c->widget.data()))
        q = e->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(c->widget.data()))
        q = b->text();
    else if (auto* l = qobject_cast<QLabel*>(c->widget.data()))
        q = l->text();
    return detail::FromQ(q.left(maxChars - 1));
}

void TWindow::SetEditLimit(int id, int maxChars) {
    const Impl::Control* c = impl_->Find(id);
    if (!c) return;
    // Zero or less restores QLineEdit's own default limit, 32767. Lowering the limit also cuts
    // text that is already longer.
    if (auto* e = qobject_cast<QLineEdit*>(c->widget.data())) e->setMaxLength(maxChars > 0 ? maxChars : 32767);
}

void TWindow::SelectItemText(int id, int start, int length) {
    const Impl::Control* c = impl_->Find(id);
    if (!c) return;
    // A negative start counts as 0; controls other than edits are left alone.
    if (auto* e = qobject_cast<QLineEdit*>(c->widget.data())) e->setSelection(std::max(0, start), length);
}

void TWindow::SetFocus(int id) {
    const Impl::Control* c = impl_->Find(id);
    if (c) c->widget->setFocus(Qt::OtherFocusReason);
}

// Reaches every control with the id, not just the first, so a label and an edit that share one are
// greyed together.
void TWindow::EnableItem(int id, bool enabled) {
    for (const Impl::Control& c : impl_->controls)
        if (c.id == id && c.widget) c.widget->setEnabled(enabled);
}

void TWindow::CheckDlgButton(int id, bool checked) {
    const Impl::Control* c = impl_->FindButton(id);
    if (!c) return;
    auto* b = qobject_cast<QAbstractButton*>(c->widget.data());
    // A push button is found by FindButton too, but it is not checkable and is left as it is.
    if (b->isCheckable()) SetChecked(b, checked);
}

bool TWindow::IsDlgButtonChecked(int id) const {
    const Impl::Control* c = impl_->FindButton(id);
    // The cast cannot give null here, since FindButton returns button records only; an unknown id
    // reads as unchecked.
    return c && qobject_cast<QAbstractButton*>(c->widget.data())->isChecked();
}

bool TWindow::CanClose() { return true; }
void TWindow::WMDestroy() {}
// The result of Close is dropped: after a refusal the frame simply stays open, as its closeEvent
// has ignored the event.
void TWindow::CloseFromFrame() { Close(); }
void TWindow::CloseAccepted() { Destroy(); }

}  // namespace kurvelon
