// A total station played on the master side of a pseudo-terminal pair: the
// program's real port code opens the slave side (device()).
//
// Given a make, it behaves like that instrument, driven by what it receives:
// it answers every command it gets, a few milliseconds later and at the line
// speed, and takes a while to measure.
// - Topcon: ST0, Z34, Z10, J+...d and C are acknowledged with ACK 006 ETX
//   CR LF; after C the measurement follows once measured. Z10 also stops a
//   running measurement. The program's acknowledgement of a measurement is
//   not answered.
// - Wild: SET/... and PUT/... are answered "?"; GET/M/... with a GSI line
//   once measured.
// - Sokkia: DC1 is answered with a measurement once measured; DC2 stops a
//   running measurement.
// It does one thing at a time: a command that comes while it measures
// waits until the measurement's reply has gone out (only the stop, Z10 or
// DC2, ends the measurement at once, unless it ignores stops). One that
// answersAtOnce answers every command as it comes, measuring or not, and
// takes a measure command that comes while it measures once the running
// measurement is done. A stop that ends a running measurement is told with
// the cancel answer "CANCEL" in place of its reply. Measurement n (from 0,
// counted as they start) has the slope distance SlopeOf(n), so a test can
// tell whose numbers a shot took. Faults: silent, late (measureMs), a reply
// split by the line speed or held back in part until all else on the line
// has been said (whenIdle), Topcon's acknowledgement and measurement joined
// in one write, a measurement sent twice (nextMeasurement), stops ignored,
// noise (send), a hang-up, another line speed than the program's (baud).
//
// Without a make it only plays what a test scripts (on, play, send). Scripted
// rules also take precedence over a make's own answers.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <termios.h>

class QSocketNotifier;

class FakeInstrument : public QObject {
public:
    enum class Make { Scripted, Topcon, Wild, Sokkia };
    struct Chunk {
        int delayMs;        // after the previous chunk (or the command)
        QByteArray bytes;
        // Held back until the line is idle: the program has read all that
        // the instrument sent before, the instrument all that the program
        // sent, and no other answer or chunk is due (a measurement under
        // way does not count). An instrument that answers a command at
        // once, ahead of the rest of a line it has begun.
        bool whenIdle = false;
    };

    explicit FakeInstrument(Make make = Make::Scripted);
    ~FakeInstrument() override;

    QString device() const { return slavePath; }

    // Timings, in nominal milliseconds multiplied by timeScale.
    double timeScale = 1;
    int answerMs = 5;         // from a command to its answer
    int measureMs = 1000;     // from a measure command to the measurement
    // The line speed: 7E1 takes ten bits a character (1200 baud: 120 a
    // second). 0 sends each reply in one write. When the program has set its
    // end of the line to another speed, what the instrument sends reaches
    // the program as a port at that speed receives it: other characters, and
    // characters received with errors (as the port marks them, DamagedChar).
    // The commands reach the instrument as they were sent, so it answers
    // them, as an instrument that answers whatever reaches it; one that
    // makes nothing of them is silent.
    int baud = 1200;

    bool silent = false;              // answers nothing
    bool ackWithMeasurement = false;  // Topcon: the answer to C comes with the measurement, in one write
    bool ignoresStop = false;         // Z10 and DC2 end no measurement
    bool answersAtOnce = false;       // no command waits for a running measurement
    bool scriptAtLineSpeed = false;   // scripted answers go out at the line speed, not in one write
    // Sent in place of the next measurement when not empty.
    QByteArray nextMeasurement;
    // Wild: the unit of the distance word ('0' metres to the millimetre, '6'
    // and '8' to the tenth and the hundredth of a millimetre, '1' and '7' feet
    // to the thousandth and the ten-thousandth), a blank before it ("31...0"
    // for "31..00"), and the 16-digit form of the words.
    char wildDistanceUnit = '0';
    bool wildBlankBeforeUnit = false;
    bool wildLongWords = false;

    static double SlopeOf(int n) { return 10 + n; }
    // The reply that carries measurement n.
    QByteArray measurementReply(int n) const;
    int measurementsStarted() const { return started; }
    int measurementsSent() const { return sent; }
    bool measuring() const { return measureTimer.isActive(); }
    // Ends the running measurement now: its reply goes out.
    void finishMeasuring();

    // Closes the instrument's end of the line.
    void hangUp();
    // The line's settings as the program's end has set them, and changed
    // behind its back.
    termios lineSettings() const;
    void setLineSettings(const termios& line);

    // Scripted: when what the program sent since the last answer ends with
    // the command, the instrument sends the chunks. Rules are taken in order;
    // an empty answer is a silent instrument.
    void on(const QByteArray& command, const QList<Chunk>& answer = {});
    void on(const QByteArray& command, const QByteArray& answer) { on(command, {{0, answer}}); }
    // Sends bytes now, unasked; or chunks one after the other.
    void send(const QByteArray& bytes);
    // Sends bytes once the line is idle (see Chunk).
    void sendWhenIdle(const QByteArray& bytes);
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
    // Onto the line: the bytes are in the program's input queue when it
    // returns.
    void write(const QByteArray& bytes);
    void releaseWhenIdle();
    bool scripted(const QByteArray& command);
    // A command of the make: handled now, or once the measurement is done.
    void command(const QByteArray& command);
    void handle(const QByteArray& command);
    bool stops(const QByteArray& command) const;
    void topcon(const QByteArray& frame);
    void wild(const QByteArray& line);
    void sokkia(char byte);
    void answer(const QByteArray& reply);
    void startMeasuring();
    void stopMeasuring();
    void measured();
    void transmit(const QByteArray& bytes);
    // The speed the program set on its end of the line (0 when unknown).
    int programBaud() const;
    void pace();
    int scaled(int ms) const;

    Make make;
    int master = -1, slave = -1;
    QString slavePath;
    QSocketNotifier* notifier = nullptr;
    QByteArray all, pending;
    struct Rule {
        QByteArray command;
        QList<Chunk> answer;
    };
    std::deque<Rule> script;
    std::deque<QByteArray> waiting;   // commands that came while measuring
    int started = 0, sent = 0, current = 0;
    int measurementsDue = 0;          // measure commands taken while measuring
    QTimer measureTimer, pacer, idleWatch;
    std::deque<QByteArray> heldBack;   // each part sent when the line is idle
    int answersDue = 0;                // chunks and answers on their timers
    bool idleSeen = false;             // at the last look as well
    QByteArray outgoing;
    QElapsedTimer lineClock;
    qint64 pacedSoFar = 0;
};
