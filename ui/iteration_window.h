// The iterates of the last zero search as a window of their own (the right
// click in the zero-finding mode): a table of k, t_k, f(t_k), the step, the
// step ratio and the order, every iterate, the settled order and its rate
// under it, and a second tab plotting log10|step| against k. The rows and
// texts come ready from the application (MakeIterationTable); the window
// only shows them. Ctrl+C and Copy put the selected rows (all when none is
// selected) on the clipboard as tab-separated text under a heading line.
// It goes when closed.
#pragma once
#include <QDialog>
#include <string>

#include "app/convergencereport.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace kurvelon {

class StepPlot;

class IterationWindow : public QDialog {
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 440;

    explicit IterationWindow(QWidget* parent);
    void SetTable(IterationTable table);
    const IterationTable& Table() const { return table_; }
    // What Copy puts on the clipboard.
    std::string CopyText() const;
    void Copy();

    QTableWidget* Cells() const { return cells_; }
    QTabWidget* Tabs() const { return tabs_; }
    QLabel* Settled() const { return settled_; }
    QPushButton* CopyButton() const { return copy_; }
    QWidget* StepTab() const;

private:
    IterationTable table_;
    QTabWidget* tabs_ = nullptr;
    QTableWidget* cells_ = nullptr;
    StepPlot* steps_ = nullptr;
    QLabel* settled_ = nullptr;
    QPushButton* copy_ = nullptr;
};

}  // namespace kurvelon
