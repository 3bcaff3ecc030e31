#include "testing/uitest.h"

#include <QAbstractButton>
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

#include "platform/qtprivate.h"
#include "platform/widgets.h"
#include <QMainWindow>

namespace kurvelon::uitest {

namespace {

QWidget* ClientOf(const TWindow& w) { return WindowAccess::Of(w).canvas; }

Qt::MouseButton QtButton(Button b) { return b == Button::Left ? Qt::LeftButton : Qt::RightButton; }

ControlInfo Describe(const WindowAccess::Impl& self, const WindowAccess::Impl::Control& c) {
    ControlInfo info{c.id, c.kind, {}, {}, false, false, true, 0, false, {}, {}, -1};
    QWidget* wid = c.widget;
    info.enabled = wid->isEnabled();
    // In client pixels, also for a control inside a frame of the client area.
    QRect g = wid->geometry();
    QWidget* client = wid->parentWidget();
    if (client && self.canvas && client != self.canvas && self.canvas->isAncestorOf(client))
        g.moveTopLeft(client->mapTo(self.canvas, g.topLeft()));
    info.rect = Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    info.accessibleName = detail::FromQ(wid->accessibleName());
    info.help = detail::FromQ(wid->toolTip());
    if (auto* b = qobject_cast<QAbstractButton*>(wid)) {
        info.text = detail::FromQ(b->text());
        info.checked = b->isChecked();
        if (auto* pb = qobject_cast<QPushButton*>(wid)) info.isDefault = pb->isDefault();
    } else if (auto* e = qobject_cast<QLineEdit*>(wid)) {
        info.text = detail::FromQ(e->text());
        info.readOnly = e->isReadOnly();
        info.limit = e->maxLength();
    } else if (auto* l = qobject_cast<QLabel*>(wid)) {
        info.text = detail::FromQ(l->text());
        for (const auto& other : self.controls)
            if (l->buddy() && other.widget == l->buddy()) info.buddy = other.id;
    }
    return info;
}

}  // namespace

void PressKey(TWindow& w, int qtKey, int qtModifiers) {
    const WindowAccess::Impl& m = WindowAccess::Of(w);
    QWidget* target = m.frame ? m.frame->focusWidget() : nullptr;
    if (!target) target = ClientOf(w);
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(qtModifiers));
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::KeyboardModifiers(qtModifiers));
    QCoreApplication::sendEvent(target, &release);
}

bool TriggerShortcut(TWindow& w, const std::string& keys) {
    const QKeySequence wanted(QString::fromStdString(keys));
    QWidget* frame = WindowAccess::Of(w).frame;
    if (!frame) return false;
    QList<QAction*> all = frame->actions();
    for (QWidget* child : frame->findChildren<QWidget*>()) all += child->actions();
    for (QAction* a : all) {
        if (a->shortcut() == wanted && a->isEnabled() && !a->menu()) {
            a->trigger();
            return true;
        }
    }
    return false;
}

bool Click(TWindow& w, int id) {
    const WindowAccess::Impl::Control* c = WindowAccess::Of(w).FindButton(id);
    if (!c) return false;
    qobject_cast<QAbstractButton*>(c->widget.data())->click();
    return true;
}

bool Type(TWindow& w, int id, const std::string& text) {
    const WindowAccess::Impl::Control* c = WindowAccess::Of(w).Find(id);
    auto* edit = c ? qobject_cast<QLineEdit*>(c->widget.data()) : nullptr;
    if (!edit) return false;
    edit->selectAll();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &del);
    for (const QChar ch : detail::ToQ(text)) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(edit, &key);
    }
    return true;
}

bool PressReturn(TWindow& w, int id) {
    const WindowAccess::Impl::Control* c = WindowAccess::Of(w).Find(id);
    auto* edit = c ? qobject_cast<QLineEdit*>(c->widget.data()) : nullptr;
    if (!edit) return false;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(edit, &key);
    return true;
}

bool HasFocus(const TWindow& w, int id) {
    const WindowAccess::Impl& m = WindowAccess::Of(w);
    const WindowAccess::Impl::Control* c = m.Find(id);
    return c && m.frame && m.frame->focusWidget() == c->widget.data();
}

void CloseBox(TWindow& w) {
    if (QWidget* f = WindowAccess::Of(w).frame) f->close();
}

std::vector<ControlInfo> Controls(const TWindow& w) {
    std::vector<ControlInfo> out;
    for (const auto& c : WindowAccess::Of(w).controls)
        if (c.widget) out.push_back(Describe(WindowAccess::Of(w), c));
    return out;
}

std::optional<ControlInfo> FindControl(const TWindow& w, int id) {
    const WindowAccess::Impl::Control* c = WindowAccess::Of(w).Find(id);
    if (!c) return std::nullopt;
    return Describe(WindowAccess::Of(w), *c);
}

bool IsVisible(const TWindow& w) {
    const QWidget* f = WindowAccess::Of(w).frame;
    return f && f->isVisible();
}

std::vector<TWindow*> OpenWindows() {
    // Every open window has a frame that links back to it.
    std::vector<TWindow*> open;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* link = dynamic_cast<FrameLink*>(widget); link && link->linked) open.push_back(link->linked);
    std::sort(open.begin(), open.end(),
              [](TWindow* a, TWindow* b) { return WindowAccess::Of(*a).serial < WindowAccess::Of(*b).serial; });
    return open;
}

bool IsOpen(const TWindow* w) {
    const auto open = OpenWindows();
    return std::find(open.begin(), open.end(), w) != open.end();
}

namespace {

QWidget* ClientOf(QWidget& w) {
    if (auto* m = qobject_cast<QMainWindow*>(&w)) return m->centralWidget();
    return &w;
}

void SendMouse(QWidget& w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y) {
    QWidget* c = ClientOf(w);
    if (!c) return;
    const QPointF local(x, y);
    QMouseEvent e(type, local, c->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(c, &e);
}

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

void Release(QWidget& w, Button button, int x, int y) {
    SendMouse(w, QEvent::MouseButtonRelease, QtButton(button), Qt::NoButton, x, y);
}

void MoveMouse(QWidget& w, int x, int y) { SendMouse(w, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, x, y); }

void Wheel(QWidget& w, int x, int y, int angle, int qtModifiers) {
    QWidget* c = ClientOf(w);
    if (!c) return;
    const QPointF local(x, y);
    QWheelEvent e(local, c->mapToGlobal(local), QPoint(), QPoint(0, angle), Qt::NoButton,
                  Qt::KeyboardModifiers(qtModifiers), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(c, &e);
}

bool DropFiles(QWidget& w, const std::vector<std::string>& paths, int x, int y) {
    QWidget* c = ClientOf(w);
    if (!c) return false;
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
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c, &drop);
    return drop.isAccepted();
}

void PressKey(QWidget& w, int qtKey, int qtModifiers) {
    QWidget* target = w.focusWidget();
    if (!target) target = ClientOf(w);
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(qtModifiers));
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::KeyboardModifiers(qtModifiers));
    QCoreApplication::sendEvent(target, &release);
}

bool TriggerShortcut(QWidget& w, const std::string& keys) {
    const QKeySequence wanted(QString::fromStdString(keys));
    QList<QAction*> all = w.actions();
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
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(&edit, &del);
    for (const QChar ch : detail::ToQ(text)) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(&edit, &key);
    }
}

void PressReturn(QLineEdit& edit) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(&edit, &key);
}

int PaintCount(const QWidget& w) {
    auto* plot = dynamic_cast<const PlotWidget*>(ClientOf(const_cast<QWidget&>(w)));
    return plot ? plot->PaintCount() : 0;
}

bool GrabClient(QWidget& w, const std::string& pngPath) {
    QWidget* c = ClientOf(w);
    return c && c->grab().save(detail::ToQ(pngPath), "PNG");
}

void CloseBox(QWidget& w) { w.close(); }

std::vector<MenuEntryInfo> MenuOf(const QMainWindow& w) {
    auto* bar = qobject_cast<QMenuBar*>(w.menuWidget());
    return bar ? ReadEntries(bar->actions()) : std::vector<MenuEntryInfo>{};
}

std::vector<QWidget*> ShownWindows() {
    std::vector<QWidget*> shown;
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace kurvelon::uitest
