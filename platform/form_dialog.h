// FormDialog: a QDialog laid out by Qt from its description
// (app/dialog_description.h). Groups become frames side by side or stacked,
// rows become form rows with the label as the buddy of its first field, OK,
// the description's actions and Cancel go into a button box. The tab order
// is the description's; Enter presses the default button; Escape and the
// close box cancel. A modal description makes an application-modal dialog.
//
// OK (and accept()) asks CanClose() and closes only when that agrees; Cancel
// (reject()) closes without asking. A dialog that closes takes the dialogs
// it opened with it, and deletes itself once control is back in the event
// loop (after exec() has returned, for a dialog run with exec()); its parent
// deletes it, as Qt's children, if that comes first.
//
// Fields are addressed by the keys of the description; the dialogs use them
// through Form<Key> (ui/form.h), with their own key type.
#pragma once
#include <QDialog>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "toolkit/form.h"

class QLabel;
class QPushButton;

namespace kurvelon {

class FormDialog : public QDialog {
    // Its own meta-object, so that findChildren<FormDialog*> finds the
    // described dialogs only, not every QDialog child (the iteration table).
    Q_OBJECT

public:
    FormDialog(QWidget* parent, const FormSpec& description);

    // The widget that shows a field (a Choice: option `option`'s radio
    // button) and the label of its row; null when there is none.
    QWidget* FieldWidget(int key, int option = 0) const;
    QLabel* RowLabel(int key) const;
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    // Until it has been left (OK accepted, Cancel, Escape, the close box, or
    // the dialog that opened it closing), whether shown yet or not.
    bool IsOpen() const { return open_; }
    // Dialogs are numbered in the order they are made.
    unsigned long long Serial() const { return serial_; }

    void accept() override;
    void done(int result) override;

protected:
    // Asked by OK; true lets the dialog close.
    virtual bool CanClose() { return true; }

    void SetFieldText(int key, const std::string& text);
    // At most maxChars - 1 characters, like a C buffer of maxChars.
    std::string FieldText(int key, int maxChars) const;
    void SetFieldChecked(int key, bool checked);
    bool FieldChecked(int key) const;
    // A Choice: the option that is selected (-1 for none), and selecting one.
    void SetFieldChoice(int key, int option);
    int FieldChoice(int key) const;
    void EnableField(int key, bool enabled);
    void SetRowLabel(int key, const std::string& text);
    void FocusField(int key);
    // Runs `fn(option)` when the user clicks the field (a button, check box
    // or one of a choice's options; option is 0 but for a choice).
    void OnFieldClick(int key, std::function<void(int option)> fn);
    // Runs `fn` when Return is pressed in the field (an edit); the key then
    // no longer presses the default button.
    void OnFieldReturn(int key, std::function<void()> fn);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Field {
        std::vector<QWidget*> widgets;  // one, or one per option of a choice
        QLabel* label = nullptr;
    };
    const Field* Find(int key) const;
    void Place(QWidget* parent);

    std::map<int, Field> fields_;
    std::map<int, std::function<void(int)>> clicks_;
    std::map<QObject*, std::function<void()>> returns_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    unsigned long long serial_ = 0;
    bool open_ = true;
};

}  // namespace kurvelon
