// A total station played on the master side of a pseudo-terminal pair: the
// program's real port code opens the slave side (device()).
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <deque>

class QSocketNotifier;

class FakeInstrument : public QObject {
public:
    struct Chunk {
        int delayMs;        // after the previous chunk (or the command)
        QByteArray bytes;
    };

    FakeInstrument();
    ~FakeInstrument() override;

    QString device() const { return slavePath; }

    // When what the program sent since the last answer ends with the command,
    // the instrument sends the chunks. Rules are taken in order; an empty
    // answer is a silent instrument.
    void on(const QByteArray& command, const QList<Chunk>& answer = {});
    void on(const QByteArray& command, const QByteArray& answer) { on(command, {{0, answer}}); }
    // Sends bytes now, unasked; or chunks one after the other.
    void send(const QByteArray& bytes);
    void play(const QList<Chunk>& chunks);

    // Every byte the program sent (what is still on the line included).
    QByteArray received()
    {
        readMaster();
        return all;
    }
    bool scriptDone() const { return script.empty(); }

private:
    void readMaster();

    int master = -1, slave = -1;
    QString slavePath;
    QSocketNotifier* notifier = nullptr;
    QByteArray all, pending;
    struct Rule {
        QByteArray command;
        QList<Chunk> answer;
    };
    std::deque<Rule> script;
};
