// Spoken announcements. Texts are handed to the voice without waiting and are
// heard one after the other, in order. Without a voice nothing is spoken.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTextToSpeech;

namespace Ostrel {

// The program's voice: speaks each text after those handed to it before.
class Voice {
public:
    virtual ~Voice() = default;
    virtual void speak(const QString& text) = 0;
};

// Texts waiting for the engine: one is spoken at a time, the next when the
// engine reports the previous one done.
class SpeechQueue {
public:
    explicit SpeechQueue(std::function<void(const QString&)> say) : say(std::move(say)) {}
    void add(const QString& text);
    void spoken();            // the engine finished the text it was given
    bool idle() const { return !speaking; }

private:
    std::function<void(const QString&)> say;
    QStringList waiting;
    bool speaking = false;
};

// The voice of Qt TextToSpeech.
class TextToSpeechVoice : public QObject, public Voice {
public:
    // No value when no engine can speak.
    static std::unique_ptr<TextToSpeechVoice> create();
    ~TextToSpeechVoice() override;
    void speak(const QString& text) override;

private:
    explicit TextToSpeechVoice(QTextToSpeech* engine);
    QTextToSpeech* engine;
    SpeechQueue queue;
    bool wasSpeaking = false;
};

// Creates the program's voice with the first engine that works; false (and
// no voice) when there is none.
bool CreateVoice();
// Replaces the program's voice (nullptr: none).
void SetVoice(std::unique_ptr<Voice> voice);
bool HasVoice();

// Hands the text to the voice; nothing without one.
void Speak(const QString& text);

// The announcement of a new object's unit and ID.
QString AnnouncementText(const QString& unit, const QString& id);
void AnnounceUnitID(const QString& unit, const QString& id);

} // namespace Ostrel
