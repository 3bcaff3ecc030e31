/*
 * Answers dialog, progress, print and help requests without showing a dialog. A request is first
 * logged in `calls`; where it needs an answer, that is then taken from the front of the queue for
 * its sort, so a test must fill the queues before the code under test asks. An empty queue falls
 * back to a fixed answer. Progress monitors and print jobs keep references into this object and
 * write their results back through them, so it must outlive them.
 */
#include "testing/scriptedservices.h"

#include <QPrinter>

#include "platform/qtprivate.h"

namespace kurvelon {

namespace {

// Takes the oldest answer, or nullopt when none is left. For a queue of optionals the result is
// nested: an empty outer value means nothing was queued, an empty inner one means a cancel was
// queued.
template <class T>
std::optional<T> Next(std::deque<T>& queue) {
    if (queue.empty()) return std::nullopt;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

ScriptedServices::Call MakeCall(ScriptedServices::Kind kind, QWidget* owner, const std::string& text = {}) {
    ScriptedServices::Call c{};
    c.kind = kind;
    c.window = owner;
    c.text = text;
    return c;
}

}  // namespace

std::vector<ScriptedServices::Call> ScriptedServices::CallsOf(Kind kind) const {
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.kind == kind) out.push_back(c);
    return out;
}

MsgAnswer ScriptedServices::MessageBox(QWidget* owner, const std::string& text, const std::string& caption,
                                       MsgButtons buttons, MsgIcon icon, bool fixedPitch) {
    Call c = MakeCall(Kind::MessageBox, owner, text);
    c.caption = caption;
    c.buttons = buttons;
    c.icon = icon;
    c.fixedPitch = fixedPitch;
    calls.push_back(c);
    // Needed only when the queue is empty; a queued answer is returned as it is, without a check
    // that `buttons` offers it.
    const MsgAnswer fallback = buttons == MsgButtons::YesNo               ? MsgAnswer::No
                               : buttons == MsgButtons::SaveDiscardCancel ? MsgAnswer::Cancel
                                                                          : MsgAnswer::Ok;
    return Next(messageAnswers_).value_or(fallback);
}

void ScriptedServices::MessageBoxWithCheck(QWidget* owner, const std::string& text, const std::string& caption,
                                           const std::string& checkLabel, bool& checked) {
    // Logged under the same kind as a plain message box, so CallsOf(Kind::MessageBox) returns both
    // sorts in the order they came.
    Call c = MakeCall(Kind::MessageBox, owner, text);
    c.caption = caption;
    c.checkLabel = checkLabel;
    c.checked = checked;
    calls.push_back(c);
    // With nothing queued the box keeps the state it opened with. The logged call holds that
    // opening state in either case.
    checked = Next(checkAnswers_).value_or(checked);
}

bool ScriptedServices::InputBox(QWidget* owner, const std::string& caption, const std::string& prompt,
                                std::string& text, int maxChars) {
    Call c = MakeCall(Kind::InputBox, owner, prompt);
    c.caption = caption;
    c.input = text;
    c.maxChars = maxChars;
    calls.push_back(c);
    const auto answer = Next(inputs_);
    // An empty queue and a queued refusal both end here, with the caller's `text` untouched. An
    // accepted answer is cut to maxChars - 1: for maxChars 4, "12345" becomes "123".
    if (!answer || !answer->first) return false;
    // What a user can type into a field of that size.
    text = answer->second.substr(0, static_cast<std::size_t>(std::max(0, maxChars - 1)));
    return true;
}

std::optional<std::string> ScriptedServices::FileDialog(Kind kind, QWidget* owner, const FileFilter& filter) {
    Call c = MakeCall(kind, owner);
    c.pattern = filter.patterns;
    c.filterName = filter.name;
    calls.push_back(c);
    // Flattens the nested optional: an empty queue and a queued nullopt both reach the caller as a
    // cancelled dialog.
    return Next(files_).value_or(std::nullopt);
}

std::optional<std::string> ScriptedServices::FileOpen(QWidget* owner, const FileFilter& filter) {
    return FileDialog(Kind::FileOpen, owner, filter);
}

std::optional<std::string> ScriptedServices::FileSave(QWidget* owner, const FileFilter& filter) {
    return FileDialog(Kind::FileSave, owner, filter);
}

namespace {

// Counts updates twice: in `updates_` for its own cancel point and in `total_` for all monitors of
// the services object.
class ScriptedProgress : public ProgressMonitor {
public:
    ScriptedProgress(int cancelAt, int& total) : cancelAt_(cancelAt), total_(total) {}
    bool Update(double) override {
        ++total_;
        // The count goes up before the comparison, so with cancelAt 3 the first two updates return
        // true and the third returns false. The flag is never reset, so later updates return false
        // too.
        if (++updates_ == cancelAt_) cancelled_ = true;
        return !cancelled_;
    }
    bool Cancelled() const override { return cancelled_; }

private:
    int cancelAt_;
    int& total_;
    int updates_ = 0;
    bool cancelled_ = false;
};

}  // namespace

std::unique_ptr<ProgressMonitor> ScriptedServices::BeginProgress(QWidget* owner, const std::string& caption,
                                                                 const std::string& label) {
    Call c = MakeCall(Kind::Progress, owner);
    c.caption = caption;
    c.text = label;
    calls.push_back(c);
    // The count of updates starts at 1, so -1 is never reached and the monitor runs to the end.
    int cancelAt = -1;
    if (!cancels_.empty()) {
        cancelAt = cancels_.front();
        cancels_.pop_front();
    }
    return std::make_unique<ScriptedProgress>(cancelAt, progressUpdates);
}

namespace {

// The real job, which also tells the services what it printed.
class RecordedPrintJob : public PrintJob {
public:
    RecordedPrintJob(std::unique_ptr<PrintJob> job, std::vector<ScriptedServices::PrintedPicture>& printed)
        : job_(std::move(job)), printed_(printed) {}
    Rect PageRect() const override { return job_->PageRect(); }
    Rect DrawPicture(int width, int height, const DrawFunction& draw) override {
        const Rect placed = job_->DrawPicture(width, height, draw);
        // Recorded after the real job has drawn, because the placement is known only from its
        // result.
        printed_.push_back({width, height, job_->PageRect(), placed});
        return placed;
    }
    void End() override { job_->End(); }

private:
    std::unique_ptr<PrintJob> job_;
    std::vector<ScriptedServices::PrintedPicture>& printed_;
};

}  // namespace

std::unique_ptr<PrintJob> ScriptedServices::BeginPrint(QWidget* owner, const std::string& docName) {
    calls.push_back(MakeCall(Kind::Print, owner, docName));
    const auto path = Next(prints_).value_or(std::nullopt);
    // The request is already logged here, so a cancelled print still shows up in `calls`.
    if (!path) return nullptr;
    // The printer is set up completely before it is handed over: the move below leaves `printer`
    // null, and QPrinter takes its format and file name before printing starts.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(detail::ToQ(docName));
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(detail::ToQ(*path));
    auto job = detail::StartPrintJob(std::move(printer));
    if (!job) return nullptr;
    return std::make_unique<RecordedPrintJob>(std::move(job), printed);
}

void ScriptedServices::HelpShow(QWidget* owner, const std::string& url) {
    calls.push_back(MakeCall(Kind::HelpShow, owner, url));
    helpOpen_ = true;
}

void ScriptedServices::HelpQuit() {
    calls.push_back(MakeCall(Kind::HelpQuit, nullptr));
    helpOpen_ = false;
}

}  // namespace kurvelon
