/*
 * Under a German default locale, DateText must still give yyyy-MM-dd and TimeText hh:mm:ss.
 */
#include "screen_text.h"

#include <QDate>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Ostrel;

TEST(ScreenText, DatesAndTimesAreStoredInOneFormWhateverTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(DateText(), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(TimeText()).hasMatch()) << TimeText().toStdString();
    // Puts the C locale back, since the default locale outlives this test.
    QLocale::setDefault(QLocale::c());
}
