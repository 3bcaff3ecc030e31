#include "platform/window.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

#include "platform/qtdc.h"
#include "platform/qtprivate.h"

namespace kurvelon {

namespace {

constexpr int kDefaultClientWidth = 640;
constexpr int kDefaultClientHeight = 480;

int g_depth = 0;
std::vector<TWindow*> g_open;
std::vector<std::unique_ptr<TWindow>> g_graveyard;

void FlushGraveyard() {
    while (!g_graveyard.empty()) {
        std::unique_ptr<TWindow> w = std::move(g_graveyard.back());
        g_graveyard.pop_back();
        w.reset();
    }
}

void Forget(TWindow* w) {
    g_open.erase(std::remove(g_open.begin(), g_open.end(), w), g_open.end());
}

// Qt widgets call back into their window only while it is open.
class Link {
public:
    Link(TWindow* w, std::weak_ptr<bool> alive) : window_(w), alive_(std::move(alive)) {}
    TWindow* Get() const {
        auto a = alive_.lock();
        return a && *a ? window_ : nullptr;
    }

private:
    TWindow* window_;
    std::weak_ptr<bool> alive_;
};

template <class Base>
class FrameT : public Base {
public:
    template <class... A>
    FrameT(Link link, A&&... args) : Base(std::forward<A>(args)...), link_(std::move(link)) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();  // the window decides, and hides itself when destroyed
        if (TWindow* w = link_.Get()) {
            detail::Dispatch d;
            WindowAccess::CloseFromFrame(*w);
        }
    }
    void resizeEvent(QResizeEvent* e) override {
        Base::resizeEvent(e);
        if (TWindow* w = link_.Get()) WindowAccess::Of(*w).Layout();
    }
    Link link_;
};

class PlainFrame : public FrameT<QWidget> {
public:
    PlainFrame(Link link, QWidget* parent) : FrameT<QWidget>(std::move(link), parent, Qt::Window) {}
};

class DialogFrameWidget : public FrameT<QDialog> {
public:
    DialogFrameWidget(Link link, QWidget* parent) : FrameT<QDialog>(std::move(link), parent) {}

protected:
    void reject() override {  // Escape: as the close box
        if (TWindow* w = link_.Get()) {
            detail::Dispatch d;
            WindowAccess::CloseFromFrame(*w);
        }
    }
};

// An edit that hands Return to its window's handler for its id, when bound.
class LineEdit : public QLineEdit {
public:
    LineEdit(Link link, int id, const QString& text, QWidget* parent)
        : QLineEdit(text, parent), link_(std::move(link)), id_(id) {}

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            TWindow* w = link_.Get();
            if (w && WindowAccess::Of(*w).handlers.count(id_)) {
                e->accept();  // not on to the default button
                w->SendCommand(id_, TWindow::kReturnPressed);
                return;
            }
        }
        QLineEdit::keyPressEvent(e);
    }

private:
    Link link_;
    int id_;
};

class Canvas : public QWidget {
public:
    Canvas(Link link, QWidget* parent) : QWidget(parent), link_(std::move(link)) {
        setMouseTracking(true);
        setFont(detail::DialogFont());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        TWindow* w = link_.Get();
        if (!w) return;
        detail::Dispatch d;
        WindowAccess::Impl& m = WindowAccess::Of(*w);
        QPainter painter(this);
        if (m.erase) painter.fillRect(rect(), Qt::white);
        QtDC dc(painter);
        ++m.paintCount;
        m.painting = true;
        WindowAccess::Paint(*w, dc, Rect{0, 0, width(), height()});
        m.painting = false;
    }
    void mousePressEvent(QMouseEvent* e) override {
        TWindow* w = link_.Get();
        if (!w) return;
        detail::Dispatch d;
        const QPoint p = e->position().toPoint();
        if (e->button() == Qt::LeftButton) WindowAccess::LButtonDown(*w, p.x(), p.y());
        if (e->button() == Qt::RightButton) WindowAccess::RButtonDown(*w, p.x(), p.y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        TWindow* w = link_.Get();
        if (!w || e->button() != Qt::LeftButton) return;
        detail::Dispatch d;
        const QPoint p = e->position().toPoint();
        WindowAccess::LButtonUp(*w, p.x(), p.y());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        TWindow* w = link_.Get();
        if (!w) return;
        detail::Dispatch d;
        const QPoint p = e->position().toPoint();
        WindowAccess::MouseMove(*w, p.x(), p.y());
    }

private:
    Link link_;
};

// Unchecking the checked button of an exclusive group needs the group's
// exclusivity lifted for a moment.
void SetChecked(QAbstractButton* b, bool on) {
    if (on || !b->isChecked()) {
        b->setChecked(on);
        return;
    }
    QButtonGroup* g = b->group();
    const bool exclusive = g && g->exclusive();
    const bool autoExclusive = b->autoExclusive();
    if (g) g->setExclusive(false);
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(autoExclusive);
    if (g) g->setExclusive(exclusive);
}

Qt::Alignment AlignmentOf(unsigned style) {
    if (style & kAlignRight) return Qt::AlignRight;
    if (style & kAlignCenter) return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

template <class M>
void FillMenu(M* menu, const std::vector<MenuItem>& items, TWindow* w, QObject* context,
              const std::weak_ptr<bool>& alive) {
    for (const MenuItem& item : items) {
        if (!item.children.empty()) {
            FillMenu(menu->addMenu(detail::ToQ(item.label)), item.children, w, context, alive);
            continue;
        }
        QAction* a = menu->addAction(detail::ToQ(item.label));
        a->setData(item.id);
        const int id = item.id;
        QObject::connect(a, &QAction::triggered, context, [w, id, link = Link(w, alive)] {
            if (link.Get()) w->SendCommand(id);
        });
    }
}

}  // namespace

namespace detail {

Dispatch::Dispatch() { ++g_depth; }

Dispatch::~Dispatch() {
    if (g_depth == 1) FlushGraveyard();
    --g_depth;
}

QFont PlatformFont(int pixelSize) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, pixelSize));
    return f;
}

QFont DialogFont() {
    QFont f = PlatformFont(kDialogFontPixels);
    f.setStretch(QFont::SemiCondensed);  // the regular face where the condensed one is missing
    return f;
}

}  // namespace detail

const std::vector<TWindow*>& WindowAccess::Open() { return g_open; }

const TWindow::Impl::Control* TWindow::Impl::Find(int id) const {
    for (const Control& c : controls)
        if (c.id == id && c.widget) return &c;
    return nullptr;
}

const TWindow::Impl::Control* TWindow::Impl::FindButton(int id) const {
    for (const Control& c : controls)
        if (c.id == id && qobject_cast<QAbstractButton*>(c.widget.data())) return &c;
    return nullptr;
}

int TWindow::Impl::MenuBarHeight() const {
    if (!menuBar || !frame) return 0;
    const int h = menuBar->heightForWidth(frame->width());
    return h > 0 ? h : menuBar->sizeHint().height();
}

void TWindow::Impl::Layout() {
    if (!frame || !canvas) return;
    const int mb = MenuBarHeight();
    if (menuBar) menuBar->setGeometry(0, 0, frame->width(), mb);
    canvas->setGeometry(0, mb, frame->width(), std::max(0, frame->height() - mb));
}

void TWindow::Impl::Detach() {
    *alive = false;
    if (frame) frame->hide();
}

TWindow::TWindow(TWindow* parent, const std::string& title) : parent_(parent), impl_(new Impl) {
    Impl& m = *impl_;
    m.self = this;
    Link link(this, m.alive);
    QWidget* parentFrame = parent ? parent->impl_->frame.data() : nullptr;
    m.frame = new PlainFrame(link, parentFrame);
    m.canvas = new Canvas(link, m.frame);
    m.canvas->setAttribute(Qt::WA_OpaquePaintEvent);
    m.frame->setWindowTitle(detail::ToQ(title));
    Resize(kDefaultClientWidth, kDefaultClientHeight);
    Register();
}

TWindow::TWindow(TWindow* parent, const std::string& title, DialogFrame)
    : parent_(parent), impl_(new Impl) {
    Impl& m = *impl_;
    m.self = this;
    m.erase = false;
    Link link(this, m.alive);
    QWidget* parentFrame = parent ? parent->impl_->frame.data() : nullptr;
    m.frame = new DialogFrameWidget(link, parentFrame);
    m.canvas = new Canvas(link, m.frame);
    m.frame->setWindowTitle(detail::ToQ(title));
    Register();
}

void TWindow::Register() {
    g_open.push_back(this);
    if (parent_) parent_->impl_->children.push_back(this);
}

TWindow::~TWindow() {
    // Deleted without Destroy() (by the owner of a top-level window, or at
    // the end of a scope): the derived parts are gone, so neither this window
    // nor its children are told.
    Finish(false);
    if (impl_->frame) impl_->frame->deleteLater();
    if (g_depth == 0) FlushGraveyard();
}

void TWindow::AdoptChild(std::unique_ptr<TWindow> child) { impl_->owned.push_back(std::move(child)); }

void TWindow::Release(TWindow* child) {
    Impl& m = *impl_;
    m.children.erase(std::remove(m.children.begin(), m.children.end(), child), m.children.end());
    for (auto it = m.owned.begin(); it != m.owned.end(); ++it) {
        if (it->get() == child) {
            g_graveyard.push_back(std::move(*it));
            m.owned.erase(it);
            break;
        }
    }
}

std::vector<TWindow*> TWindow::Children() const { return impl_->children; }

void TWindow::Show() {
    Impl& m = *impl_;
    if (m.destroyed || !m.frame) return;
    m.Layout();
    if (m.frame->isVisible())
        m.frame->raise();  // a new window comes up on top anyway
    else
        m.frame->show();
}

bool TWindow::Close() {
    if (impl_->destroyed) return true;
    detail::Dispatch d;
    if (!CanClose()) return false;
    CloseAccepted();
    return true;
}

void TWindow::Destroy() {
    if (impl_->destroyed) return;
    detail::Dispatch d;  // deletion waits until this returns
    Finish(true);
}

void TWindow::Finish(bool notify) {
    Impl& m = *impl_;
    if (m.destroyed) return;
    m.destroyed = true;
    Forget(this);
    if (notify) WMDestroy();
    for (TWindow* c : std::vector<TWindow*>(m.children)) c->Finish(notify);
    m.Detach();
    auto hooks = std::move(m.onDestroyed);
    for (auto& h : hooks) h();
    if (parent_) parent_->Release(this);  // an owned window goes to be deleted
    parent_ = nullptr;
}

bool TWindow::IsDestroyed() const { return impl_->destroyed; }

void TWindow::ReDraw() {
    Impl& m = *impl_;
    if (m.destroyed || m.painting || !m.canvas) return;
    m.canvas->repaint();
}

Rect TWindow::GetClientRect() const {
    const QWidget* c = impl_->canvas;
    return c ? Rect{0, 0, c->width(), c->height()} : Rect{};
}

void TWindow::Move(int x, int y) {
    if (impl_->frame) impl_->frame->move(x, y);
}

void TWindow::Resize(int w, int h) {
    Impl& m = *impl_;
    if (!m.frame) return;
    int mb = 0;
    if (m.menuBar) {
        mb = m.menuBar->heightForWidth(w);
        if (mb <= 0) mb = m.menuBar->sizeHint().height();
    }
    const QSize size(std::max(0, w), std::max(0, h) + mb);
    if (m.frame->minimumSize() == m.frame->maximumSize())
        m.frame->setFixedSize(size);
    else
        m.frame->resize(size);
    m.Layout();
}

void TWindow::SetResizable(bool resizable) {
    QWidget* f = impl_->frame;
    if (!f) return;
    if (resizable) {
        f->setMinimumSize(0, 0);
        f->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        f->setFixedSize(f->size());
    }
}

void TWindow::SetTitle(const std::string& title) {
    if (impl_->frame) impl_->frame->setWindowTitle(detail::ToQ(title));
}

std::string TWindow::Title() const {
    return impl_->frame ? detail::FromQ(impl_->frame->windowTitle()) : std::string();
}

void TWindow::SetMenu(const std::vector<MenuItem>& menu) {
    Impl& m = *impl_;
    if (!m.frame) return;
    const Rect client = GetClientRect();
    delete m.menuBar.data();
    auto* bar = new QMenuBar(m.frame);
    bar->setNativeMenuBar(false);
    FillMenu(bar, menu, this, m.frame, m.alive);
    bar->show();
    m.menuBar = bar;
    Resize(client.Width(), client.Height());
}

void TWindow::Bind(int id, std::function<void(int)> handler) { impl_->handlers[id] = std::move(handler); }

void TWindow::SendCommand(int id, int notifyCode) {
    if (impl_->destroyed) return;
    detail::Dispatch d;
    DispatchCommand(id, notifyCode);
}

void TWindow::DispatchCommand(int id, int notifyCode) {
    auto it = impl_->handlers.find(id);
    if (it == impl_->handlers.end()) return;
    auto handler = it->second;  // the handler may rebind or destroy
    handler(notifyCode);
}

void TWindow::PostCall(std::function<void()> fn) {
    QTimer::singleShot(0, [link = Link(this, impl_->alive), fn = std::move(fn)] {
        if (!link.Get()) return;
        detail::Dispatch d;
        fn();
    });
}

void TWindow::AddControl(const ControlTemplate& t) {
    Impl& m = *impl_;
    if (!m.canvas) return;
    QWidget* parent = m.canvas;
    QWidget* widget = nullptr;
    switch (t.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefPushButton: {
            auto* b = new QPushButton(detail::ToQ(t.text), parent);
            if (t.kind == ControlKind::DefPushButton) {
                bool hasDefault = false;
                for (const auto& c : m.controls)
                    if (auto* pb = qobject_cast<QPushButton*>(c.widget.data()); pb && pb->isDefault())
                        hasDefault = true;
                if (!hasDefault) b->setDefault(true);
            }
            widget = b;
            break;
        }
        case ControlKind::CheckBox:
            widget = new QCheckBox(detail::ToQ(t.text), parent);
            break;
        case ControlKind::RadioButton: {
            auto* r = new QRadioButton(detail::ToQ(t.text), parent);
            if ((t.style & kGroupStart) || !m.radioGroup) {
                m.radioGroup = new QButtonGroup(parent);
                m.radioGroup->setExclusive(true);
            }
            m.radioGroup->addButton(r);
            widget = r;
            break;
        }
        case ControlKind::Edit: {
            auto* e = new LineEdit(Link(this, m.alive), t.id, detail::ToQ(t.text), parent);
            e->setReadOnly(t.style & kReadOnly);
            e->setAlignment(AlignmentOf(t.style) | Qt::AlignVCenter);
            widget = e;
            break;
        }
        case ControlKind::Static: {
            auto* l = new QLabel(detail::ToQ(t.text), parent);
            l->setTextFormat(Qt::PlainText);
            l->setAlignment(AlignmentOf(t.style) | Qt::AlignTop);
            l->setWordWrap(true);
            if (t.style & kBorder) l->setFrameStyle(QFrame::Box | QFrame::Plain);
            widget = l;
            break;
        }
    }
    widget->setGeometry(t.x, t.y, t.w, t.h);
    widget->show();
    if (auto* b = qobject_cast<QAbstractButton*>(widget)) {
        const int id = t.id;
        QObject::connect(b, &QAbstractButton::clicked, m.canvas, [this, id, link = Link(this, m.alive)] {
            if (link.Get()) SendCommand(id, kClicked);
        });
    }
    m.controls.push_back({t.id, t.kind, widget});
}

void TWindow::SetItemText(int id, const std::string& text) {
    const Impl::Control* c = impl_->Find(id);
    if (!c) return;
    const QString q = detail::ToQ(text);
    if (auto* e = qobject_cast<QLineEdit*>(c->widget.data())) {
        e->setText(q);
    } else if (auto* b = qobject_cast<QAbstractButton*>(c->widget.data())) {
        b->setText(q);
    } else if (auto* l = qobject_cast<QLabel*>(c->widget.data())) {
        l->setText(q);
    }
}

std::string TWindow::GetItemText(int id, int maxChars) const {
    const Impl::Control* c = impl_->Find(id);
    if (!c || maxChars <= 1) return std::string();
    QString q;
    if (auto* e = qobject_cast<QLineEdit*>(c->widget.data()))
        q = e->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(c->widget.data()))
        q = b->text();
    else if (auto* l = qobject_cast<QLabel*>(c->widget.data()))
        q = l->text();
    return detail::FromQ(q.left(maxChars - 1));
}

void TWindow::SetEditLimit(int id, int maxChars) {
    const Impl::Control* c = impl_->Find(id);
    if (!c) return;
    if (auto* e = qobject_cast<QLineEdit*>(c->widget.data())) e->setMaxLength(maxChars > 0 ? maxChars : 32767);
}

void TWindow::SetFocus(int id) {
    const Impl::Control* c = impl_->Find(id);
    if (c) c->widget->setFocus(Qt::OtherFocusReason);
}

void TWindow::CheckDlgButton(int id, bool checked) {
    const Impl::Control* c = impl_->FindButton(id);
    if (!c) return;
    auto* b = qobject_cast<QAbstractButton*>(c->widget.data());
    if (b->isCheckable()) SetChecked(b, checked);
}

bool TWindow::IsDlgButtonChecked(int id) const {
    const Impl::Control* c = impl_->FindButton(id);
    return c && qobject_cast<QAbstractButton*>(c->widget.data())->isChecked();
}

void TWindow::CheckRadioButton(int first, int last, int id) {
    for (const Impl::Control& c : impl_->controls) {
        if (c.kind != ControlKind::RadioButton || c.id < first || c.id > last || !c.widget) continue;
        SetChecked(qobject_cast<QAbstractButton*>(c.widget.data()), c.id == id);
    }
}

void TWindow::Paint(DC&, const Rect&) {}
void TWindow::WMLButtonDown(int, int) {}
void TWindow::WMLButtonUp(int, int) {}
void TWindow::WMRButtonDown(int, int) {}
void TWindow::WMMouseMove(int, int) {}
bool TWindow::CanClose() { return true; }
void TWindow::WMDestroy() {}
void TWindow::CloseFromFrame() { Close(); }
void TWindow::CloseAccepted() { Destroy(); }

}  // namespace kurvelon
