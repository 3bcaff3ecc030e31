/*
 * Shows the iterates of a zero search as a read-only table and as a step plot on a second tab,
 * with a line of text about the settled order below. SetTable is the one way in: it stores the
 * data, refills the cells and redraws the plot, which reads the stored table directly. The Copy
 * button, the window's shortcut and the table's own key handling all end in Copy(), so they put
 * the same text on the clipboard.
 */
#include "ui/iteration_window.h"

#include <QAction>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

#include "app/stepplot.h"
#include "platform/widgets.h"

namespace kurvelon {

namespace {

QString ToQ(const std::string& s) { return QString::fromStdString(s); }

// Ctrl+C in the table copies rows, not the one cell Qt's view would.
class IterateCells : public QTableWidget {
public:
    IterateCells(IterationWindow& window, QWidget* parent) : QTableWidget(parent), window_(window) {}

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->matches(QKeySequence::Copy)) {
            e->accept();
            window_.Copy();
            return;
        }
        QTableWidget::keyPressEvent(e);
    }

private:
    IterationWindow& window_;
};

}  // namespace

// Holds a reference to the window's table, not a copy, so a new table appears with the next redraw
// and needs no handing over.
class StepPlot : public PlotWidget {
public:
    explicit StepPlot(const IterationTable& table, QWidget* parent) : PlotWidget(parent), table_(table) {}

protected:
    void Draw(DC& dc, const Rect& area) override { DrawStepPlot(table_.convergence, dc, area); }

private:
    const IterationTable& table_;
};

IterationWindow::IterationWindow(QWidget* parent) : QDialog(parent, Qt::Window) {
    // Closing deletes the window, so it must be created with new, and pointers to it go stale once
    // it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(Tr(kIterationTableTitle)));
    setFont(ControlFont());
    auto* layout = new QVBoxLayout(this);

    tabs_ = new QTabWidget(this);
    cells_ = new IterateCells(*this, tabs_);
    cells_->setColumnCount(static_cast<int>(kIterationColumns));
    QStringList headings;
    for (const std::string& h : kIterationHeadings) headings << ToQ(h);
    cells_->setHorizontalHeaderLabels(headings);
    cells_->verticalHeader()->setVisible(false);
    cells_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole rows are selected because CopyText works by row; extended selection lets Ctrl and
    // Shift pick several.
    cells_->setSelectionBehavior(QAbstractItemView::SelectRows);
    cells_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Tab leaves the table for the next control; the arrows move in it.
    cells_->setTabKeyNavigation(false);
    cells_->setAccessibleName(QString::fromUtf8(Tr("Iterates of the zero search")));
    cells_->setFont(FieldFont());
    tabs_->addTab(cells_, QString::fromUtf8(Tr("&Table")));

    steps_ = new StepPlot(table_, tabs_);
    steps_->setFocusPolicy(Qt::StrongFocus);
    steps_->setAccessibleName(QString::fromUtf8(Tr(kStepPlotTitle)));
    tabs_->addTab(steps_, QString::fromUtf8(Tr("&Steps")));
    layout->addWidget(tabs_, 1);

    settled_ = new QLabel(this);
    settled_->setTextFormat(Qt::PlainText);
    settled_->setWordWrap(true);
    settled_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Must follow setTextInteractionFlags, which sets the label's focus policy itself when text is
    // selectable by keyboard. In the other order Tab would no longer reach the label.
    settled_->setFocusPolicy(Qt::TabFocus);
    settled_->setAccessibleName(QString::fromUtf8(Tr("Settled order")));
    layout->addWidget(settled_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    copy_ = buttons->addButton(QString::fromUtf8(Tr("&Copy")), QDialogButtonBox::ActionRole);
    copy_->setAccessibleName(QString::fromUtf8(Tr("Copy the table")));
    // Push buttons in a dialog are auto-default, so without this Enter could press Copy.
    copy_->setAutoDefault(false);
    connect(copy_, &QPushButton::clicked, this, [this] { Copy(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Ctrl+C anywhere in the window, the plot's tab too.
    auto* copy = new QAction(this);
    copy->setShortcut(QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, [this] { Copy(); });
    addAction(copy);

    resize(kWidth, kHeight);
}

QWidget* IterationWindow::StepTab() const { return steps_; }

// Takes the table by value and moves it into the member that the plot refers to. Each row must
// hold kIterationColumns texts, since that many are read from it.
void IterationWindow::SetTable(IterationTable table) {
    table_ = std::move(table);
    // Removes the old items but keeps the column headings; setItem below hands each new item to
    // the table, which then owns it.
    cells_->clearContents();
    cells_->setRowCount(static_cast<int>(table_.rows.size()));
    for (std::size_t r = 0; r < table_.rows.size(); ++r)
        for (std::size_t c = 0; c < kIterationColumns; ++c) {
            auto* item = new QTableWidgetItem(ToQ(table_.rows[r][c]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cells_->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    // Comes after the cells are filled, because the widths are measured from their contents.
    cells_->resizeColumnsToContents();
    settled_->setText(ToQ(table_.settled));
    // Gives a screen reader the plot's result in words.
    steps_->setAccessibleDescription(ToQ(table_.settled));
    steps_->Redraw();
}

std::string IterationWindow::CopyText() const {
    // The selection lists one index per cell, so a row turns up once for each column. The set
    // drops the repeats and sorts: picking row 5 and then row 2 gives 2, 5, the order of the
    // table. With nothing selected, IterationTableText gets an empty list.
    std::set<std::size_t> chosen;
    for (const QModelIndex& i : cells_->selectionModel()->selectedIndexes())
        chosen.insert(static_cast<std::size_t>(i.row()));
    return IterationTableText(table_, std::vector<std::size_t>(chosen.begin(), chosen.end()));
}

void IterationWindow::Copy() { QGuiApplication::clipboard()->setText(ToQ(CopyText())); }

}  // namespace kurvelon
