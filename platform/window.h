// TWindow: the program's windows (main window, plain pop-up windows with
// their own controls, and the base of TDialog). Qt stays behind Impl, so
// application code includes no Qt header. A plain window is a Qt main window:
// it can have a menu bar, a tool bar and a status bar around its client area.
//
// Ownership: a window made with MakeChild belongs to its parent (its Qt frame
// is a child of the parent's, and owns it), and destroying the parent
// destroys its children. A window without a parent (or one made directly,
// e.g. on a test's stack) belongs to whoever made it; the application owns
// the main window.
//
// Destroy() ends a window's life on screen at once: WMDestroy runs for it and
// then for its children, and it leaves its parent's Children(). An owned
// window is deleted when control returns to the event loop (Qt's
// deleteLater), so a handler may destroy its own window. Deleting a window
// that was not destroyed first tells nobody (its derived parts are gone
// already): tell parents in WMDestroy, not in destructors, and Destroy() or
// Close() windows whose children report back.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/dc.h"
#include "toolkit/geometry.h"
#include "toolkit/templates.h"

class QMainWindow;

namespace kurvelon {

struct WindowAccess;

class TWindow {
public:
    // Notification code of a click (menu command, button, check box, radio).
    static constexpr int kClicked = 0;
    // Notification code of Return (or Enter) pressed in an edit. It reaches
    // the edit's handler only when one is bound, and then the key no longer
    // presses the dialog's default button (the handler may SendCommand(IDOK)).
    static constexpr int kReturnPressed = 1;

    // Keys held with a mouse or key event.
    enum KeyModifier : unsigned { kShift = 1u << 0, kControl = 1u << 1 };
    // Keys the client area hands to WMKeyDown.
    enum class Key { Left, Right, Up, Down, Home, End, PageUp, PageDown, Escape, Plus, Minus };

    TWindow(TWindow* parent, const std::string& title);
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // Makes a child window, owned by this one: T(this, args...).
    template <class T, class... A>
    T* MakeChild(A&&... args) {
        auto child = std::make_unique<T>(this, std::forward<A>(args)...);
        T* raw = child.get();
        AdoptChild(std::move(child));
        return raw;
    }
    // A window standing for `frame`, a window of the program made on Qt
    // directly, so that dialogs built on TWindow can be its children: they
    // open over its central widget, below its menu bar, and go when this
    // one is destroyed. It never hides or deletes `frame`.
    static std::unique_ptr<TWindow> Host(QMainWindow& frame);
    TWindow* Parent() const { return parent_; }  // null once destroyed
    // The open children, oldest first.
    std::vector<TWindow*> Children() const;

    void Show();
    // Asks CanClose(); destroys the window when it agrees. Returns whether
    // the window was destroyed.
    bool Close();
    // Destroys the window and its children without asking CanClose.
    void Destroy();
    bool IsDestroyed() const;
    // Runs `fn` when this window is destroyed (right after its WMDestroy), so
    // that whoever keeps a pointer to it can forget it. Not run when the
    // window is deleted without being destroyed.
    void OnDestroyed(std::function<void()> fn);

    // Repaints the whole client area before returning (nothing happens while
    // the window is hidden, or when called from inside Paint).
    void ReDraw();
    Rect GetClientRect() const;
    void Move(int x, int y);        // top-left corner of the frame, screen pixels
    void Resize(int w, int h);      // size of the client area
    void SetResizable(bool resizable);
    void SetTitle(const std::string& title);
    std::string Title() const;

    // Replaces the menu bar; the client area keeps its size.
    void SetMenu(const std::vector<MenuItem>& menu);
    // Shows or hides menu command `id` as checked (it becomes checkable).
    void CheckMenuItem(int id, bool checked);
    // Runs command `id` when `keys` (e.g. "Escape", "F1") are pressed
    // anywhere in the window.
    void AddShortcut(int id, const std::string& keys);
    // Lets the window take files dropped onto it (WMDropFiles).
    void AcceptDrops(bool accept);

    // Frame placement in screen pixels: the frame (title bar included) and
    // the area of the screen it is on that windows may use.
    Rect FrameRect() const;
    Rect AvailableScreenArea() const;
    // Top of the client area in screen pixels (below menu and tool bars).
    int ClientTopOnScreen() const;

    // A tool bar above the client area, made on first use: a label, then an
    // edit addressed by `id` like any control (SetItemText, GetItemText,
    // Bind with kReturnPressed). The client area keeps its size.
    void AddToolBarEdit(int id, const std::string& label, const std::string& text);
    // The status bar below the client area, made on first use: field
    // `field` (0 at the left) shows `text`. The client area keeps its size.
    void SetStatusField(int field, const std::string& text);
    std::string StatusField(int field) const;

    // Calls `handler(notifyCode)` for menu command or control `id`; replaces
    // an earlier binding of the same id. Unbound ids are ignored.
    void Bind(int id, std::function<void(int notifyCode)> handler);
    // Runs the command as if the user had chosen it (menu item or control).
    void SendCommand(int id, int notifyCode = kClicked);

    // Runs `fn` later from the event loop, unless this window has been
    // destroyed by then.
    void PostCall(std::function<void()> fn);

    // Child controls. Clicks on buttons, check boxes and radio buttons arrive
    // as commands with their id. Check boxes toggle themselves; the radio
    // buttons of a group (kGroupStart up to the next kGroupStart) exclude
    // each other. Where several controls share an id, the text and check
    // operations address the first one made, and Click-style input reaches
    // the first button of that id.
    void AddControl(const ControlTemplate& control);  // position in client pixels
    void SetItemText(int id, const std::string& text);
    // At most maxChars - 1 characters, like a C buffer of maxChars.
    std::string GetItemText(int id, int maxChars) const;
    void SetEditLimit(int id, int maxChars);  // characters the user can type
    // Selects `length` characters of edit `id` from 0-based `start` (the
    // cursor goes to the end of the selection).
    void SelectItemText(int id, int start, int length);
    // Gives control `id` the keyboard focus (once shown, if still hidden).
    void SetFocus(int id);
    // Gives the client area the keyboard focus.
    void FocusClient();
    void CheckDlgButton(int id, bool checked);
    // A disabled control is shown greyed and takes no input.
    void EnableItem(int id, bool enabled);
    bool IsDlgButtonChecked(int id) const;
    // Checks `id` and unchecks the other radio buttons with ids in first..last.
    void CheckRadioButton(int first, int last, int id);

protected:
    // Paint on a background already erased to white (dialogs keep theirs).
    virtual void Paint(DC& dc, const Rect& client);
    virtual void WMLButtonDown(int x, int y);
    virtual void WMLButtonUp(int x, int y);
    virtual void WMRButtonDown(int x, int y);
    virtual void WMMouseMove(int x, int y);
    // A key pressed while the client area has the keyboard focus (a click
    // gives it); true when the window used it.
    virtual bool WMKeyDown(Key key, unsigned modifiers);
    // The mouse left the client area.
    virtual void WMMouseLeave();
    // The wheel turned over the client area at (x, y): `steps` notches,
    // positive away from the user; `modifiers` are KeyModifier flags.
    virtual void WMMouseWheel(int x, int y, int steps, unsigned modifiers);
    // Local files dropped onto the window.
    virtual void WMDropFiles(const std::vector<std::string>& paths);
    // Asked by Close() and when the user closes the window from its frame.
    virtual bool CanClose();
    // Called once when the window goes away, before its children's.
    virtual void WMDestroy();

    struct DialogFrame {};
    TWindow(TWindow* parent, const std::string& title, DialogFrame);
    struct HostFrame {};
    TWindow(QMainWindow& frame, HostFrame);

private:
    friend struct WindowAccess;
    friend class TDialog;
    struct Impl;

    // Platform hooks that TDialog changes.
    virtual void DispatchCommand(int id, int notifyCode);
    virtual void CloseFromFrame();  // close box, system menu
    virtual void CloseAccepted();   // CanClose agreed

    void AdoptChild(std::unique_ptr<TWindow> child);
    void Register();
    void Release(TWindow* child);
    void Finish(bool notify);

    TWindow* parent_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kurvelon
