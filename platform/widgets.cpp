#include "platform/widgets.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include "platform/qtdc.h"
#include "platform/qtprivate.h"

namespace kurvelon {

PlotWidget::PlotWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setFont(detail::DialogFont());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotWidget::Redraw() {
    if (!painting_) repaint();
}

void PlotWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QtDC dc(painter, 1.0, true);
    ++paints_;
    painting_ = true;
    Draw(dc, Area());
    painting_ = false;
}

int PlotWidget::WheelSteps(const QWheelEvent& e) {
    const QPoint angle = e.angleDelta();
    wheelRest_ += angle.y() != 0 ? angle.y() : angle.x();
    const int steps = wheelRest_ / 120;
    wheelRest_ -= steps * 120;
    return steps;
}

Rect AvailableAreaOf(const QWidget& w) {
    QScreen* screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    return screen ? ToRect(screen->availableGeometry()) : Rect{};
}

void ResizeClient(QMainWindow& window, int width, int height) {
    width = std::max(0, width);
    int chrome = 0;
    if (QMenuBar* bar = window.menuWidget() ? qobject_cast<QMenuBar*>(window.menuWidget()) : nullptr) {
        const int h = bar->heightForWidth(width);  // a menu bar may wrap onto more lines
        chrome += h > 0 ? h : bar->sizeHint().height();
    }
    for (QToolBar* t : window.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        if (!t->isHidden()) chrome += t->sizeHint().height();
    for (QStatusBar* s : window.findChildren<QStatusBar*>(Qt::FindDirectChildrenOnly))
        if (!s->isHidden()) chrome += s->sizeHint().height();
    window.resize(width, std::max(0, height) + chrome);
    // A hidden window gets no resize events: its layout is brought up to
    // date now, so that the client has its size before it is first shown.
    if (QLayout* l = window.layout()) {
        l->invalidate();
        l->activate();
    }
}

QFont FieldFont() { return detail::PlatformFont(detail::kFontPixels); }
QFont ControlFont() { return detail::DialogFont(); }

}  // namespace kurvelon
