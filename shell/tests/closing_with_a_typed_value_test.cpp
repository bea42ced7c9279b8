// The program closed while a value typed into a box of the shown record
// waits for Tab or Enter: by the window's close (its frame, the window
// manager), Alt+F4 (which the window manager turns into that close; on a
// display without one the program takes the key itself), or File > Exit with
// the mouse or the keys. Each asks "Update value of ..." as every other
// command does; Yes stores the value, No drops it, and the program ends as
// it does otherwise, its settings written. What is stored is read from the
// file through a connection of its own.
#include "bare_x.h"
#include "earlier_edition.h"
#include "sample_window.h"
#include "qt_print.h"
#include "second_connection.h"
#include "window_input.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <functional>

using namespace Ostrel;
using namespace WindowInput;

namespace {

class ClosingWithATypedValue : public SampleWindow {
protected:
    struct Way {
        const char* name;
        std::function<void(mdiMain&)> close;
    };
    static std::vector<Way> ways()
    {
        return {
            {"the window's close", [](mdiMain& m) { m.close(); }},
            {"Alt+F4", [](mdiMain& m) { Key(&m, Qt::Key_F4, Qt::AltModifier); }},
            {"File > Exit with the mouse", [](mdiMain& m) { m.mnuExit->trigger(); }},
            {"File > Exit with the keys",
             [](mdiMain& m) {
                 Key(&m, Qt::Key_F, Qt::AltModifier);
                 ASSERT_TRUE(Until([] { return QApplication::activePopupWidget(); }));
                 Key(QApplication::activePopupWidget(), Qt::Key_X);
             }},
        };
    }

    // For each way and each answer: the program started afresh on the
    // project as the case before left it, the last record shown, a name
    // typed into its excavator box, and the program closed.
    void everyWayAsks()
    {
        const SecondConnection file(dir.filePath(Edition10() ? "sample10.mdb" : "sample.mdb"));
        int n = 0;
        for (const Way& way : ways()) {
            for (const Answer answer : {Answer::Yes, Answer::No}) {
                SCOPED_TRACE(std::string(way.name) + (answer == Answer::Yes ? ", Yes" : ", No"));
                if (n > 0)
                    SetUp();
                const QString name = QStringLiteral("TYPED%1").arg(++n);
                main->activateWindow();
                ASSERT_TRUE(Until([this] { return main->isActiveWindow(); }));
                PointsRS->moveLast();
                frm().ShowValues();
                const int recNo = PointsRS->value(CounterColumn()).toInt();
                const QString before = file.value("points", recNo, "EXCAVATOR").toString();
                const int i = FieldIndexOf(QStringLiteral("EXCAVATOR"));
                QWidget* excavator = frm().FieldBox(i);
                excavator->setFocus(Qt::TabFocusReason);
                Type(&frm(), name);
                ASSERT_EQ(frmMain::BoxText(excavator), name);
                prompter.messages.clear();
                prompter.answers = {answer};
                way.close(*main);
                QApplication::processEvents();
                // Yes is followed by the message that tells the change,
                // unless the project silences it.
                EXPECT_EQ(prompter.messages.value(0),
                          "Update value of " + frm().VarLabel[i]->text() + " to '" + name + "'")
                    << prompter.messages.join('|').toStdString();
                EXPECT_EQ(prompter.messages.size(), answer == Answer::Yes && !NoUpdateAlert ? 2 : 1);
                EXPECT_FALSE(main->isVisible());
                EXPECT_EQ(file.value("points", recNo, "EXCAVATOR").toString(), answer == Answer::Yes ? name : before);
                // The settings were written as at every end of the program.
                EXPECT_TRUE(readFile(SettingsPath()).contains(("CFGFILE=" + cfg + "\r\n").toUtf8()));
            }
        }
    }
};

class EarlierClosingWithATypedValue : private EarlierEdition, public ClosingWithATypedValue {};

class ClosingWithATypedValueOnBareX : public ClosingWithATypedValue {};

class EarlierClosingWithATypedValueOnBareX : private EarlierEdition, public ClosingWithATypedValue {};

// Without a window manager nothing turns Alt+F4 into the window's close: the
// program takes the key itself.

TEST_F(ClosingWithATypedValue, EveryWayOfClosingAsksAboutIt)
{
    everyWayAsks();
}

TEST_F(EarlierClosingWithATypedValue, EveryWayOfClosingAsksAboutIt)
{
    everyWayAsks();
}

TEST_F(ClosingWithATypedValueOnBareX, EveryWayOfClosingAsksAboutIt)
{
    OSTREL_ONLY_ON_BARE_X();
    everyWayAsks();
}

TEST_F(EarlierClosingWithATypedValueOnBareX, EveryWayOfClosingAsksAboutIt)
{
    OSTREL_ONLY_ON_BARE_X();
    everyWayAsks();
}

} // namespace
