/*
 * Speaks texts one at a time through a Qt text-to-speech engine. The program holds at most one
 * Voice; Speak hands each text to it. TextToSpeechVoice puts texts in a SpeechQueue, which passes
 * the first to the engine and keeps later ones until the engine's state shows that text finished,
 * when spoken() starts the next. AnnouncementText builds the words for a unit and ID, grouping
 * digits or spelling characters.
 */
#include "speech.h"

#include "helpers.h"
#include "state.h"

#include <QTextToSpeech>

namespace Ostrel {
namespace {

// Owned here; CreateVoice or SetVoice replacing it destroys the previous voice.
std::unique_ptr<Voice> programVoice;

} // namespace

void SpeechQueue::add(const QString& text)
{
    // While a text is being spoken, new ones wait in the order they came.
    if (speaking) {
        waiting << text;
        return;
    }
    speaking = true;
    say(text);
}

void SpeechQueue::spoken()
{
    speaking = false;
    // add sees speaking false, so the next waiting text goes straight to the engine.
    if (!waiting.isEmpty())
        add(waiting.takeFirst());
}

std::unique_ptr<TextToSpeechVoice> TextToSpeechVoice::create()
{
    // The first engine not in the Error state wins; each one that fails is deleted at once.
    for (const QString& name : QTextToSpeech::availableEngines()) {
        auto* engine = new QTextToSpeech(name);
        if (engine->state() != QTextToSpeech::Error)
            return std::unique_ptr<TextToSpeechVoice>(new TextToSpeechVoice(engine));
        delete engine;
    }
    return nullptr;
}

TextToSpeechVoice::TextToSpeechVoice(QTextToSpeech* engine)
    : engine(engine), queue([engine](const QString& text) { engine->say(text); })
{
    // As the voice's child, the engine is destroyed along with the voice.
    engine->setParent(this);
    // The engine reports the end of a text by going back from Speaking to
    // Ready; after an error the queue moves on rather than stall.
    connect(engine, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        if (state == QTextToSpeech::Speaking) {
            wasSpeaking = true;
        } else if (wasSpeaking || state == QTextToSpeech::Error) {
            wasSpeaking = false;
            queue.spoken();
        }
    });
}

TextToSpeechVoice::~TextToSpeechVoice() = default;

void TextToSpeechVoice::speak(const QString& text)
{
    queue.add(text);
}

bool CreateVoice()
{
    programVoice = TextToSpeechVoice::create();
    return programVoice != nullptr;
}

void SetVoice(std::unique_ptr<Voice> voice)
{
    programVoice = std::move(voice);
}

bool HasVoice()
{
    return programVoice != nullptr;
}

void Speak(const QString& text)
{
    if (programVoice)
        programVoice->speak(text);
}

QString AnnouncementText(const QString& unit, const QString& id)
{
    QString text = unit + QStringLiteral(" dash ");
    const QString s = id.trimmed();
    // Numeric IDs are read in groups: "123" gives "1 23", "12345" gives "12 3 45"; one longer than
    // five gives the unit alone.
    if (LeadingNumber(s) != 0) {
        switch (s.size()) {
        case 1:
        case 2: return text + u' ' + s;
        case 3: return text + u' ' + s.left(1) + u' ' + s.right(2);
        case 4: return text + u' ' + s.left(2) + u' ' + s.right(2);
        case 5: return text + u' ' + s.left(2) + u' ' + s.mid(2, 1) + u' ' + s.right(2);
        default: return text;
        }
    }
    // Spelled: the first four characters and the last.
    for (int i = 0; i < 4; ++i)
        text += u' ' + s.mid(i, 1);
    return text + u' ' + s.right(1);
}

void AnnounceUnitID(const QString& unit, const QString& id)
{
    if (SpeakUnitID)
        Speak(AnnouncementText(unit, id));
}

} // namespace Ostrel
