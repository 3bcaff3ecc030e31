#include "platform/services.h"
#include "expr/tr.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <QLabel>
#include <QMessageBox>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QShortcut>
#include <QElapsedTimer>
#include <QTextBrowser>
#include <QUrl>
#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/qtdc.h"
#include "platform/help_links.h"
#include "platform/qtprivate.h"

namespace kurvelon {

// The filter that keeps every file; a name chosen under it keeps its own extension.
constexpr const char* kAllFiles = N_("All files (*)");

namespace {

// Null means the default services. The object is not owned: ScopedServices sets and restores the
// pointer.
Services* g_current = nullptr;

// QMessageBox fixes its own size as it is shown, from its layout's minimum
// width (and a title width too small for most window managers): a spacer
// across the layout keeps the caption whole. Called once the box's layout
// is complete (setting a check box rebuilds it).
void KeepCaptionWhole(QMessageBox& box) {
    // The spacer has no height and spans every column of a new last row, so it widens the box
    // without moving its contents. With any other kind of layout nothing is added.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(detail::CaptionRoom(box.windowTitle()), 0, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
}

class QtPrintJob : public PrintJob {
public:
    explicit QtPrintJob(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}
    // Dropping a job without calling End() still finishes the document.
    ~QtPrintJob() override { End(); }

    bool Begin() {
        if (!painter_.begin(printer_.get())) return false;
        // The drawing keeps a margin of about 10 mm inside the printable area.
        const QRectF r = printer_->pageRect(QPrinter::DevicePixel);
        const int margin = static_cast<int>(printer_->resolution() * 0.4);
        painter_.translate(margin, margin);
        page_ = {0, 0, std::max(1, static_cast<int>(r.width()) - 2 * margin),
                 std::max(1, static_cast<int>(r.height()) - 2 * margin)};
        return true;
    }
    Rect PageRect() const override { return page_; }
    Rect DrawPicture(int width, int height, const DrawFunction& draw) override {
        if (!painter_.isActive() || width <= 0 || height <= 0) return {};
        // One scale for both directions: the page shows the picture's shape,
        // its pens, dots and text in the proportions the window has.
        const double scale =
            std::min(static_cast<double>(page_.Width()) / width, static_cast<double>(page_.Height()) / height);
        const int w = static_cast<int>(width * scale), h = static_cast<int>(height * scale);
        const int left = (page_.Width() - w) / 2;
        painter_.save();
        painter_.translate(left, 0);
        painter_.scale(scale, scale);
        detail::DrawPicture(painter_, width, height, draw);
        painter_.restore();
        return {left, 0, left + w, h};
    }
    void End() override {
        if (painter_.isActive()) painter_.end();
    }

private:
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    Rect page_;
};

// The real standard dialogs. Each modal dialog is allocated on the heap and
// watched, since its owner may be destroyed while it runs.
// QProgressDialog shows itself once the work is expected to take longer
// than its minimum duration; events are handled at most every 50 ms, so the
// work is not slowed by them.
class QtProgress : public ProgressMonitor {
public:
    QtProgress(QWidget* owner, const std::string& caption, const std::string& label)
        : dialog_(new QProgressDialog(detail::ToQ(label), QString::fromUtf8(Tr("Cancel")), 0, kSteps, owner)) {
        dialog_->setWindowTitle(detail::ToQ(caption));
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(500);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setValue(0);
        clock_.start();
    }
    ~QtProgress() override { delete dialog_.data(); }

    // Returns false when the work should stop, either because the user cancelled or because the
    // dialog has gone with its owner. A negative fraction means that the amount of work is
    // unknown.
    bool Update(double fraction) override {
        if (!dialog_) return false;
        // Calls less than 50 ms after the last handled one just report the cancel state, so tight
        // loops may call this freely.
        if (clock_.elapsed() - lastEvents_ < 50) return !dialog_->wasCanceled();
        lastEvents_ = clock_.elapsed();
        if (fraction < 0) {
            dialog_->setMaximum(0);  // a busy indicator
            dialog_->setValue(0);
        } else {
            // Scaling by 999 keeps the value below the maximum of 1000: 0.5 gives 499 and 1.0
            // gives 999.
            dialog_->setValue(static_cast<int>(std::clamp(fraction, 0.0, 1.0) * (kSteps - 1)));
        }
        if (!dialog_->isVisible() && clock_.elapsed() >= 500) dialog_->show();
        // Handlers run here, including the Cancel button's, and one of them may destroy the owner
        // and this dialog; hence the fresh test of dialog_ below.
        QCoreApplication::processEvents();
        return dialog_ && !dialog_->wasCanceled();
    }
    bool Cancelled() const override { return !dialog_ || dialog_->wasCanceled(); }

private:
    static constexpr int kSteps = 1000;
    QPointer<QProgressDialog> dialog_;
    QElapsedTimer clock_;
    // Starts far enough back that the first Update() passes the 50 ms test: 0 - (-1000) is 1000.
    qint64 lastEvents_ = -1000;
};

class QtServices : public Services {
public:
    ~QtServices() override {
        // The instance is a static and may outlive the QApplication, after which a widget can no
        // longer be deleted.
        if (help_ && QCoreApplication::instance()) delete help_.data();
    }

    MsgAnswer MessageBox(QWidget* owner, const std::string& text, const std::string& caption, MsgButtons buttons,
                         MsgIcon icon, bool fixedPitch) override {
        static constexpr QMessageBox::Icon kIcons[] = {QMessageBox::NoIcon, QMessageBox::Warning, QMessageBox::Question,
                                                       QMessageBox::Information};
        QMessageBox::StandardButtons qbuttons = QMessageBox::Ok;
        if (buttons == MsgButtons::YesNo) qbuttons = QMessageBox::Yes | QMessageBox::No;
        if (buttons == MsgButtons::SaveDiscardCancel)
            qbuttons = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
        QPointer<QMessageBox> box =
            new QMessageBox(kIcons[static_cast<int>(icon)], detail::ToQ(caption), detail::ToQ(text), qbuttons, owner);
        box->setTextFormat(Qt::PlainText);
        if (buttons == MsgButtons::SaveDiscardCancel) {
            // Escape and the close button cancel; nothing is lost by either.
            box->setDefaultButton(QMessageBox::Save);
            box->setEscapeButton(QMessageBox::Cancel);
        }
        if (fixedPitch) {
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                label->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        }
        KeepCaptionWhole(*box);
        const int answer = box->exec();
        delete box.data();
        switch (buttons) {
        case MsgButtons::OK: return MsgAnswer::Ok;
        case MsgButtons::YesNo: return answer == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
        case MsgButtons::SaveDiscardCancel:
            // A box gone with its owner counts as cancelled.
            return answer == QMessageBox::Save      ? MsgAnswer::Save
                   : answer == QMessageBox::Discard ? MsgAnswer::Discard
                                                    : MsgAnswer::Cancel;
        }
        return MsgAnswer::Cancel;
    }

    void MessageBoxWithCheck(QWidget* owner, const std::string& text, const std::string& caption,
                             const std::string& checkLabel, bool& checked) override {
        QPointer<QMessageBox> box =
            new QMessageBox(QMessageBox::NoIcon, detail::ToQ(caption), detail::ToQ(text), QMessageBox::Ok, owner);
        box->setTextFormat(Qt::PlainText);
        auto* check = new QCheckBox(detail::ToQ(checkLabel), box);
        check->setChecked(checked);
        box->setCheckBox(check);
        KeepCaptionWhole(*box);
        box->exec();
        if (box) checked = check->isChecked();
        delete box.data();
    }

    bool InputBox(QWidget* owner, const std::string& caption, const std::string& prompt, std::string& text,
                  int maxChars) override {
        const int limit = std::max(0, maxChars - 1);
        QPointer<QInputDialog> dialog = new QInputDialog(owner);
        dialog->setWindowTitle(detail::ToQ(caption));
        dialog->setLabelText(detail::ToQ(prompt));
        dialog->setInputMode(QInputDialog::TextInput);
        if (auto* edit = dialog->findChild<QLineEdit*>()) edit->setMaxLength(limit);
        dialog->setTextValue(detail::ToQ(text).left(limit));
        // The dialog's layout fixes its minimum size; a wide enough field
        // keeps the caption whole.
        if (auto* edit = dialog->findChild<QLineEdit*>()) {
            const QMargins m = dialog->layout() ? dialog->layout()->contentsMargins() : QMargins();
            edit->setMinimumWidth(detail::CaptionRoom(dialog->windowTitle()) - m.left() - m.right());
        }
        const bool ok = dialog->exec() == QDialog::Accepted && dialog;
        if (ok) text = detail::FromQ(dialog->textValue().left(limit));
        delete dialog.data();
        return ok;
    }

    std::optional<std::string> FileOpen(QWidget* owner, const FileFilter& filter) override {
        return Chosen(QFileDialog::getOpenFileName(owner, QString::fromUtf8(Tr("Open")), QString(),
                                                   detail::ToQ(FileFilterFor(filter))));
    }

    std::optional<std::string> FileSave(QWidget* owner, const FileFilter& filter) override {
        QString selected;
        const QString name = QFileDialog::getSaveFileName(owner, QString::fromUtf8(Tr("Save As")), QString(),
                                                          detail::ToQ(FileFilterFor(filter)), &selected);
        auto path = Chosen(name);
        // Only the program's own filter names an extension; "All files" keeps the name as typed.
        if (path && selected != detail::ToQ(Tr(kAllFiles))) return WithFilterExtension(*path, filter);
        return path;
    }

    std::unique_ptr<PrintJob> BeginPrint(QWidget* owner, const std::string& docName) override {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(detail::ToQ(docName));
        // Without a printer the dialog can only print to a file: offer one
        // named after the document, so that Print works at once.
        if (QPrinterInfo::availablePrinters().isEmpty())
            printer->setOutputFileName(QDir::home().filePath(detail::ToQ(PrintFileName(docName))));
        QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get(), owner);
        // One page, no ranges; printing to a file stays offered, since it is
        // the only choice on machines without a printer.
        dialog->setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog->setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        const bool ok = dialog->exec() == QDialog::Accepted && dialog;
        delete dialog.data();
        if (!ok) return nullptr;
        return detail::StartPrintJob(std::move(printer));
    }

    std::unique_ptr<ProgressMonitor> BeginProgress(QWidget* owner, const std::string& caption,
                                                   const std::string& label) override {
        return std::make_unique<QtProgress>(owner, caption, label);
    }

    void HelpShow(QWidget* owner, const std::string& url) override {
        helpOwner_ = owner;
        if (!help_) {
            help_ = new QTextBrowser;
            help_->setAttribute(Qt::WA_DeleteOnClose);
            help_->setOpenExternalLinks(true);
            help_->resize(640, 520);
            QTextBrowser* browser = help_;
            detail::ExposeHelpLinks(browser);
            // Escape closes the help; Quit means the program, as it does in
            // the main window, whichever window has the focus.
            auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), browser);
            QObject::connect(close, &QShortcut::activated, browser, &QWidget::close);
            auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), browser);
            QObject::connect(quit, &QShortcut::activated, browser, [this] {
                if (helpOwner_) helpOwner_->close();
            });
            QObject::connect(browser, &QTextBrowser::sourceChanged, browser, [browser] {
                const QString title = browser->documentTitle();
                browser->setWindowTitle(title.isEmpty() ? QString::fromUtf8(Tr("Help")) : title);
            });
        }
        help_->setSource(QUrl(detail::ToQ(url)));
        if (help_->isVisible()) {
            help_->raise();
            help_->activateWindow();
        } else {
            help_->show();
        }
    }

    void HelpQuit() override {
        if (help_) help_->close();
    }

    // Visibility is tested too, because a closed browser is deleted later from the event loop and
    // the pointer can stay set until then.
    bool HelpIsOpen() const override { return help_ && help_->isVisible(); }

private:
    // Qt's file dialogs return an empty name when the user cancels.
    static std::optional<std::string> Chosen(const QString& path) {
        if (path.isEmpty()) return std::nullopt;
        return detail::FromQ(path);
    }

    QPointer<QTextBrowser> help_;
    QPointer<QWidget> helpOwner_;
};

Services& DefaultServices() {
    static QtServices services;
    return services;
}

}  // namespace

namespace detail {

int CaptionRoom(const QString& caption) {
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics fm(font);
    // An icon and three buttons of about a text line's height each, with
    // the padding around them and the text.
    return fm.horizontalAdvance(caption) + 6 * fm.height() + 24;
}

std::unique_ptr<PrintJob> StartPrintJob(std::unique_ptr<QPrinter> printer) {
    auto job = std::make_unique<QtPrintJob>(std::move(printer));
    // On failure the job is destroyed here together with its printer.
    if (!job->Begin()) return nullptr;
    return job;
}

}  // namespace detail

Services& GetServices() { return g_current ? *g_current : DefaultServices(); }

// Bypasses any ScopedServices, so a replacement can still reach the real dialogs.
Services& QtDialogServices() { return DefaultServices(); }

// The previous pointer is saved before it is replaced, so scopes nest; they must end in reverse
// order, and `services` must outlive its scope.
ScopedServices::ScopedServices(Services& services) : previous_(g_current) { g_current = &services; }

ScopedServices::~ScopedServices() { g_current = previous_; }

// Adds the extension of the filter's first pattern, in lower case, to a name that has none:
// "/v1.2/plot" with "*.TXT *.CSV" becomes "/v1.2/plot.txt".
std::string WithFilterExtension(const std::string& path, const FileFilter& filter) {
    const std::size_t slash = path.find_last_of('/');
    // Only the part after the last slash is searched for a dot, so dots in directory names don't
    // count. A name that already contains one, even at its start, is left alone.
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty() || base.find('.') != std::string::npos) return path;
    const std::string first = filter.patterns.substr(0, filter.patterns.find(' '));
    const std::size_t dot = first.rfind('.');
    // An extension with a wildcard, as in "*.*", names no single type, so nothing is added.
    if (dot == std::string::npos || first.find_first_of("*?", dot) != std::string::npos) return path;
    std::string ext = first.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return path + ext;
}

std::string PrintFileName(const std::string& docName) {
    constexpr std::size_t kMaxBytes = 100;
    std::string name;
    for (const char c : docName) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool bad = u < 0x20 || u == 0x7f || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        name += bad ? '_' : c;
    }
    if (name.size() > kMaxBytes) {
        std::size_t cut = kMaxBytes;
        // Never inside a UTF-8 character.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    // No hidden file, no blank or dot before the extension.
    const std::size_t first = name.find_first_not_of(" .");
    const std::size_t last = name.find_last_not_of(" .");
    name = first == std::string::npos ? std::string("Kurvelon") : name.substr(first, last - first + 1);
    return name + ".pdf";
}

std::string FileFilterFor(const FileFilter& filter) {
    const std::string all = Tr(kAllFiles);
    const std::string& pattern = filter.patterns;
    if (pattern.empty() || pattern == "*" || pattern == "*.*") return all;
    std::string upper = pattern, lower = pattern;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string list = upper == lower ? upper : upper + " " + lower;
    return Tr(filter.name) + " (" + list + ");;" + all;
}

}  // namespace kurvelon
