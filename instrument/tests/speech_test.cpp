/*
 * Tests the speech helpers. AnnouncementText builds the unit and ID phrase, AnnounceUnitID speaks
 * only with SpeakUnitID on, and nothing fails without a voice. SpeechQueue hands texts one at a
 * time, each after the previous one is reported spoken.
 */
#include "speech.h"

#include "state.h"
#include "test_voice.h"

#include <gtest/gtest.h>

using namespace Ostrel;

namespace {

struct AnnouncementCase {
    QString unit, id, text;
};
void PrintTo(const AnnouncementCase& c, std::ostream* os) { *os << c.id.toStdString(); }

class AnnouncementTest : public testing::TestWithParam<AnnouncementCase> {};

TEST_P(AnnouncementTest, ReadsNumbersInGroupsAndSpellsTheRest)
{
    // Each case gives the exact expected text, spacing included: unit, " dash ", then the ID with
    // leading spaces dropped and digits read in groups.
    EXPECT_EQ(AnnouncementText(GetParam().unit, GetParam().id), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, AnnouncementTest,
    testing::Values(AnnouncementCase{"N12", "7", "N12 dash  7"}, AnnouncementCase{"N12", "42", "N12 dash  42"},
                    AnnouncementCase{"N12", "123", "N12 dash  1 23"},
                    AnnouncementCase{"N12", "   1234", "N12 dash  12 34"},
                    AnnouncementCase{"N12", "12345", "N12 dash  12 3 45"},
                    AnnouncementCase{"N12", "123456", "N12 dash "},
                    AnnouncementCase{"N12", "12AB", "N12 dash  12 AB"},
                    AnnouncementCase{"N12", "ABCDEFG", "N12 dash  A B C D G"},
                    AnnouncementCase{"N12", "AB", "N12 dash  A B   B"},
                    AnnouncementCase{"N12", "0", "N12 dash  0    0"}));

TEST(Speech, AnnouncementOnlyWithTheOptionOn)
{
    TestVoice voice;
    AnnounceUnitID("N12", "7");
    EXPECT_TRUE(voice.texts().isEmpty());
    SpeakUnitID = true;
    AnnounceUnitID("N12", "7");
    EXPECT_EQ(voice.texts(), QStringList{"N12 dash  7"});
}

TEST(Speech, WithoutVoiceNothingIsSpokenAndNothingFails)
{
    // With the voice set to null, HasVoice is false, and Speak and AnnounceUnitID must return
    // without speaking or crashing.
    SetVoice(nullptr);
    SpeakUnitID = true;
    EXPECT_FALSE(HasVoice());
    Speak("Got it");
    AnnounceUnitID("N12", "7");
}

TEST(Speech, QueueSpeaksOneTextAtATimeInOrder)
{
    QStringList said;
    // The callback runs for the first text at once; later texts wait for spoken().
    SpeechQueue queue([&](const QString& text) { said << text; });
    queue.add("Got it");
    queue.add("N12 dash  7");
    queue.add("third");
    EXPECT_EQ(said, QStringList{"Got it"});
    queue.spoken();
    EXPECT_EQ(said, (QStringList{"Got it", "N12 dash  7"}));
    queue.spoken();
    // A spoken() with nothing waiting leaves the queue idle, and the next add speaks at once.
    queue.spoken();
    EXPECT_EQ(said, (QStringList{"Got it", "N12 dash  7", "third"}));
    EXPECT_TRUE(queue.idle());
    queue.add("again");
    EXPECT_EQ(said.last(), "again");
}

} // namespace
