/*
 * Checks how the hyperlinks of a rich-text page are found and offered to assistive technology. One
 * test reads the links straight from a QTextDocument; the other loads small pages into a
 * QTextBrowser, walks the accessible tree of its viewport and presses a link. There
 * ExposeHelpLinks runs before the first page is loaded, and the same page interface is asked again
 * after the browser has moved on.
 */
#include "platform/help_links.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>

namespace kurvelon::detail {
namespace {

// Bold text splits an anchor into several fragments of the document, yet "Main window" must come
// back as one link. A repeated target counts again and an anchor with only a name does not count:
// five anchors in the markup, four links.
TEST(HelpLinks, OneLinkPerAnchorInDocumentOrder) {
    QTextDocument d;
    d.setHtml("<p><a href=\"a.html\">Main <b>window</b></a> and <a href=\"b.html#x\">B</a>"
              " <a href=\"a.html\">again</a> <a name=\"here\">no target</a></p><p><a href=\"c.html\">C</a></p>");
    const std::vector<HelpLink> links = LinksOf(d);
    // Fatal on a mismatch, because the loop below uses links.size() to index arrays of four.
    ASSERT_EQ(links.size(), 4u);
    const char* texts[] = {"Main window", "B", "again", "C"};
    const char* targets[] = {"a.html", "b.html#x", "a.html", "c.html"};
    for (std::size_t i = 0; i < links.size(); ++i) {
        EXPECT_EQ(links[i].text.toStdString(), texts[i]);
        EXPECT_EQ(links[i].target.toString().toStdString(), targets[i]);
        QTextCursor c(&d);
        // Selecting from start to end must give the link's own words, which proves that both are
        // cursor positions in the document.
        c.setPosition(links[i].start);
        c.setPosition(links[i].end, QTextCursor::KeepAnchor);
        EXPECT_EQ(c.selectedText().simplified().toStdString(), texts[i]);
    }
}

// The page is a document whose children are its links; pressing one
// follows it, and the new page's links replace the old.
TEST(HelpLinks, ThePageOffersItsLinksAndPressingOneFollowsIt) {
    QTemporaryDir dir;
    // The file is closed when f goes out of scope, so a page is complete on disk before the
    // browser reads it.
    auto write = [&](const char* name, const char* html) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html);
    };
    // one.html is not written: its link is counted here but not followed.
    write("index.html", "<html><head><title>Contents</title></head><body><a href=\"one.html\">One</a> "
                        "<a href=\"two.html\">Two</a></body></html>");
    write("two.html", "<html><head><title>Second</title></head><body><a href=\"index.html\">Back</a></body></html>");
    QTextBrowser browser;
    ExposeHelpLinks(&browser);
    browser.setSource(QUrl::fromLocalFile(dir.filePath("index.html")));
    browser.show();
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(browser.viewport());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->role(), QAccessible::Document);
    EXPECT_EQ(page->text(QAccessible::Name).toStdString(), "Contents");
    ASSERT_EQ(page->childCount(), 2);
    QAccessibleInterface* two = page->child(1);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->role(), QAccessible::Link);
    EXPECT_EQ(two->text(QAccessible::Name).toStdString(), "Two");
    EXPECT_EQ(two->text(QAccessible::Description).toStdString(), "two.html");
    EXPECT_EQ(page->indexOfChild(two), 1);
    EXPECT_EQ(two->parent(), page);
    ASSERT_TRUE(two->actionInterface());
    // No events are processed before the next check, so the new page must be loaded when doAction
    // returns. From here on, two belongs to the page that was left, and the children are fetched
    // afresh from page.
    two->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(browser.source().toString().toStdString(), QUrl::fromLocalFile(dir.filePath("two.html")).toString().toStdString());
    EXPECT_EQ(page->text(QAccessible::Name).toStdString(), "Second");
    ASSERT_EQ(page->childCount(), 1);
    EXPECT_EQ(page->child(0)->text(QAccessible::Name).toStdString(), "Back");
}

}  // namespace
}  // namespace kurvelon::detail
