// The program in German: run with LANGUAGE=de and no other locale variable,
// as a user asks for German the gettext way. Menus, dialogs, messages, help,
// exercises, Qt's own buttons and the batch tool then speak German, and the
// numbers keep their C formats.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QPushButton>
#include <string>

#include "../cli/cli_runner.h"
#include "../ui/main_window_fixture.h"
#include "app/exercises.h"
#include "expr/tr.h"
#include "platform/application.h"
#include "ui/display_dialog.h"

namespace kurvelon {
namespace {

using GermanMainWindow = main_window_test::ShownMainWindow;

TEST(German, TheCatalogueInUseIsTheGermanOne) {
    ASSERT_EQ(MessageLanguage(), "de") << "run with LANGUAGE=de: the build tree's locale/de catalogue was not found";
}

TEST_F(GermanMainWindow, MenusDialogsAndMessagesAreGerman) {
    const auto menu = uitest::MenuOf(*window);
    ASSERT_GE(menu.size(), 2u);
    EXPECT_EQ(menu[0].label, "&Datei");
    EXPECT_EQ(menu[1].label, "&Hilfe");
    EXPECT_EQ(menu[1].children.at(0).label, "&Inhalt");
    // A refusal through the rules layer, with its caption.
    window->Run(Command::Display);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Keine Funktion festgelegt");
    EXPECT_EQ(Boxes()[0].text,
              "Geben Sie unter Einstellungen->Funktion eine Funktion ein, bevor Sie die Anzeige einstellen");
    // A described dialog: its caption and its rows.
    Define("sin(t)");
    window->Run(Command::Display);
    auto* display = uitest::FindOpen<DisplayDialog>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(uitest::TitleOf(*display), "Anzeige");
    const auto pen_label = uitest::FindLabel(*display, DisplayField::PenSize);
    ASSERT_TRUE(pen_label.has_value());
    EXPECT_EQ(pen_label->text, "Stiftbreite:");
    // The status bar: German words, C numbers.
    EXPECT_EQ(window->StatusText(StatusField::Methods), "Ableitung: exakt   Integral: Trapezregel");
}

// What a screen reader hears: the plot's name and description as whole
// German sentences (a list joined with "und"), the fields' descriptions.
TEST_F(GermanMainWindow, ThePlotAndTheFieldsSpeakGermanToAScreenReader) {
    const auto text = [](QObject* o, QAccessible::Text t) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
        return i ? i->text(t).toStdString() : std::string("<no interface>");
    };
    QWidget* plot = window->Plot();
    EXPECT_EQ(text(plot, QAccessible::Name), "Zeichnung, keine Funktion festgelegt");
    Define("t^2-2");
    window->SetNewRange(-2, 23, AXIS_Y);
    EXPECT_EQ(text(plot, QAccessible::Name), "Zeichnung von f(t) = t^2-2");
    EXPECT_EQ(text(plot, QAccessible::Description),
              "t von -5 bis 5, y von -2 bis 23. Gezeigte Kurven: f(t) und f'(t).");
    EXPECT_EQ(text(window->FormulaField(), QAccessible::Name), "f(t)");
    EXPECT_EQ(text(window->FormulaField(), QAccessible::Description),
              "Geben Sie eine Formel in t ein und drücken Sie die Eingabetaste, um sie zu zeichnen; Escape "
              "wechselt zur Zeichnung.");
    const QList<QLabel*> fields = window->statusBar()->findChildren<QLabel*>();
    ASSERT_EQ(fields.size(), 4);
    EXPECT_EQ(text(fields[0], QAccessible::Description), "Position unter dem Mauszeiger oder dem Tastaturcursor");
}

TEST_F(GermanMainWindow, HelpAndExercisesAreGerman) {
    ASSERT_TRUE(Trigger(Command::HelpContents));
    const auto shows = services.CallsOf(ScriptedServices::Kind::HelpShow);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].text, "qrc:/help/de/index.html");
    QFile page(QStringLiteral(":/help/de/index.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("<title>Kurvelon-Hilfe</title>"));
    EXPECT_STREQ(Tr(Exercises()[0].title), "Nichts geht über eine Nullstelle?");
    for (int i = 0; i < kProblemCount; ++i) EXPECT_STRNE(Tr(Exercises()[i].text), Exercises()[i].text) << i;
}

// Every help page is there in German, and every link of a German page leads
// to a page or an anchor that exists.
TEST(German, EveryHelpPageHasItsGermanPageAndItsLinksLead) {
    const QDir english(QStringLiteral(":/help"));
    const QStringList pages = english.entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_GE(pages.size(), 10);
    const QRegularExpression link(QStringLiteral("href=\"([^\"#]*)(#[^\"]*)?\""));
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        QFile german(QStringLiteral(":/help/de/") + page);
        ASSERT_TRUE(german.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(german.readAll());
        EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"de\">")));
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            const QString target = m.captured(1).isEmpty() ? page : m.captured(1);
            if (target.startsWith(QStringLiteral("http"))) continue;
            QFile linked(QStringLiteral(":/help/de/") + target);
            ASSERT_TRUE(linked.open(QIODevice::ReadOnly)) << target.toStdString();
            const QString anchor = m.captured(2).mid(1);
            if (!anchor.isEmpty()) {
                EXPECT_TRUE(QString::fromUtf8(linked.readAll()).contains(QStringLiteral("name=\"") + anchor + "\""))
                    << target.toStdString() << "#" << anchor.toStdString();
            }
        }
    }
}

TEST(German, QtsOwnButtonsTakeQtsGermanCatalogue) {
    InstallQtTranslations(MessageLanguage());
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().toStdString(), "Abbrechen");
}

// The batch tool: German refusals, C numbers, also under the whole German
// locale (LC_NUMERIC with a decimal comma).
TEST(German, TheBatchToolRefusesInGermanAndKeepsItsNumbers) {
    using clitest::Cli;
    const std::vector<std::string> only_language = {"LANGUAGE=de", "LANG=", "LC_ALL=", "LC_MESSAGES="};
    const auto refused =
        Cli({"--formula", "t^2-2", "zero", "--start", "1", "--niter", "1"}, nullptr, nullptr, only_language);
    EXPECT_EQ(refused.rc, 1);
    EXPECT_EQ(refused.err,
              "Ungültige Anzahl von Iterationen: Es müssen mindestens 2 Iterationen sein. Bitte neu eingeben.\n");
    const auto usage = Cli({"--formula", "t", "sample", "--bogus"}, nullptr, nullptr, only_language);
    EXPECT_EQ(usage.rc, 2);
    EXPECT_EQ(usage.err.rfind("kurvelon-cli: unbekannte Option --bogus\nAufruf: kurvelon-cli ", 0), 0u) << usage.err;
    const auto found = Cli({"--formula", "t^2-2", "zero", "--start", "1"}, "de_DE.UTF-8", nullptr, {"LC_MESSAGES="});
    EXPECT_EQ(found.rc, 0);
    EXPECT_EQ(found.out.rfind("Das Newton-Raphson-Verfahren ist gegen den Wert (1.41421,", 0), 0u) << found.out;
    // LC_MESSAGES=C beats LANGUAGE: the English texts, byte for byte.
    const auto english = Cli({"--formula", "t^2-2", "zero", "--start", "1", "--niter", "1"}, nullptr, nullptr,
                             {"LANGUAGE=de", "LC_ALL=", "LANG=de_DE.UTF-8", "LC_MESSAGES=C"});
    EXPECT_EQ(english.err, "Invalid number of iterations: There must be at least 2 iterations. Please reenter.\n");
}

}  // namespace
}  // namespace kurvelon
