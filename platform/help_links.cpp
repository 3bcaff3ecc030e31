/*
 * Gives assistive technology the links of a help page as accessible children of the text browser's
 * viewport. ExposeHelpLinks installs PageFactory and marks the viewport by name; when Qt asks for
 * that widget's interface, the factory makes a PageAccessible. That object collects the links with
 * LinksOf on demand, registers a LinkAccessible for each and keeps their ids until the page
 * changes or it is destroyed itself. A LinkAccessible holds its own link data and a guarded
 * pointer to the browser.
 */
#include "platform/help_links.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include "expr/tr.h"

namespace kurvelon::detail {

// Walks the blocks and, within each, the fragments, which are runs of one character format. A link
// with a bold word in the middle therefore arrives as three fragments and has to be put together
// again.
std::vector<HelpLink> LinksOf(const QTextDocument& document) {
    std::vector<HelpLink> links;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid() || !f.charFormat().isAnchor()) continue;
            const QString href = f.charFormat().anchorHref();
            // An anchor without an address is a place to jump to, not a link.
            if (href.isEmpty()) continue;
            const int start = f.position(), end = f.position() + f.length();
            // Pieces join only when they touch and have the same target: 10 to 14 and 14 to 18
            // become 10 to 18. The separator between blocks takes a position, so a link running
            // over two paragraphs gives two entries.
            if (!links.empty() && links.back().end == start && links.back().target == QUrl(href)) {
                links.back().text += f.text();
                links.back().end = end;
            } else {
                links.push_back({f.text(), QUrl(href), start, end});
            }
        }
    }
    // Done after joining, because trimming each piece would lose the space between "read " and
    // "more". The positions still refer to the document's text.
    for (HelpLink& l : links) l.text = l.text.simplified();
    return links;
}

namespace {

// One link of the page: no object of its own; it lives as long as the page
// it was found in.
class LinkAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    LinkAccessible(QTextBrowser* browser, HelpLink link) : browser_(browser), link_(std::move(link)) {}

    bool isValid() const override { return !browser_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: return link_.text;
        case QAccessible::Description: return link_.target.toString();
        default: return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!browser_) return QRect();
        // The box unites the caret rectangles at both ends of the link, so for a link wrapped onto
        // a second line it spans both lines. cursorRect is in viewport coordinates, hence the
        // mapping to the screen.
        QTextCursor c(browser_->document());
        c.setPosition(link_.start);
        QRect r = browser_->cursorRect(c);
        c.setPosition(link_.end);
        r = r.united(browser_->cursorRect(c));
        return QRect(browser_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.linked = true;
        s.focusable = true;
        // Both rectangles are in screen coordinates. A link scrolled out of view does not meet the
        // viewport; without a browser both are empty, and the link counts as off screen too.
        const QRect visible(browser_ ? browser_->viewport()->mapToGlobal(QPoint(0, 0)) : QPoint(),
                            browser_ ? browser_->viewport()->size() : QSize());
        if (!visible.intersects(rect())) s.offscreen = true;
        return s;
    }
    // Qt finds the action interface only through this call. The cast matters because the second
    // base class lies at another address than the object's start.
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    // As a click on the link: a page of the help opens in the viewer, any
    // other address in the desktop's own program.
    void doAction(const QString& name) override {
        if (name != pressAction() || !browser_) return;
        // The target is as written in the page, so it is resolved against the page shown: on
        // dir/a.html, b.html becomes dir/b.html.
        const QUrl to = browser_->source().resolved(link_.target);
        if (to.scheme() == QLatin1String("http") || to.scheme() == QLatin1String("https") ||
            to.scheme() == QLatin1String("mailto"))
            QDesktopServices::openUrl(to);
        else
            browser_->setSource(to);
    }

private:
    // Becomes null when the browser is destroyed, so the methods here test it before use.
    QPointer<QTextBrowser> browser_;
    HelpLink link_;
};

// The browser's viewport: the page, a document of links.
class PageAccessible : public QAccessibleWidget {
public:
    PageAccessible(QWidget* viewport, QTextBrowser* browser)
        : QAccessibleWidget(viewport, QAccessible::Document), browser_(browser) {}
    // The link interfaces are held in Qt's registry, not by this object, so they have to be
    // removed there explicitly.
    ~PageAccessible() override { Forget(); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && browser_) return browser_->documentTitle();
        if (t == QAccessible::Description) return QString::fromUtf8(Tr("Help page; its links follow."));
        return QAccessibleWidget::text(t);
    }
    // childCount, child and indexOfChild all go through Links, so each sees the list for the
    // current page.
    int childCount() const override { return static_cast<int>(Links().size()); }
    QAccessibleInterface* child(int i) const override {
        const std::vector<QAccessible::Id>& ids = Links();
        return i >= 0 && i < static_cast<int>(ids.size()) ? QAccessible::accessibleInterface(ids[i]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override {
        const std::vector<QAccessible::Id>& ids = Links();
        // Comparing pointers works because the registry returns the same object for an id until
        // that id is deleted.
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (QAccessible::accessibleInterface(ids[i]) == c) return static_cast<int>(i);
        return -1;
    }

private:
    // Found again when the page or its text changed since they were last.
    const std::vector<QAccessible::Id>& Links() const {
        // Qt's query methods are const, yet they have to be able to refresh the cached list.
        auto* self = const_cast<PageAccessible*>(this);
        if (!browser_) {
            self->Forget();
            return ids_;
        }
        const int revision = browser_->document()->revision();
        // Both tests are needed: another page may have the same revision number, and the same page
        // may get new text. revision_ starts at -1, which no document has, so the first call
        // always collects the links. Old link interfaces stay registered until a call gets here.
        if (browser_->source() != source_ || revision != revision_) {
            self->Forget();
            self->source_ = browser_->source();
            self->revision_ = revision;
            for (HelpLink& l : LinksOf(*browser_->document()))
                self->ids_.push_back(QAccessible::registerAccessibleInterface(
                    new LinkAccessible(browser_, std::move(l))));
        }
        return ids_;
    }
    void Forget() {
        // Deleting an id also destroys its interface. The list is emptied afterwards because
        // Forget runs again later, at the latest in the destructor.
        for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
        ids_.clear();
    }

    QPointer<QTextBrowser> browser_;
    std::vector<QAccessible::Id> ids_;
    QUrl source_;
    int revision_ = -1;
};

QWindow* LinkAccessible::window() const { return browser_ ? browser_->window()->windowHandle() : nullptr; }
QAccessibleInterface* LinkAccessible::parent() const {
    // Asks for the viewport's interface, which Qt caches, so going up from a link leads to the
    // same PageAccessible that lists it.
    return browser_ ? QAccessible::queryAccessibleInterface(browser_->viewport()) : nullptr;
}

// The viewports of the browsers whose links are exposed.
QAccessibleInterface* PageFactory(const QString&, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    // Qt offers the factory other objects as well; null leaves them to the remaining factories and
    // Qt's own.
    if (!w || w->objectName() != QLatin1String("kurvelon_help_page")) return nullptr;
    auto* browser = qobject_cast<QTextBrowser*>(w->parentWidget());
    return browser ? new PageAccessible(w, browser) : nullptr;
}

}  // namespace

void ExposeHelpLinks(QTextBrowser* browser) {
    // The initializer of a static local runs once per process, so further browsers add no second
    // factory.
    static const bool installed = (QAccessible::installFactory(PageFactory), true);
    (void)installed;
    // The name is what PageFactory looks for. Set it before Qt first asks for the viewport's
    // interface, because Qt caches the one it gets.
    browser->viewport()->setObjectName(QStringLiteral("kurvelon_help_page"));
}

}  // namespace kurvelon::detail
