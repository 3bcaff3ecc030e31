/*
 * Tests the services through which the program reaches its dialogs, printing, help and progress,
 * along with file names, settings and process set-up. The scripted tests install a recording
 * double with ScopedServices, queue answers first, make calls through GetServices() and then
 * inspect what was recorded. The QtServices tests drive real Qt dialogs: AnswerNextModal has to be
 * set up before the call that opens the dialog, because that call returns only after the dialog
 * has been answered. Tests that open the help window close it again, so the next one starts
 * without it.
 */
#include <gtest/gtest.h>
#include <csignal>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinterInfo>
#include <QProcess>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <cfenv>
#include <clocale>
#include <cstring>
#include <functional>
#include <sstream>

#include <sys/stat.h>

#include "platform/application.h"
#include "testing/scriptedservices.h"
#include "platform/services.h"
#include "platform/store.h"
#include "testing/uitest.h"
#include "testing/images.h"

namespace kurvelon {
namespace {

// The standard dialogs without an owner window.
constexpr QWidget* kNoOwner = nullptr;

using Kind = ScriptedServices::Kind;

// A file that cannot be opened reads as empty text, so a check for its first bytes fails instead
// of the helper.
std::string ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// Blocks until pdfinfo ends or the wait times out. If the program cannot be started the result is
// empty, so the caller looks for the executable first.
std::string PdfInfo(const QString& path) {
    QProcess info;
    info.start("pdfinfo", {path});
    info.waitForFinished();
    return info.readAllStandardOutput().toStdString();
}

// One answer is queued for four boxes. The first takes it; the other three get the fallback for
// their buttons: No for YesNo, Ok for OK and Cancel for SaveDiscardCancel.
TEST(ScriptedServices, RecordsMessageBoxesAndAnswersFromTheQueueThenAsADecliningUser) {
    ScriptedServices s;
    ScopedServices installed(s);
    QWidget owner;
    s.QueueMessageAnswer(MsgAnswer::Yes);
    const struct {
        MsgButtons buttons;
        MsgIcon icon;
        MsgAnswer answer;
    } boxes[] = {
        {MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::Yes},  // queued
        {MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No},   // nothing queued
        {MsgButtons::OK, MsgIcon::Warning, MsgAnswer::Ok},
        {MsgButtons::SaveDiscardCancel, MsgIcon::Question, MsgAnswer::Cancel},  // nothing queued: keeps the work
    };
    int n = 0;
    for (const auto& b : boxes) {
        // Numbered texts, "text 0" to "text 3", tie the record returned by LastCall to this round
        // and not to an earlier one.
        const std::string text = "text " + std::to_string(n++);
        EXPECT_EQ(GetServices().MessageBox(&owner, text, "Caption", b.buttons, b.icon), b.answer) << text;
        const auto* c = s.LastCall();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->kind, Kind::MessageBox);
        EXPECT_EQ(c->text, text);
        EXPECT_EQ(c->caption, "Caption");
        EXPECT_EQ(c->buttons, b.buttons);
        EXPECT_EQ(c->icon, b.icon);
        EXPECT_EQ(c->window, &owner);
    }
    EXPECT_EQ(s.CallsOf(Kind::MessageBox).size(), 4u);
}

TEST(ScriptedServices, InputAndFileDialogsAnswerFromTheirQueues) {
    ScriptedServices s;
    ScopedServices installed(s);
    s.QueueInput(true, "0.05");
    // The text queued with a refusal must not reach the caller: text still holds "0.05" after the
    // second call.
    s.QueueInput(false, "ignored");
    s.QueueInput(true, "123456789");
    std::string text = "0.1";
    EXPECT_TRUE(GetServices().InputBox(kNoOwner, "Sampling Interval", "Input a new interval:", text, 30));
    EXPECT_EQ(text, "0.05");
    EXPECT_FALSE(GetServices().InputBox(kNoOwner, "c", "p", text, 30));
    EXPECT_EQ(text, "0.05");
    // The size counts one place more than the characters that fit, as a C buffer does for its
    // terminator: with 5, "123456789" is cut to "1234".
    EXPECT_TRUE(GetServices().InputBox(kNoOwner, "c", "p", text, 5));
    EXPECT_EQ(text, "1234");                                             // what fits a field of that size
    EXPECT_FALSE(GetServices().InputBox(kNoOwner, "c", "p", text, 30));  // queue empty: cancelled
    const auto inputs = s.CallsOf(Kind::InputBox);
    ASSERT_EQ(inputs.size(), 4u);
    EXPECT_EQ(inputs[0].caption, "Sampling Interval");
    EXPECT_EQ(inputs[0].text, "Input a new interval:");
    // The record keeps the text as it stood when the dialog was opened, "0.1", although the call
    // then replaced it with "0.05".
    EXPECT_EQ(inputs[0].input, "0.1");
    EXPECT_EQ(inputs[2].maxChars, 5);

    // Opening and saving draw from the same queue. FileOpen takes the path, the first FileSave
    // takes the queued refusal, and the second finds the queue empty, which also counts as
    // cancelled.
    s.QueueFile(std::string("/tmp/a.PTS"));
    s.QueueFile(std::nullopt);
    EXPECT_EQ(GetServices().FileOpen(kNoOwner, {"Point files", "*.PTS"}), std::optional<std::string>("/tmp/a.PTS"));
    EXPECT_EQ(GetServices().FileSave(kNoOwner, {"Point files", "*.PTS"}), std::nullopt);
    EXPECT_EQ(GetServices().FileSave(kNoOwner, {"Point files", "*.PTS"}), std::nullopt);
    const auto saves = s.CallsOf(Kind::FileSave);
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].pattern, "*.PTS");

    GetServices().HelpShow(kNoOwner, "qrc:/help/index.html");
    EXPECT_TRUE(GetServices().HelpIsOpen());
    GetServices().HelpQuit();
    EXPECT_FALSE(GetServices().HelpIsOpen());
    EXPECT_EQ(s.CallsOf(Kind::HelpShow).at(0).text, "qrc:/help/index.html");
}

// The scopes end in reverse order, so each puts back the services it found: b gives way to a, and
// a to the outer ones.
TEST(ScriptedServices, ScopesNestAndRestoreTheServicesBefore) {
    Services* outer = &GetServices();
    ScriptedServices a, b;
    {
        ScopedServices sa(a);
        EXPECT_EQ(&GetServices(), &a);
        {
            ScopedServices sb(b);
            EXPECT_EQ(&GetServices(), &b);
        }
        EXPECT_EQ(&GetServices(), &a);
    }
    EXPECT_EQ(&GetServices(), outer);
    // Outside the scopes the services are not scripted, which also shows that no earlier test left
    // its double installed.
    EXPECT_EQ(dynamic_cast<ScriptedServices*>(outer), nullptr);
}

using testimages::InkBox;

// Page 1 of a PDF file at `dpi`, or a null image without pdftoppm.
QImage Rasterize(const QString& pdf, double dpi) {
    // The folder is deleted on return, which is fine because QImage has read the picture into
    // memory by then.
    QTemporaryDir out;
    QProcess p;
    // With -singlefile the output is page.png without a page number, the name that is loaded
    // below.
    p.start("pdftoppm", {"-png", "-singlefile", "-r", QString::number(dpi), pdf, out.filePath("page")});
    if (!p.waitForFinished() || p.exitCode() != 0) return {};
    return QImage(out.filePath("page.png"));
}

TEST(ScriptedServices, PrintsOnePageIntoTheQueuedPdfThroughThePrinter) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("print.pdf");
    ScriptedServices s;
    ScopedServices installed(s);
    // The first print job goes to this file and the second is refused, so BeginPrint gives a job
    // once and then null.
    s.QueuePrint(pdf.toStdString());
    s.QueuePrint(std::nullopt);
    Rect placed;
    {
        auto job = GetServices().BeginPrint(kNoOwner, "Test-Doc");
        ASSERT_NE(job, nullptr);
        const Rect page = job->PageRect();
        EXPECT_EQ(page.left, 0);
        EXPECT_EQ(page.top, 0);
        EXPECT_GT(page.Width(), 3000);  // device pixels of a high-resolution page
        EXPECT_GT(page.Height(), page.Width());
        // A picture is laid out at its own size, measured as on screen, and
        // scaled whole: a frame around it and a text inside.
        Rect area;
        int textHeight = 0;
        // The callback draws in picture pixels, while the returned rectangle is in device pixels
        // of the page. The results it stores are checked right after the call, so it must have run
        // before DrawPicture returns.
        placed = job->DrawPicture(640, 480, [&](DC& dc, const Rect& r) {
            area = r;
            // The frame runs along the outermost pixels, 0 to 639 and 0 to 479, so that the ink
            // measured on the finished page spans the whole picture.
            dc.MoveTo(0, 0);
            dc.LineTo(639, 0);
            dc.LineTo(639, 479);
            dc.LineTo(0, 479);
            dc.LineTo(0, 0);
            dc.TextOut(100, 100, "printed");
            textHeight = dc.GetTextExtent("printed").height;
        });
        EXPECT_EQ(area, (Rect{0, 0, 640, 480}));
        EXPECT_GT(textHeight, 10);
        EXPECT_LT(textHeight, 30);  // picture pixels, not the printer's
        EXPECT_EQ(placed.top, 0);
        EXPECT_NEAR(placed.Width(), page.Width(), 1);              // as wide as the page allows
        // The height follows from 480/640 = 3/4 of the width; one pixel of tolerance allows for
        // rounding to whole device pixels.
        EXPECT_NEAR(placed.Height(), placed.Width() * 3 / 4, 1);   // the picture's shape
        // The left margin equals the right one, page width minus placed.right, when the picture is
        // centred.
        EXPECT_NEAR(placed.left, page.Width() - placed.right, 1);  // centred across
        job->End();
        // Ending a job twice must have no further effect: one printed record and one page in the
        // file are expected below.
        job->End();
    }
    EXPECT_EQ(GetServices().BeginPrint(kNoOwner, "Test-Doc"), nullptr);
    // The refused job is recorded as a call too, hence two calls but one entry in printed.
    EXPECT_EQ(s.CallsOf(Kind::Print).size(), 2u);
    EXPECT_EQ(s.CallsOf(Kind::Print)[0].text, "Test-Doc");
    ASSERT_EQ(s.printed.size(), 1u);
    EXPECT_EQ(s.printed[0].width, 640);
    EXPECT_EQ(s.printed[0].placed, placed);
    // With a start position of 0, rfind can match only at the very beginning, so the result 0
    // means that the file starts with this mark.
    EXPECT_EQ(ReadAll(pdf).rfind("%PDF", 0), 0u);
    // The skip leaves the test here, after the checks that need no outside program have been made.
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "no pdfinfo";
    const std::string info = PdfInfo(pdf);
    // pdfinfo pads its labels to a column, so the run of spaces is part of the text to find. The
    // newline after 1 keeps a count such as 10 from matching.
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           Test-Doc\n"), std::string::npos) << info;
    // On paper, the frame keeps the picture's 4:3.
    const QImage page = Rasterize(pdf, 50);
    if (page.isNull()) GTEST_SKIP() << "no pdftoppm";
    const QRect ink = InkBox(page);
    // Device pixels divided by 1200 per inch give inches, and times 50 the pixels of the
    // rasterized page: a width of 9600 would become 400. Two pixels of tolerance cover line width
    // and smoothing.
    EXPECT_NEAR(ink.width(), placed.Width() * 50.0 / 1200, 2);
    EXPECT_NEAR(ink.height(), placed.Height() * 50.0 / 1200, 2);
}

// Where no printer is installed, the print dialog offers a PDF file named
// after the job: a function's label must still make one file name.
TEST(Services, PrintFileNamesHoldNoPathOrShellCharacters) {
    // Each unwanted character becomes one underscore, so neighbours give several: the question
    // mark and quote after c turn into two. The ending is added even to a name that has one, and a
    // name that is empty or just dots falls back to Kurvelon.pdf.
    const struct {
        std::string doc, want;
    } cases[] = {
        {"Test-Doc", "Test-Doc.pdf"},
        {"f(t)=1/t", "f(t)=1_t.pdf"},
        {"f(t)=sin(t)*e^t", "f(t)=sin(t)_e^t.pdf"},
        {"run.pts", "run.pts.pdf"},
        {"a\\b:c?\"d\"<e>|f\tg", "a_b_c__d__e__f_g.pdf"},
        {"..", "Kurvelon.pdf"},
        {"", "Kurvelon.pdf"},
        {std::string(150, 'x'), std::string(100, 'x') + ".pdf"},
        {std::string(99, 'x') + "\u00e9", std::string(99, 'x') + ".pdf"},  // not cut inside a character
    };
    // The limit before the ending is 100 bytes, not characters. In the last case 99 letters and a
    // two-byte UTF-8 character make 101, so the whole character is dropped and 99 bytes remain.
    for (const auto& c : cases) EXPECT_EQ(PrintFileName(c.doc), c.want) << c.doc;
}

// The settings file is read only when it is a regular file: a pipe would
// block start-up for ever, a folder or a device holds no settings. Such a
// path is left alone, with a warning, and what is set lasts for the run.
TEST(SettingsFile, ThatIsNotARegularFileIsIgnoredWithAWarning) {
    QTemporaryDir dir;
    const std::string pipe = dir.filePath("pipe.conf").toStdString();
    // Nothing writes to this pipe, so opening it for reading in the ordinary way would wait
    // without end. The test can finish only if the kind of file is found out before any such open.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string folder = dir.filePath("folder.conf").toStdString();
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));
    const struct {
        std::string path;
        const char* kind;
    } cases[] = {{pipe, "pipe"}, {folder, "folder"}, {"/dev/null", "device"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::ostringstream warnings;
        {
            // The inner scope destroys the store before the warnings are compared, so whatever it
            // might do or report while closing is covered as well.
            auto store = OpenSettingsFile(c.path, warnings);
            ASSERT_NE(store, nullptr);
            EXPECT_EQ(store->Get("window/geometry"), std::nullopt);
            // The value has to live in memory, since the path itself must stay as it is.
            store->Set("window/geometry", "1 2 300 200");
            EXPECT_EQ(store->Get("window/geometry"), std::optional<std::string>("1 2 300 200"));
        }
        // The whole stream is compared, so a second warning from Get, Set or closing the store
        // would fail here too.
        EXPECT_EQ(warnings.str(), "kurvelon: the settings file " + c.path + " is not a regular file (it is a " +
                                      c.kind + "); it is neither read nor written\n");
    }
    struct stat st {};
    // stat looks at the pipe without opening it, so it cannot block. The type check shows that
    // saving did not put a regular file in its place.
    ASSERT_EQ(stat(pipe.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(QDir(QString::fromStdString(folder)).isEmpty());
    // QDir::System is needed for the pipe to be listed at all. The two entries are the pipe and
    // the folder made above.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(),
              2);  // no lock, no copy
}

// A regular file (or none yet) is the settings file as QSettings keeps it.
TEST(SettingsFile, RegularFileIsReadAndWrittenAsTheUsersSettings) {
    EXPECT_EQ(SettingsFilePath(),
              QSettings(QStringLiteral("Kurvelon"), QStringLiteral("kurvelon")).fileName().toStdString());
    QTemporaryDir dir;
    const std::string path = dir.filePath("kurvelon.conf").toStdString();
    std::ostringstream warnings;
    // The returned store is a temporary that ends with this statement, so its value must have
    // reached the file before more text is appended by hand.
    OpenSettingsFile(path, warnings)->Set("window/geometry", "10 20 640 480");
    {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::Append));
        // A key under a section is read back with a slash: showExercise in [startup] becomes
        // "startup/showExercise".
        f.write("[startup]\nshowExercise=0\n");
    }
    auto store = OpenSettingsFile(path, warnings);
    EXPECT_EQ(store->Get("window/geometry"), std::optional<std::string>("10 20 640 480"));
    EXPECT_EQ(store->Get("startup/showExercise"), std::optional<std::string>("0"));
    // A key that is missing from a readable file gives nullopt and no warning, as the empty stream
    // below confirms.
    EXPECT_EQ(store->Get("files/recent"), std::nullopt);
    EXPECT_EQ(warnings.str(), "");
}

TEST(Services, FileFiltersOfferThePatternInBothCasesAndAllFiles) {
    // The case of the given pattern makes no difference: the upper-case form comes first, then the
    // lower-case one. With several patterns, all upper-case forms precede the lower-case ones, and
    // a bare star leaves just the entry for all files.
    EXPECT_EQ(FileFilterFor({"Point files", "*.PTS"}), "Point files (*.PTS *.pts);;All files (*)");
    EXPECT_EQ(FileFilterFor({"Point files", "*.pts"}), "Point files (*.PTS *.pts);;All files (*)");
    EXPECT_EQ(FileFilterFor({"Drawings", "*.png *.svg *.pdf"}),
              "Drawings (*.PNG *.SVG *.PDF *.png *.svg *.pdf);;All files (*)");
    EXPECT_EQ(FileFilterFor({"Anything", "*"}), "All files (*)");
}

// The real Qt dialogs, answered from the event loop as a user would.

template <class Dialog>
void AnswerNextModal(std::function<void(Dialog*)> answer) {
    // A timer of zero fires once an event loop runs, here the one that the modal dialog starts for
    // itself. The answer is copied into the timer's callback, but what it captures by reference
    // must live until the dialog has closed, so callers open the dialog in the same scope.
    QTimer::singleShot(0, [answer] {
        // The cast yields null when no modal window is open or it is of another class, so an
        // answer is applied only to the kind of dialog expected.
        auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        answer(d);
    });
}

TEST(QtServices, MessageBoxShowsCaptionTextAndIconAndReturnsTheButtonPressed) {
    QWidget owner;
    const struct {
        MsgButtons buttons;
        MsgIcon icon;
        QMessageBox::StandardButton press;
        QMessageBox::Icon shown;
        MsgAnswer answer;
    } cases[] = {
        {MsgButtons::YesNo, MsgIcon::Question, QMessageBox::Yes, QMessageBox::Question, MsgAnswer::Yes},
        {MsgButtons::YesNo, MsgIcon::Question, QMessageBox::No, QMessageBox::Question, MsgAnswer::No},
        {MsgButtons::OK, MsgIcon::Warning, QMessageBox::Ok, QMessageBox::Warning, MsgAnswer::Ok},
        {MsgButtons::OK, MsgIcon::None, QMessageBox::Ok, QMessageBox::NoIcon, MsgAnswer::Ok},
    };
    for (const auto& c : cases) {
        QString title, text;
        // Starts as an icon that no case expects, so an answer that did not run cannot pass the
        // check.
        QMessageBox::Icon icon = QMessageBox::Critical;
        AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            // Title, text and icon are read before this click, because the click ends the dialog.
            box->button(c.press)->click();
        });
        EXPECT_EQ(GetServices().MessageBox(&owner, "Do you want to save?", "Drawing has changed", c.buttons, c.icon),
                  c.answer);
        EXPECT_EQ(title, "Drawing has changed");
        EXPECT_EQ(text, "Do you want to save?");
        EXPECT_EQ(icon, c.shown);
    }
}

// The prompt before unsaved work is lost offers exactly Save, Discard and
// Cancel; Escape and the box's close button are Cancel, never Discard.
TEST(QtServices, SaveDiscardCancelBoxCancelsOnEscapeAndOnItsCloseButton) {
    QWidget owner;
    const struct {
        const char* how;
        std::function<void(QMessageBox*)> answer;
        MsgAnswer want;
    } cases[] = {
        {"Save", [](QMessageBox* b) { b->button(QMessageBox::Save)->click(); }, MsgAnswer::Save},
        {"Discard", [](QMessageBox* b) { b->button(QMessageBox::Discard)->click(); }, MsgAnswer::Discard},
        {"Cancel", [](QMessageBox* b) { b->button(QMessageBox::Cancel)->click(); }, MsgAnswer::Cancel},
        {"Escape",
         [](QMessageBox* b) {
             // The key goes straight to the box, so the test does not depend on which window the
             // desktop has made active.
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(b, &press);
         },
         MsgAnswer::Cancel},
        {"close button", [](QMessageBox* b) { b->close(); }, MsgAnswer::Cancel},
    };
    for (const auto& c : cases) {
        QMessageBox::StandardButtons shown;
        bool returnSaves = false;
        AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
            shown = box->standardButtons();
            // The first test guards against a box with neither a default nor a Save button, where
            // two null pointers would compare equal.
            returnSaves = box->defaultButton() && box->defaultButton() == box->button(QMessageBox::Save);
            c.answer(box);
            // A box that ignored the answer would block the test: end it as Save.
            if (box->isVisible()) box->button(QMessageBox::Save)->click();
        });
        EXPECT_EQ(GetServices().MessageBox(&owner, "Do you want to save?", "Drawing has changed",
                                           MsgButtons::SaveDiscardCancel, MsgIcon::Question),
                  c.want)
            << c.how;
        // Compares the full set of buttons, so an extra one fails as surely as a missing one.
        EXPECT_EQ(shown, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel) << c.how;
        EXPECT_TRUE(returnSaves) << c.how;
    }
}

TEST(QtServices, InputBoxLimitsTheFieldAndReturnsWhatWasEntered) {
    int limit = -1;
    QString shown;
    AnswerNextModal<QInputDialog>([&](QInputDialog* d) {
        auto* edit = d->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        limit = edit->maxLength();
        shown = edit->text();
        edit->setText("0.05");
        d->accept();
    });
    std::string text = "0.1";
    EXPECT_TRUE(GetServices().InputBox(kNoOwner, "Sampling Interval", "Input a new interval:", text, 30));
    // The size of 30 leaves room for 29 characters, the same rule by which the scripted services
    // cut a text to four for a size of 5.
    EXPECT_EQ(limit, 29);
    EXPECT_EQ(shown, "0.1");
    EXPECT_EQ(text, "0.05");

    // A rejected dialog must leave the caller's text alone, so it still holds "0.05" from the
    // round before.
    AnswerNextModal<QInputDialog>([](QInputDialog* d) { d->reject(); });
    EXPECT_FALSE(GetServices().InputBox(kNoOwner, "c", "p", text, 30));
    EXPECT_EQ(text, "0.05");
}

// A short text under a long caption: the box is still as wide as the
// caption in a bold title font and a frame's icon and three buttons need.
TEST(Services, SavedNamesWithoutAnExtensionGetTheFiltersFirst) {
    // The rows of the table refer to these filters and do not copy them, so they are declared
    // first and outlive it.
    const FileFilter points{"Point files", "*.PTS"};
    const FileFilter drawings{"Drawings", "*.png *.svg *.pdf"};
    const FileFilter any{"Anything", "*"};
    const struct {
        const char* path;
        const FileFilter& filter;
        const char* want;
    } cases[] = {
        {"/tmp/run", points, "/tmp/run.pts"},
        {"/tmp/run.PTS", points, "/tmp/run.PTS"},
        {"/tmp/run.txt", points, "/tmp/run.txt"},
        {"/tmp/a.b/run", points, "/tmp/a.b/run.pts"},
        {"/tmp/pic", drawings, "/tmp/pic.png"},
        {"/tmp/pic.svg", drawings, "/tmp/pic.svg"},
        {"/tmp/run", any, "/tmp/run"},
        {"/tmp/dir/", points, "/tmp/dir/"},
    };
    // The ending comes from the filter's first pattern in lower case, so "/tmp/pic" becomes
    // "/tmp/pic.png". Any ending already there is kept, even one outside the filter. The dot in
    // the folder a.b does not count as one, and a path without a file name or a filter of just a
    // star adds nothing.
    for (const auto& c : cases) EXPECT_EQ(WithFilterExtension(c.path, c.filter), c.want) << c.path;
}

TEST(QtServices, MessageAndInputBoxesAreWideEnoughForTheirCaptions) {
    // The title bar's own font is not known to the test, so the application font in bold serves as
    // the measure.
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    const std::string caption = "Drawing has changed: a rather long caption to show";
    // Besides the caption, four font heights are asked for: with a font 16 pixels high, 64 pixels
    // more than the text.
    const int needed = fm.horizontalAdvance(QString::fromStdString(caption)) + 4 * fm.height();
    int width = 0;
    AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
        width = box->width();
        box->button(QMessageBox::No)->click();
    });
    GetServices().MessageBox(kNoOwner, "Save?", caption, MsgButtons::YesNo, MsgIcon::Question);
    EXPECT_GE(width, needed);

    // Reset before each dialog, so that an answer that did not run cannot pass on the width of the
    // box before.
    width = 0;
    AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
        width = box->width();
        box->button(QMessageBox::Ok)->click();
    });
    bool checked = false;
    GetServices().MessageBoxWithCheck(kNoOwner, "Hi", caption, "Show", checked);
    EXPECT_GE(width, needed);

    width = 0;
    AnswerNextModal<QInputDialog>([&](QInputDialog* d) {
        // Measured while the dialog is open, when its layout has settled its final width.
        width = d->width();
        d->reject();
    });
    std::string text = "0.1";
    GetServices().InputBox(kNoOwner, caption, "Interval:", text, 30);
    EXPECT_GE(width, needed);
}

TEST(QtServices, PrintDialogPrintsToAPdfFileWhenThereIsNoPrinter) {
    // With a printer installed the dialog need not start with a PDF file, and accepting it could
    // put a page on paper.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a real printer is installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("dialog.pdf");
    bool offered = false;  // a file named after the document, ready to print
    AnswerNextModal<QPrintDialog>([&](QPrintDialog* d) {
        for (auto* edit : d->findChildren<QLineEdit*>()) {
            // The dialog may hold several line edits. The file name field is known by being
            // enabled and by ending in the name made from the job "Test-Doc".
            if (edit->isEnabled() && edit->text().endsWith("/Test-Doc.pdf")) {
                offered = true;
                // Points the output at the temporary folder, so that nothing is written to the
                // place the dialog offered.
                edit->setText(pdf);
            }
        }
        // The dialog is ended either way; left open, it would keep BeginPrint from returning.
        if (offered)
            d->accept();
        else
            d->reject();
    });
    auto job = GetServices().BeginPrint(kNoOwner, "Test-Doc");
    ASSERT_TRUE(offered);
    ASSERT_NE(job, nullptr);
    job->DrawPicture(100, 50, [](DC& dc, const Rect&) { dc.TextOut(10, 10, "printed"); });
    // The file is read only after End, which finishes the document.
    job->End();
    EXPECT_EQ(ReadAll(pdf).rfind("%PDF", 0), 0u);

    AnswerNextModal<QPrintDialog>([](QPrintDialog* d) { d->reject(); });
    EXPECT_EQ(GetServices().BeginPrint(kNoOwner, "Test-Doc"), nullptr);
}

TEST(QtServices, HelpViewerIsOneWindowThatQuitCloses) {
    QTemporaryDir dir;
    const QString page = dir.filePath("index.html");
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><head><title>Kurvelon Help</title></head><body>Contents</body></html>");
    // Closed by hand because f lives to the end of the test, and the text could otherwise still
    // sit in its buffer when the viewer loads the page.
    f.close();
    const std::string url = QUrl::fromLocalFile(page).toString().toStdString();
    // Counts only visible text browsers among the top-level windows, so a closed viewer whose
    // object still exists is left out.
    auto browsers = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<QTextBrowser*>(w) != nullptr && w->isVisible();
        return n;
    };
    Services& s = GetServices();
    EXPECT_FALSE(s.HelpIsOpen());
    s.HelpShow(kNoOwner, url);
    // Showing the help again while it is open must reuse the window, so the count below stays at
    // one.
    s.HelpShow(kNoOwner, url);
    EXPECT_TRUE(s.HelpIsOpen());
    EXPECT_EQ(browsers(), 1);
    s.HelpQuit();
    EXPECT_FALSE(s.HelpIsOpen());
    EXPECT_EQ(browsers(), 0);
    // Lets events still pending from the closed viewer run before it is opened again.
    uitest::ProcessEvents();
    s.HelpShow(kNoOwner, url);  // opens again after quitting
    EXPECT_TRUE(s.HelpIsOpen());
    s.HelpQuit();
}

// In the help window, Ctrl+Q asks the program's window to close (as Quit
// does there) and Escape closes the help.
TEST(QtServices, HelpWindowPassesQuitToItsOwner) {
    class Owner : public QWidget {
    public:
        int asked = 0;

    protected:
        void closeEvent(QCloseEvent* e) override {
            ++asked;
            // Refusing the close keeps the owner on screen, so the test can tell a request to
            // close from a window that was simply hidden or destroyed.
            e->ignore();
        }
    } owner;
    owner.setWindowTitle("Kurvelon");
    owner.show();
    Services& s = GetServices();
    // Only the window and its shortcuts matter here, not what the page shows.
    s.HelpShow(&owner, "qrc:/nothing.html");
    QTextBrowser* browser = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QTextBrowser*>(w); b && b->isVisible()) browser = b;
    ASSERT_NE(browser, nullptr);
    auto shortcut = [&](const QKeySequence& keys) {
        for (QShortcut* sc : browser->findChildren<QShortcut*>())
            if (sc->key() == keys) return sc;
        // The cast gives both returns the same type, which the lambda's deduced return type
        // requires.
        return static_cast<QShortcut*>(nullptr);
    };
    QShortcut* quit = shortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QShortcut* escape = shortcut(QKeySequence(Qt::Key_Escape));
    ASSERT_NE(quit, nullptr);
    ASSERT_NE(escape, nullptr);
    // Emitting the signal runs what is connected to the shortcut without needing keyboard focus or
    // an active window.
    emit quit->activated();
    EXPECT_EQ(owner.asked, 1);
    EXPECT_TRUE(owner.isVisible());
    emit escape->activated();
    EXPECT_FALSE(s.HelpIsOpen());
    // Runs what closing the help left pending while owner still exists, since it is destroyed at
    // the end of the test.
    uitest::ProcessEvents();
}

// Starting Qt

char* Args() {
    // argv needs writable characters, which a string literal does not offer, and static storage
    // keeps them valid after the return.
    static char name[] = "kurvelon";
    return name;
}

TEST(Application, KeepsNumbersInTheCLocaleAndNoFloatingPointTraps) {
    // The locale's name is spelled differently between systems. setlocale returns null for one it
    // lacks, and without a decimal comma to begin with, the check for a point would prove nothing.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no decimal-comma locale";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    // Traps are switched on first, so that the zero mask read below must be the work of the
    // session's set-up.
    feenableexcept(FE_DIVBYZERO | FE_INVALID);
    char* argv[] = {Args(), nullptr};
    QtSession session(1, argv, "Kurvelon");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_EQ(fegetexcept(), 0);
    char buf[32];
    // snprintf follows the numeric locale: under the German one set above, this would give "0,5".
    std::snprintf(buf, sizeof buf, "%g", 0.5);
    EXPECT_STREQ(buf, "0.5");
    EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "Kurvelon");
}

// A full file-size limit must fail a save, not kill the program with its
// unsaved work.
TEST(Application, IgnoresTheFileSizeSignal) {
    struct sigaction before {};
    ::signal(SIGXFSZ, SIG_DFL);
    // The signal was put back to its default just above, under which it ends the process. An
    // ignored signal found afterwards must therefore come from this call.
    SetUpProcess();
    // With a null second argument sigaction changes nothing and only reports the handling now in
    // force.
    ASSERT_EQ(::sigaction(SIGXFSZ, nullptr, &before), 0);
    EXPECT_EQ(before.sa_handler, SIG_IGN);
}

// Long work sees a cancel only from the update the user cancelled at on;
// the real monitor lets work that nobody cancels run to its end.
TEST(Progress, CancelIsReportedFromItsUpdateOn) {
    ScriptedServices scripted;
    ScopedServices scope(scripted);
    // Counted in updates: the first two return true, the third is the one cancelled at, and it and
    // the fourth return false.
    scripted.QueueCancelAfter(3);
    auto first = GetServices().BeginProgress(kNoOwner, "Opening", "Reading big.pts");
    EXPECT_TRUE(first->Update(0.1));
    EXPECT_TRUE(first->Update(0.2));
    EXPECT_FALSE(first->Cancelled());
    EXPECT_FALSE(first->Update(0.3));
    EXPECT_TRUE(first->Cancelled());
    EXPECT_FALSE(first->Update(0.4));
    // The queued cancel was used up by the first monitor, so all ten updates of this one go
    // through.
    auto second = GetServices().BeginProgress(kNoOwner, "Zero finding", "Searching");
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(second->Update(-1));
    // Both monitors add to one counter, and updates after the cancel count as well: 4 + 10 = 14.
    EXPECT_EQ(scripted.progressUpdates, 14);
    const auto calls = scripted.CallsOf(ScriptedServices::Kind::Progress);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].caption, "Opening");
    EXPECT_EQ(calls[0].text, "Reading big.pts");
}

TEST(Progress, RealMonitorRunsUncancelledWork) {
    auto monitor = GetServices().BeginProgress(kNoOwner, "Opening", "Reading");
    // Makes 101 updates, from 0.0 to 1.0 inclusive, and stops at the first that reports a cancel.
    for (int i = 0; i <= 100; ++i) ASSERT_TRUE(monitor->Update(i / 100.0));
    EXPECT_FALSE(monitor->Cancelled());
}

}  // namespace
}  // namespace kurvelon
