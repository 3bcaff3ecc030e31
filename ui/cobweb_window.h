// The cobweb of a fix-point iteration in a small window of its own: y = t,
// y = fix(t) and the path between them. The main window opens it after a
// fix-point search and closes it when the zero-finding mode ends; it goes
// when closed.
#pragma once
#include "app/iterpath.h"
#include "platform/widgets.h"

namespace kurvelon {

class CobwebWindow : public PlotWidget {
public:
    static constexpr int kWidth = 420;
    static constexpr int kHeight = 400;

    explicit CobwebWindow(QWidget* parent);
    // The path is the main window's; it is handed again after every change.
    void SetPath(const IterationPath* path);
    const IterationPath* Path() const { return path_; }

protected:
    void Draw(DC& dc, const Rect& area) override;

private:
    const IterationPath* path_ = nullptr;
};

}  // namespace kurvelon
