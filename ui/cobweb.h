// The cobweb of a fix-point iteration in a small window of its own: y = t,
// y = fix(t) and the path between them. The main window opens it after a
// fix-point search and closes it when the zero-finding mode ends.
#pragma once
#include "app/iterpath.h"
#include "platform/window.h"

namespace kurvelon {

class TCobwebWindow : public TWindow {
public:
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 400;

    explicit TCobwebWindow(TWindow* parent);
    // The path is the main window's; it is handed again after every change.
    void SetPath(const IterationPath* path);
    const IterationPath* Path() const { return path_; }

protected:
    void Paint(DC& dc, const Rect& client) override;

private:
    const IterationPath* path_ = nullptr;
};

}  // namespace kurvelon
