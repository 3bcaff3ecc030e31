#include "platform/dialog.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

#include "platform/qtprivate.h"

namespace kurvelon {

namespace {

// a * b / c, rounded half away from zero.
int MulDiv(int a, int b, int c) {
    const long long n = static_cast<long long>(a) * b;
    return static_cast<int>((n >= 0 ? n + c / 2 : n - c / 2) / c);
}

}  // namespace

TDialog::TDialog(TWindow* parent, const DialogTemplate& dialog)
    : TWindow(parent, dialog.caption, DialogFrame{}), name_(dialog.name) {
    Impl& m = WindowAccess::Of(*this);
    const QFontMetrics fm(m.canvas->font());
    const int letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseX_ = std::max(1, (letters / 26 + 1) / 2);
    baseY_ = std::max(1, fm.height());

    for (const ControlTemplate& c : dialog.controls) {
        const Rect r = MapDialogRect({c.x, c.y, c.x + c.w, c.y + c.h});
        ControlTemplate px = c;
        px.x = r.left;
        px.y = r.top;
        px.w = r.Width();
        px.h = r.Height();
        AddControl(px);
    }
    const Rect size = MapDialogRect({0, 0, dialog.w, dialog.h});
    m.frame->setFixedSize(size.Width(), size.Height());
    m.Layout();
    const Rect pos = MapDialogRect({dialog.x, dialog.y, dialog.x, dialog.y});
    QPoint origin(0, 0);
    if (parent) {
        if (QWidget* pc = WindowAccess::Of(*parent).canvas) origin = pc->mapToGlobal(QPoint(0, 0));
    }
    // A template may place a dialog above or left of its parent's client
    // area; it is kept on the screen so that no control is out of reach.
    QPoint at = origin + QPoint(pos.left, pos.top);
    // Nor does it open over the main window's menu and tool bars: its top
    // stays at or below the top of the main window's client area.
    const TWindow* root = parent;
    while (root && root->Parent()) root = root->Parent();
    if (root && WindowAccess::Of(*root).menuBar) at.setY(std::max(at.y(), root->ClientTopOnScreen()));
    if (QScreen* screen = m.frame->screen()) {
        const QRect avail = screen->availableGeometry();
        at.setX(std::max(avail.left(), std::min(at.x(), avail.right() - size.Width())));
        at.setY(std::max(avail.top(), std::min(at.y(), avail.bottom() - size.Height())));
    }
    m.frame->move(at);
}

Rect TDialog::MapDialogRect(const Rect& du) const {
    return {MulDiv(du.left, baseX_, 4), MulDiv(du.top, baseY_, 8), MulDiv(du.right, baseX_, 4),
            MulDiv(du.bottom, baseY_, 8)};
}

int TDialog::Execute() {
    if (IsDestroyed()) return result_;
    Impl& m = WindowAccess::Of(*this);
    QEventLoop loop;
    m.onDestroyed.push_back([&loop] { loop.quit(); });
    m.frame->setWindowModality(Qt::ApplicationModal);
    // The dialog outlives its loop even when a handler inside destroys it.
    ++m.executing;
    Show();
    if (!IsDestroyed()) loop.exec(QEventLoop::DialogExec);
    --m.executing;
    const int result = result_;
    if (IsDestroyed()) m.ScheduleDelete();
    return result;
}

void TDialog::EndDialog(int result) {
    if (IsDestroyed()) return;
    result_ = result;
    Destroy();
}

void TDialog::DispatchCommand(int id, int notifyCode) {
    if (id == IDOK) {
        if (CanClose()) EndDialog(IDOK);
        return;
    }
    if (id == IDCANCEL) {
        EndDialog(IDCANCEL);
        return;
    }
    TWindow::DispatchCommand(id, notifyCode);
}

void TDialog::CloseFromFrame() { EndDialog(IDCANCEL); }

void TDialog::CloseAccepted() { EndDialog(IDOK); }

}  // namespace kurvelon
