// ScriptedServices: a stand-in for the standard dialogs in tests. It records
// every call and answers from queues the test fills, so no modal box ever
// blocks. With nothing queued it answers as a user who declines: Ok for an
// OK box, No for a Yes/No box, Cancel for a Save/Discard/Cancel box,
// Cancel for the input box, the file dialogs and the print dialog. Printing
// into a queued PDF file goes through the real printer code.
#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace kurvelon {

class ScriptedServices : public Services {
public:
    enum class Kind { MessageBox, InputBox, FileOpen, FileSave, Print, HelpShow, HelpQuit, Progress };

    struct Call {
        Kind kind;
        QWidget* window = nullptr;  // the owner
        std::string text;           // message text, input prompt, help url, document name
        std::string caption;        // message box or input box caption
        MsgButtons buttons = MsgButtons::OK;
        MsgIcon icon = MsgIcon::None;
        std::string pattern;      // file dialogs
        std::string filterName;   // file dialogs
        std::string input;        // input box: the text it started from
        int maxChars = 0;         // input box
        bool fixedPitch = false;  // message box
        std::string checkLabel;   // message box with a check box
        bool checked = false;     // its state as the box opened
    };
    // Answers of message boxes with a check box: the state the user leaves.
    void QueueCheckAnswer(bool checked) { checkAnswers_.push_back(checked); }

    // Answers, used in order.
    void QueueMessageAnswer(MsgAnswer answer) { messageAnswers_.push_back(answer); }
    void QueueInput(bool ok, const std::string& text) { inputs_.push_back({ok, text}); }
    void QueueFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }
    // The next progress monitor reports a cancel at its n-th Update (the
    // others run to the end). Each monitor counts its updates in `updates`.
    void QueueCancelAfter(int updates) { cancels_.push_back(updates); }
    int progressUpdates = 0;  // Update calls of all monitors so far
    // The next print dialog prints into this PDF file (nullopt: cancelled).
    void QueuePrint(std::optional<std::string> pdfPath) { prints_.push_back(std::move(pdfPath)); }
    // Each picture printed: the size it was laid out at and where it went
    // on the page (device pixels).
    struct PrintedPicture {
        int width = 0, height = 0;
        Rect page, placed;
    };
    std::vector<PrintedPicture> printed;

    std::vector<Call> calls;
    std::vector<Call> CallsOf(Kind kind) const;
    const Call* LastCall() const { return calls.empty() ? nullptr : &calls.back(); }

    MsgAnswer MessageBox(QWidget* owner, const std::string& text, const std::string& caption, MsgButtons buttons,
                         MsgIcon icon, bool fixedPitch) override;
    void MessageBoxWithCheck(QWidget* owner, const std::string& text, const std::string& caption,
                             const std::string& checkLabel, bool& checked) override;
    bool InputBox(QWidget* owner, const std::string& caption, const std::string& prompt, std::string& text,
                  int maxChars) override;
    std::optional<std::string> FileOpen(QWidget* owner, const FileFilter& filter) override;
    std::optional<std::string> FileSave(QWidget* owner, const FileFilter& filter) override;
    std::unique_ptr<PrintJob> BeginPrint(QWidget* owner, const std::string& docName) override;
    std::unique_ptr<ProgressMonitor> BeginProgress(QWidget* owner, const std::string& caption,
                                                   const std::string& label) override;
    void HelpShow(QWidget* owner, const std::string& url) override;
    void HelpQuit() override;
    bool HelpIsOpen() const override { return helpOpen_; }

private:
    std::optional<std::string> FileDialog(Kind kind, QWidget* owner, const FileFilter& filter);

    std::deque<MsgAnswer> messageAnswers_;
    std::deque<bool> checkAnswers_;
    std::deque<std::pair<bool, std::string>> inputs_;
    std::deque<std::optional<std::string>> files_;
    std::deque<std::optional<std::string>> prints_;
    std::deque<int> cancels_;
    bool helpOpen_ = false;
};

}  // namespace kurvelon
