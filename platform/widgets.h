// The Qt pieces the program's own windows share: a plot area that paints
// through the drawing context, and the window geometry in the toolkit's
// rectangles (device pixels, right and bottom exclusive).
#pragma once
#include <QFont>
#include <QRect>
#include <QWidget>

#include "toolkit/accessible.h"
#include "toolkit/dc.h"
#include "toolkit/geometry.h"

class QMainWindow;
class QWheelEvent;

namespace kurvelon {

// A client area drawn by the program's drawing code: every paint erases it
// to white and hands Draw an antialiased QtDC over the whole area. It takes
// the keyboard focus when clicked and sees the mouse move without a button.
// Assistive technology sees it as a chart with the name, description and
// value its owner gives it.
class PlotWidget : public QWidget {
public:
    explicit PlotWidget(QWidget* parent);

    // Repaints the whole area before returning (nothing happens while it is
    // hidden, or when called from inside a paint).
    void Redraw();
    // Paint events it has had.
    int PaintCount() const { return paints_; }
    Rect Area() const { return {0, 0, width(), height()}; }
    // What assistive technology is told of the picture; each change of the
    // name, description or value is announced to it.
    void SetSummary(const AccessibleSummary& summary);
    const AccessibleSummary& Summary() const { return summary_; }

protected:
    virtual void Draw(DC& dc, const Rect& area) = 0;
    // Whole notches of a wheel event, positive away from the user; a
    // touchpad's smaller turns add up until they make one. A wheel turned
    // with Shift held that the system reports as sideways counts the same.
    int WheelSteps(const QWheelEvent& e);

    void paintEvent(QPaintEvent* e) override;

private:
    AccessibleSummary summary_;
    int paints_ = 0;
    int wheelRest_ = 0;
    bool painting_ = false;
};

inline Rect ToRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
// The window's frame (title bar included), screen pixels.
inline Rect FrameRectOf(const QWidget& w) { return ToRect(w.frameGeometry()); }
// The part of the window's screen that windows may use.
Rect AvailableAreaOf(const QWidget& w);
// Top of `client` on the screen.
inline int TopOnScreen(const QWidget& client) { return client.mapToGlobal(QPoint(0, 0)).y(); }
// Resizes `window` so that its central widget gets width x height pixels
// (the menu, tool and status bars keep theirs), also before it is shown.
void ResizeClient(QMainWindow& window, int width, int height);

// The font of typed formulas and values (as the drawings' text), and the
// font of plain controls.
QFont FieldFont();
QFont ControlFont();

}  // namespace kurvelon
