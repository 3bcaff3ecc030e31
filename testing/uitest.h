// Test hooks for GUI tests: they drive windows and dialogs as a user would,
// through the real Qt widgets and events (mouse events sent to the client
// area, QAction::trigger for shortcuts, QAbstractButton::click for
// controls, key events for typing). Tests need a QApplication, and run with
// QT_QPA_PLATFORM=offscreen.
#pragma once
#include <concepts>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

#include "platform/form_dialog.h"
#include "platform/window.h"

class QAction;
class QLineEdit;
class QMainWindow;
class QWidget;

namespace kurvelon::uitest {

enum class Button { Left, Right };

// Presses `key` (a Qt::Key value) with Qt keyboard modifiers in whatever
// widget of the window has the keyboard focus, or in the client area.
void PressKey(TWindow& w, int qtKey, int qtModifiers = 0);
// Triggers what the key sequence `keys` (e.g. "Escape") runs in the window:
// a window shortcut. False when no action of the window has that shortcut.
bool TriggerShortcut(TWindow& w, const std::string& keys);

// Clicks the first button, check box or radio button with this id; false
// when there is none. Click(dialog, IDOK) presses OK.
bool Click(TWindow& w, int id);
// Replaces the text of edit `id` by typing `text` (limits and read-only
// apply); false when there is no such edit.
bool Type(TWindow& w, int id, const std::string& text);
// Presses Return in edit `id` (the key goes on to the dialog as the real
// key would); false when there is no such edit.
bool PressReturn(TWindow& w, int id);
// Whether control `id` is the one with the window's keyboard focus.
bool HasFocus(const TWindow& w, int id);
// Closes the window from its frame (close box / system menu).
void CloseBox(TWindow& w);

struct ControlInfo {
    int id;
    ControlKind kind;
    std::string text;
    Rect rect;  // client pixels
    bool checked;
    bool readOnly;
    bool enabled;
    int limit;  // edits: characters the user can type
    bool isDefault = false;       // push buttons: pressed by Enter
    std::string accessibleName;
    std::string help;             // tool tip
    int buddy = -1;               // labels: the control they name, or -1
};
std::vector<ControlInfo> Controls(const TWindow& w);
std::optional<ControlInfo> FindControl(const TWindow& w, int id);

// The same for the fields of a dialog built from a description, by the
// dialog's own keys (a choice's options are told apart by `option`).
template <class D, class K>
concept KeyedDialog = std::is_enum_v<K> && requires(const D& d, K k) {
    { d.ControlOf(k, 0) } -> std::convertible_to<int>;
    { d.LabelControlOf(k) } -> std::convertible_to<int>;
};
template <class D, class K>
    requires KeyedDialog<D, K>
bool Click(D& dialog, K key, int option = 0) {
    return Click(static_cast<TWindow&>(dialog), dialog.ControlOf(key, option));
}
template <class D, class K>
    requires KeyedDialog<D, K>
bool Type(D& dialog, K key, const std::string& text) {
    return Type(static_cast<TWindow&>(dialog), dialog.ControlOf(key), text);
}
template <class D, class K>
    requires KeyedDialog<D, K>
bool PressReturn(D& dialog, K key) {
    return PressReturn(static_cast<TWindow&>(dialog), dialog.ControlOf(key));
}
template <class D, class K>
    requires KeyedDialog<D, K>
bool HasFocus(const D& dialog, K key) {
    return HasFocus(static_cast<const TWindow&>(dialog), dialog.ControlOf(key));
}
template <class D, class K>
    requires KeyedDialog<D, K>
std::optional<ControlInfo> FindField(const D& dialog, K key, int option = 0) {
    return FindControl(static_cast<const TWindow&>(dialog), dialog.ControlOf(key, option));
}
// The label of the row that holds the field.
template <class D, class K>
    requires KeyedDialog<D, K>
std::optional<ControlInfo> FindLabel(const D& dialog, K key) {
    return FindControl(static_cast<const TWindow&>(dialog), dialog.LabelControlOf(key));
}
// A field's text (edit, label, button), empty when there is no such field.
template <class D, class K>
    requires KeyedDialog<D, K>
std::string FieldText(const D& dialog, K key) {
    const auto c = FindField(dialog, key);
    return c ? c->text : std::string();
}
// Whether a check box or a choice's option is checked.
template <class D, class K>
    requires KeyedDialog<D, K>
bool FieldChecked(const D& dialog, K key, int option = 0) {
    const auto c = FindField(dialog, key, option);
    return c && c->checked;
}

// Whether the window is shown on screen.
bool IsVisible(const TWindow& w);

// Open windows (made, not yet destroyed), oldest first. A pointer found here
// stays valid until the window is destroyed.
std::vector<TWindow*> OpenWindows();
bool IsOpen(const TWindow* w);
// The most recently opened window of type T (with this title, if given).
template <class T>
T* FindOpen(const std::string& title = std::string()) {
    const auto all = OpenWindows();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (auto* t = dynamic_cast<T*>(*it); t && (title.empty() || t->Title() == title)) return t;
    return nullptr;
}

// ---- windows on Qt directly ----
// A window's client area is its central widget (a QMainWindow's) or the
// window itself; mouse input at client coordinates goes there.
void Press(QWidget& w, Button button, int x, int y);
void Release(QWidget& w, Button button, int x, int y);
void MoveMouse(QWidget& w, int x, int y);
// `modifiers`: Qt keyboard modifiers held.
void Wheel(QWidget& w, int x, int y, int angle, int qtModifiers);
bool DropFiles(QWidget& w, const std::vector<std::string>& paths, int x, int y);
void PressKey(QWidget& w, int qtKey, int qtModifiers = 0);
bool TriggerShortcut(QWidget& w, const std::string& keys);
// Types `text` into the field as a user would (replacing what it holds),
// and presses Return in it.
void Type(QLineEdit& field, const std::string& text);
void PressReturn(QLineEdit& field);
// Paint events of the client area (a PlotWidget).
int PaintCount(const QWidget& w);
bool GrabClient(QWidget& w, const std::string& pngPath);
// Closes the window from its frame (close box / system menu).
void CloseBox(QWidget& w);
// The menu bar as built: labels (with '&'), shortcuts, check marks and the
// actions themselves.
struct MenuEntryInfo {
    std::string label;
    std::string shortcut;
    bool checkable = false;
    bool checked = false;
    QAction* action = nullptr;  // null for a sub-menu
    std::vector<MenuEntryInfo> children;
};
std::vector<MenuEntryInfo> MenuOf(const QMainWindow& w);
// The visible top-level windows (of either kind), as Qt widgets.
std::vector<QWidget*> ShownWindows();
// Whether `w` is still a shown top-level window (it may have been deleted:
// it is only compared, never used).
bool IsShown(const QWidget* w);

// Runs what is waiting in the event loop (posted calls, deferred deletes).
void ProcessEvents();

}  // namespace kurvelon::uitest
