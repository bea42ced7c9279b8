// The recording screen inside the main window, after a message on a display
// where nothing makes the main window active again (no window manager):
// what is typed into a box then is asked about before the next step, and
// nothing shown but not stored reaches the next shot.
#include "bare_x.h"
#include "modal_messages.h"
#include "sample_window.h"
#include "screen_text.h"
#include "window_input.h"

#include <QPushButton>
#include <functional>

using namespace Ostrel;
using namespace WindowInput;

namespace {

class ScreenAfterAMessageOnBareX : public SampleWindow {};

TEST_F(ScreenAfterAMessageOnBareX, ATypedValueIsAskedAboutBeforeTheNextStep)
{
    OSTREL_ONLY_ON_BARE_X();
    // Each step on the project the step before left, with a name of its own.
    const struct {
        const char* next;
        const char* name;
        std::function<void()> act;
    } nextSteps[] = {
        {"Tab", "PETER", [this] { Key(&frm(), Qt::Key_Tab); }},
        {"a click on +-Shot", "PAUL", [this] { Click(frm().cmdPlusShot); }},
    };
    for (const auto& n : nextSteps) {
        SCOPED_TRACE(n.next);
        SetUp();
        ModalMessages modal(prompter);
        main->activateWindow();
        ASSERT_TRUE(Until([this] { return main->isActiveWindow(); }));
        // B2-2's excavator typed anew and stored with Enter: the change
        // message leaves no window active, the focus in the excavator box.
        PointsRS->seek({7});
        frm().ShowValues();
        QWidget* excavator = frm().FieldBox(FieldIndexOf(QStringLiteral("EXCAVATOR")));
        excavator->setFocus(Qt::TabFocusReason);
        const QString name = QLatin1String(n.name);
        Type(&frm(), name);
        Key(&frm(), Qt::Key_Return);
        ASSERT_EQ(prompter.messages, QStringList{"1 shot(s) on B2-2 changed"});
        ASSERT_FALSE(main->isActiveWindow());
        prompter.messages.clear();

        Type(&frm(), QStringLiteral("2"));
        prompter.answers = {Answer::No};
        n.act();
        EXPECT_EQ(prompter.messages.value(0), "Update value of excavator to '" + name + "2'")
            << prompter.messages.join('|').toStdString();
        EXPECT_EQ(frmMain::BoxText(excavator), name);
        EXPECT_EQ(ValueText(record(7)["EXCAVATOR"]), name);
        for (const char* table : {"points", "Ostrel_Units"})
            EXPECT_EQ(SiteDB
                          ->scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE EXCAVATOR LIKE '%2%'")
                                       .arg(QLatin1String(table)))
                          .toInt(),
                      0)
                << table;
    }
}

} // namespace
