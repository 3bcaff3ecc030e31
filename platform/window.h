// TWindow: the dialogs' windows (plain pop-up windows with their own
// controls, and the base of FormDialog), laid out from control templates. Qt
// stays behind Impl. The program's main windows are Qt's own; one stands in
// as the dialogs' parent through Host().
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

    Rect GetClientRect() const;
    void Move(int x, int y);        // top-left corner of the frame, screen pixels
    void Resize(int w, int h);      // size of the client area
    void SetResizable(bool resizable);
    void SetTitle(const std::string& title);
    std::string Title() const;

    // Runs command `id` when `keys` (e.g. "Escape", "F1") are pressed
    // anywhere in the window.
    void AddShortcut(int id, const std::string& keys);

    // Frame placement in screen pixels: the frame (title bar included) and
    // the area of the screen it is on that windows may use.
    Rect FrameRect() const;
    Rect AvailableScreenArea() const;
    // Top of the client area in screen pixels (below a host's menu bar).
    int ClientTopOnScreen() const;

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
    void CheckDlgButton(int id, bool checked);
    // A disabled control is shown greyed and takes no input.
    void EnableItem(int id, bool enabled);
    bool IsDlgButtonChecked(int id) const;

protected:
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
    friend class FormDialog;
    struct Impl;

    // Platform hooks that FormDialog changes.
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
