/*
 * Drives widgets by sending Qt events or calling their own slots, and reads their state back into
 * plain structs. Input at coordinates goes through ClientOf to the central widget of a main
 * window, or else to the window itself. Events are sent synchronously, so their handlers have run
 * when a helper returns; work they post or delete later waits for ProcessEvents. Pointers that may
 * be stale are compared with Qt's lists of live widgets before anything is read through them.
 */
#include "testing/uitest.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QWheelEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

#include <QMainWindow>

#include "platform/qtprivate.h"
#include "platform/widgets.h"

namespace kurvelon::uitest {

namespace {

Qt::MouseButton QtButton(Button b) { return b == Button::Left ? Qt::LeftButton : Qt::RightButton; }

QPushButton* ButtonOf(const FormDialog& d, DialogButton b) {
    return b == DialogButton::Ok ? d.OkButton() : d.CancelButton();
}

// Decides what Controls lists; containers such as plain frames are passed over, but the controls
// inside them are still found.
bool IsControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QLabel*>(w);
}

}  // namespace

// A missing button arrives as null, which ClickWidget turns into false.
bool Click(FormDialog& dialog, DialogButton button) { return ClickWidget(ButtonOf(dialog, button)); }

ControlInfo Describe(const QWidget& w) {
    ControlInfo info;
    info.widget = &w;
    info.enabled = w.isEnabled();
    // In the dialog's pixels, also for a control inside a frame of it.
    const QWidget* top = w.window();
    const QPoint at = w.isWindow() ? QPoint(0, 0) : w.mapTo(top, QPoint(0, 0));
    // Right and bottom are one past the last pixel: a control at (10, 20), 80 wide and 25 high,
    // gives {10, 20, 90, 45}.
    info.rect = Rect{at.x(), at.y(), at.x() + w.width(), at.y() + w.height()};
    info.accessibleName = detail::FromQ(w.accessibleName());
    info.help = detail::FromQ(w.toolTip());
    if (auto* b = qobject_cast<const QAbstractButton*>(&w)) {
        info.text = detail::FromQ(b->text());
        info.checked = b->isChecked();
        // Check boxes and radio buttons are tested first; whatever other button remains counts as
        // a push button.
        info.kind = qobject_cast<const QCheckBox*>(&w)      ? WidgetKind::CheckBox
                    : qobject_cast<const QRadioButton*>(&w) ? WidgetKind::RadioButton
                                                            : WidgetKind::PushButton;
        if (auto* pb = qobject_cast<const QPushButton*>(&w)) info.isDefault = pb->isDefault();
    } else if (auto* e = qobject_cast<const QLineEdit*>(&w)) {
        info.kind = WidgetKind::Edit;
        info.text = detail::FromQ(e->text());
        info.readOnly = e->isReadOnly();
        info.limit = e->maxLength();
    } else if (auto* l = qobject_cast<const QLabel*>(&w)) {
        info.kind = WidgetKind::Label;
        info.text = detail::FromQ(l->text());
        info.buddy = l->buddy();
    }
    return info;
}

std::vector<ControlInfo> Controls(const FormDialog& dialog) {
    std::vector<ControlInfo> out;
    for (const QWidget* w : dialog.findChildren<QWidget*>())
        if (IsControl(w)) out.push_back(Describe(*w));
    return out;
}

std::optional<ControlInfo> FindButton(const FormDialog& dialog, DialogButton button) {
    const QPushButton* b = ButtonOf(dialog, button);
    if (!b) return std::nullopt;
    return Describe(*b);
}

bool ClickWidget(QWidget* widget) {
    auto* b = qobject_cast<QAbstractButton*>(widget);
    if (!b) return false;
    b->click();
    return true;
}

bool TypeInto(QWidget* widget, const std::string& text) {
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (!edit) return false;
    Type(*edit, text);
    return true;
}

bool PressReturnIn(QWidget* widget) {
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (!edit) return false;
    PressReturn(*edit);
    return true;
}

bool HasFocusIn(const QWidget* widget) { return widget && widget->window()->focusWidget() == widget; }

bool IsVisible(const QWidget& w) { return w.isVisible(); }

std::vector<FormDialog*> OpenDialogs() {
    std::vector<FormDialog*> open;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* d = dynamic_cast<FormDialog*>(widget); d && d->IsOpen()) open.push_back(d);
    // Qt lists its widgets in no promised order, so the serial number decides. FindOpen relies on
    // this when it walks from the back to get the newest dialog.
    std::sort(open.begin(), open.end(), [](FormDialog* a, FormDialog* b) { return a->Serial() < b->Serial(); });
    return open;
}

bool IsOpen(const QWidget* w) {
    for (QWidget* widget : QApplication::allWidgets()) {
        // Only addresses are compared until a live widget matches, so `w` may point to a deleted
        // one; null gives false.
        if (widget != w) continue;
        // A dialog answers from its own open state, which need not agree with its visibility.
        if (auto* d = dynamic_cast<FormDialog*>(widget)) return d->IsOpen();
        return widget->isVisible();
    }
    return false;
}

std::string TitleOf(const QWidget& w) { return detail::FromQ(w.windowTitle()); }

namespace {

// Null for a main window without a central widget, so callers check before they send.
QWidget* ClientOf(QWidget& w) {
    if (auto* m = qobject_cast<QMainWindow*>(&w)) return m->centralWidget();
    return &w;
}

// The event goes straight to the client widget without hit testing, so a child lying under (x, y)
// does not get it.
void SendMouse(QWidget& w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y) {
    QWidget* c = ClientOf(w);
    if (!c) return;
    const QPointF local(x, y);
    QMouseEvent e(type, local, c->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(c, &e);
}

// Calls itself for sub-menus and drops separators, so indexes in the result can differ from those
// in the menu.
std::vector<MenuEntryInfo> ReadEntries(const QList<QAction*>& actions) {
    std::vector<MenuEntryInfo> out;
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        MenuEntryInfo e;
        e.label = detail::FromQ(a->text());
        if (QMenu* sub = a->menu()) {
            e.children = ReadEntries(sub->actions());
        } else {
            e.shortcut = detail::FromQ(a->shortcut().toString());
            e.checkable = a->isCheckable();
            e.checked = a->isChecked();
            e.action = a;
        }
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace

void Press(QWidget& w, Button button, int x, int y) {
    SendMouse(w, QEvent::MouseButtonPress, QtButton(button), QtButton(button), x, y);
}

// Qt reports the buttons still held after the event, so a release names its button but has an
// empty held set, while a press includes it.
void Release(QWidget& w, Button button, int x, int y) {
    SendMouse(w, QEvent::MouseButtonRelease, QtButton(button), Qt::NoButton, x, y);
}

// No button is reported as held, even between Press and Release.
void MoveMouse(QWidget& w, int x, int y) { SendMouse(w, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, x, y); }

void Wheel(QWidget& w, int x, int y, int angle, int qtModifiers) {
    QWidget* c = ClientOf(w);
    if (!c) return;
    const QPointF local(x, y);
    // `angle` is in Qt's eighths of a degree, so 120 is one notch of a common wheel; only the
    // vertical delta is set.
    QWheelEvent e(local, c->mapToGlobal(local), QPoint(), QPoint(0, angle), Qt::NoButton,
                  Qt::KeyboardModifiers(qtModifiers), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(c, &e);
}

bool DropFiles(QWidget& w, const std::vector<std::string>& paths, int x, int y) {
    QWidget* c = ClientOf(w);
    if (!c) return false;
    // Both events point to this local object, which works because they are sent, not posted.
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& p : paths) urls.append(QUrl::fromLocalFile(QString::fromStdString(p)));
    if (urls.isEmpty())
        data.setText(QStringLiteral("not a file"));
    else
        data.setUrls(urls);
    const QPoint at(x, y);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c, &enter);
    // As in a real drag, a target that refuses the enter event never sees the drop. An empty
    // `paths` offers plain text, which lets a test check such a refusal.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c, &drop);
    return drop.isAccepted();
}

void PressKey(QWidget& w, int qtKey, int qtModifiers) {
    // The window's own focus widget is used, so this works even when the window is not the active
    // one.
    QWidget* target = w.focusWidget();
    if (!target) target = ClientOf(w);
    if (!target) return;
    // The key events carry no text; Type is the way to enter characters.
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(qtModifiers));
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::KeyboardModifiers(qtModifiers));
    QCoreApplication::sendEvent(target, &release);
}

bool TriggerShortcut(QWidget& w, const std::string& keys) {
    const QKeySequence wanted(QString::fromStdString(keys));
    QList<QAction*> all = w.actions();
    // Menus are child widgets, so their actions are collected here. An action may appear several
    // times in the list; returning at the first match triggers it just once.
    for (QWidget* child : w.findChildren<QWidget*>()) all += child->actions();
    for (QAction* a : all) {
        if (a->shortcut() == wanted && a->isEnabled() && !a->menu()) {
            a->trigger();
            return true;
        }
    }
    return false;
}

void Type(QLineEdit& edit, const std::string& text) {
    edit.selectAll();
    // Deleting the selection explicitly also clears the field when `text` is empty and no
    // character follows to replace it.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(&edit, &del);
    for (const QChar ch : detail::ToQ(text)) {
        // The edit inserts the event's text, so key code 0 is enough. One event per character lets
        // the length limit, validator and read-only state act as they do for real typing.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(&edit, &key);
    }
}

void PressReturn(QLineEdit& edit) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(&edit, &key);
}

int PaintCount(const QWidget& w) {
    // ClientOf takes a non-const reference, hence the cast; the widget is only read. A client area
    // of another type counts as 0.
    auto* plot = dynamic_cast<const PlotWidget*>(ClientOf(const_cast<QWidget&>(w)));
    return plot ? plot->PaintCount() : 0;
}

bool GrabClient(QWidget& w, const std::string& pngPath) {
    QWidget* c = ClientOf(w);
    return c && c->grab().save(detail::ToQ(pngPath), "PNG");
}

// close() sends a close event, so the window can still refuse.
void CloseBox(QWidget& w) { w.close(); }

std::vector<MenuEntryInfo> MenuOf(const QMainWindow& w) {
    // menuWidget() is used because QMainWindow::menuBar() would create an empty bar where there is
    // none.
    auto* bar = qobject_cast<QMenuBar*>(w.menuWidget());
    return bar ? ReadEntries(bar->actions()) : std::vector<MenuEntryInfo>{};
}

std::vector<QWidget*> ShownWindows() {
    std::vector<QWidget*> shown;
    // An open pop-up menu is a top-level widget too, so it is filtered out.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w)) shown.push_back(w);
    return shown;
}

bool IsShown(const QWidget* w) {
    const auto shown = ShownWindows();
    return std::find(shown.begin(), shown.end(), w) != shown.end();
}

void ProcessEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // processEvents() does not carry out deferred deletes, so they are sent explicitly. This comes
    // last to include objects that the handlers above released with deleteLater().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace kurvelon::uitest
