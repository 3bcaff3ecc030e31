// The help viewer's links as assistive technology sees them: the page (the
// text browser's viewport) is a document whose children are its links, each
// named by its text, with its target as description and an action that
// follows it. Qt's accessibility bridge offers no hypertext interface of its
// own, so a screen reader would otherwise find one long text without links.
#pragma once
#include <QString>
#include <QUrl>
#include <vector>

class QTextBrowser;
class QTextDocument;

namespace kurvelon::detail {

struct HelpLink {
    QString text;
    QUrl target;  // as written in the page (relative to it)
    int start = 0, end = 0;  // character positions in the document
};

// The links of a page in document order; neighbouring pieces of one link
// (a link with bold words) are one link.
std::vector<HelpLink> LinksOf(const QTextDocument& document);

// Installs, once, the accessible interface that exposes the links of
// `browser`'s pages.
void ExposeHelpLinks(QTextBrowser* browser);

}  // namespace kurvelon::detail
