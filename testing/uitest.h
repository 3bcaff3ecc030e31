// Test hooks for GUI tests: they drive windows and dialogs as a user would,
// through the real Qt widgets and events (mouse events sent to the client
// area, QAction::trigger for shortcuts, QAbstractButton::click for
// controls, key events for typing). Dialogs are QWidgets, so the window
// functions below (keys, shortcuts, the close box) drive them too. Tests
// need a QApplication, and run with QT_QPA_PLATFORM=offscreen.
#pragma once
#include <QLabel>
#include <concepts>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

#include "platform/form_dialog.h"
#include "toolkit/geometry.h"

class QAction;
class QLineEdit;
class QMainWindow;
class QWidget;

namespace kurvelon::uitest {

enum class Button { Left, Right };

// ---- dialogs built from a description (FormDialog) ----
enum class DialogButton { Ok, Cancel };
// Clicks OK or Cancel (as the user does: OK asks the dialog first); true
// when the dialog has that button.
bool Click(FormDialog& dialog, DialogButton button);

enum class WidgetKind { PushButton, CheckBox, RadioButton, Edit, Label, Other };
struct ControlInfo {
    const QWidget* widget = nullptr;
    WidgetKind kind = WidgetKind::Other;
    std::string text;
    Rect rect;  // dialog pixels
    bool checked = false;
    bool readOnly = false;
    bool enabled = true;
    int limit = 0;           // edits: characters the user can type
    bool isDefault = false;  // push buttons: pressed by Enter
    std::string accessibleName;
    std::string help;                // tool tip
    const QWidget* buddy = nullptr;  // labels: the control they name
};
// The dialog's controls (buttons, edits, labels), in the order they were made.
std::vector<ControlInfo> Controls(const FormDialog& dialog);
ControlInfo Describe(const QWidget& control);
std::optional<ControlInfo> FindButton(const FormDialog& dialog, DialogButton button);

// The fields of a dialog by the dialog's own keys (a choice's options are
// told apart by `option`).
template <class D, class K>
concept KeyedDialog = std::is_enum_v<K> && std::derived_from<D, FormDialog> && requires(const D& d, K k) {
    { d.WidgetOf(k, 0) } -> std::convertible_to<QWidget*>;
    { d.LabelOf(k) } -> std::convertible_to<QLabel*>;
};
// Clicks a button, check box or radio button; false when the field is none.
bool ClickWidget(QWidget* widget);
// Replaces the text of an edit by typing `text` (limits and read-only
// apply); false when the widget is no edit.
bool TypeInto(QWidget* widget, const std::string& text);
// Presses Return in an edit (the key goes on to the dialog as the real key
// would); false when the widget is no edit.
bool PressReturnIn(QWidget* widget);
// Whether `widget` has its window's keyboard focus.
bool HasFocusIn(const QWidget* widget);

template <class D, class K>
requires KeyedDialog<D, K>
bool Click(D& dialog, K key, int option = 0) { return ClickWidget(dialog.WidgetOf(key, option)); }
template <class D, class K>
requires KeyedDialog<D, K>
bool Type(D& dialog, K key, const std::string& text) { return TypeInto(dialog.WidgetOf(key), text); }
template <class D, class K>
requires KeyedDialog<D, K>
bool PressReturn(D& dialog, K key) { return PressReturnIn(dialog.WidgetOf(key)); }
template <class D, class K>
requires KeyedDialog<D, K>
bool HasFocus(const D& dialog, K key) { return HasFocusIn(dialog.WidgetOf(key)); }
template <class D, class K>
requires KeyedDialog<D, K> std::optional<ControlInfo> FindField(const D& dialog, K key, int option = 0) {
    const QWidget* w = dialog.WidgetOf(key, option);
    if (!w) return std::nullopt;
    return Describe(*w);
}
// The label of the row that holds the field.
template <class D, class K>
requires KeyedDialog<D, K> std::optional<ControlInfo> FindLabel(const D& dialog, K key) {
    const QLabel* l = dialog.LabelOf(key);
    if (!l) return std::nullopt;
    return Describe(*l);
}
// A field's text (edit, label, button), empty when there is no such field.
template <class D, class K>
requires KeyedDialog<D, K> std::string FieldText(const D& dialog, K key) {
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
bool IsVisible(const QWidget& w);

// Open dialogs (made, not yet left), oldest first. A pointer found here
// stays valid until control returns to the event loop after it is left.
std::vector<FormDialog*> OpenDialogs();
// Whether `w` is an open dialog or a shown window (it may have been
// deleted: it is only compared, never used).
bool IsOpen(const QWidget* w);
std::string TitleOf(const QWidget& w);
// The most recently opened dialog of type T (with this title, if given).
template <class T>
T* FindOpen(const std::string& title = std::string()) {
    const auto all = OpenDialogs();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (auto* t = dynamic_cast<T*>(*it); t && (title.empty() || TitleOf(*t) == title)) return t;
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
