// The main window's client area: paints the graph and hands the mouse,
// the wheel, the keys and the focus to the main window.
#pragma once
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/widgets.h"
#include "ui/main_window.h"

namespace kurvelon {

class MainPlot : public PlotWidget {
public:
    explicit MainPlot(MainWindow& window) : PlotWidget(&window), window_(&window) {}
    // The window is going: the focus and hide events Qt still sends while it
    // tears down its widgets reach nobody.
    void Detach() { window_ = nullptr; }

protected:
    void Draw(DC& dc, const Rect& area) override {
        if (window_) window_->PaintPlot(dc, area);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (!window_) return;
        const QPoint p = e->position().toPoint();
        if (e->button() == Qt::LeftButton) window_->LeftButtonDown(p.x(), p.y());
        if (e->button() == Qt::RightButton) window_->RightButtonDown();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (window_ && e->button() == Qt::LeftButton) window_->LeftButtonUp();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!window_) return;
        const QPoint p = e->position().toPoint();
        window_->MouseMove(p.x(), p.y());
    }
    void leaveEvent(QEvent*) override {
        if (window_) window_->MouseLeave();
    }
    void wheelEvent(QWheelEvent* e) override {
        e->accept();
        const int steps = WheelSteps(*e);
        if (steps == 0 || !window_) return;
        const QPoint p = e->position().toPoint();
        window_->MouseWheel(p.x(), p.y(), steps, e->modifiers());
    }
    void focusInEvent(QFocusEvent* e) override {
        PlotWidget::focusInEvent(e);
        if (window_) window_->PlotFocusChanged();
    }
    void focusOutEvent(QFocusEvent* e) override {
        PlotWidget::focusOutEvent(e);
        if (window_) window_->PlotFocusChanged();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (window_ && (window_->KeyDown(e->key()) || window_->CursorKey(e->key(), e->modifiers())))
            e->accept();
        else
            PlotWidget::keyPressEvent(e);
    }

private:
    MainWindow* window_;
};

}  // namespace kurvelon
