/*
 * Gives plots their painting, wheel and accessibility behaviour, and windows their size helpers. A
 * paint event wraps a QPainter in a QtDC and hands it to the derived class's Draw, with painting_
 * raised meanwhile so that a Redraw from inside is dropped. SetSummary stores what the owner says
 * and announces the differences; PlotAccessible, made on request by a factory that the first plot
 * installs, reads the same summary back when asked.
 */
#include "platform/widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <utility>

#include "platform/qtdc.h"
#include "platform/qtprivate.h"

namespace kurvelon {

namespace {

// A plot as a chart (a window of its own stays a window) with its owner's
// summary, and the cursor's y as its value.
class PlotAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit PlotAccessible(PlotWidget* plot)
        : QAccessibleWidget(plot, plot->isWindow() ? QAccessible::Window : QAccessible::Chart) {}

    QString text(QAccessible::Text t) const override {
        const AccessibleSummary& s = Plot()->Summary();
        switch (t) {
        case QAccessible::Name:
            if (!s.name.empty()) return detail::ToQ(s.name);
            // A plot whose owner says nothing is named by its window.
            if (widget()->accessibleName().isEmpty()) return widget()->window()->windowTitle();
            break;
        case QAccessible::Description:
            if (!s.description.empty()) return detail::ToQ(s.description);
            break;
        // Returned even when empty, whereas an empty name or description falls through to
        // QAccessibleWidget's answer.
        case QAccessible::Value: return detail::ToQ(s.value);
        default: break;
        }
        return QAccessibleWidget::text(t);
    }
    // The static_cast moves the pointer to the second base class; a bare this turned into void*
    // would point at the wrong part of the object.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    // The value is the program's to set, not the reader's.
    QVariant currentValue() const override {
        // Without a number the answer is an invalid QVariant, so a missing value is not read out
        // as 0.
        const std::optional<double>& v = Plot()->Summary().number;
        return v ? QVariant(*v) : QVariant();
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return QVariant(); }
    QVariant minimumValue() const override { return QVariant(); }
    QVariant minimumStepSize() const override { return QVariant(); }

private:
    const PlotWidget* Plot() const { return static_cast<const PlotWidget*>(widget()); }
};

QAccessibleInterface* PlotFactory(const QString&, QObject* object) {
    // Asked for every object; only plots are answered.
    if (auto* plot = dynamic_cast<PlotWidget*>(object)) return new PlotAccessible(plot);
    // Null lets Qt go on to its other factories for this object.
    return nullptr;
}

}  // namespace

PlotWidget::PlotWidget(QWidget* parent) : QWidget(parent) {
    // A function-local static, so the factory is installed once and not again for each plot.
    static const bool factory = (QAccessible::installFactory(PlotFactory), true);
    (void)factory;
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setFont(detail::DialogFont());
    // Qt no longer clears the background itself, so paintEvent has to fill the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotWidget::Redraw() {
    // repaint() paints before it returns; called from Draw it would re-enter paintEvent.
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

void PlotWidget::SetSummary(const AccessibleSummary& summary) {
    if (summary == summary_) return;
    // The new summary is in place before any event goes out, since a listener may query the plot
    // while handling one.
    const AccessibleSummary old = std::exchange(summary_, summary);
    if (old.name != summary.name) {
        QAccessibleEvent e(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
    }
    if (old.description != summary.description) {
        QAccessibleEvent e(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&e);
    }
    if (old.value != summary.value || old.number != summary.number) {
        QAccessibleValueChangeEvent e(this, summary.number ? QVariant(*summary.number) : QVariant());
        QAccessible::updateAccessibility(&e);
    }
}

int PlotWidget::WheelSteps(const QWheelEvent& e) {
    const QPoint angle = e.angleDelta();
    // Turns of 50, 50 and 50 leave rests of 50 and 100, then reach 150: one step, with 30 kept.
    // Division truncates toward zero, so -150 gives -1 and keeps -30.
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
    // Tests isHidden, not isVisible: before the window is shown its bars are not visible yet, but
    // they will take up room.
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
