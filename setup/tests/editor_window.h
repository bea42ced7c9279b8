// What the site editors' tests share: an editor opened over the recording
// screen with its closings counted, and the captions of its set options.
#pragma once

#include <QDialog>
#include <QRadioButton>
#include <QStringList>
#include <memory>

// The window opened over parent; closings counts its closings from none.
template <class Window>
std::unique_ptr<Window> OpenCountingClosings(QWidget* parent, int& closings)
{
    auto window = std::make_unique<Window>(parent);
    closings = 0;
    QObject::connect(window.get(), &QDialog::finished, window.get(), [&closings] { ++closings; });
    return window;
}

// The captions of the option buttons that are set.
template <class Options>
QStringList CheckedCaptions(const Options& options)
{
    QStringList out;
    for (const QRadioButton* o : options)
        if (o->isChecked())
            out << o->text();
    return out;
}
