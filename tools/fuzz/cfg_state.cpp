/*
 * Turns the fields, visible buttons and settings held in global state into lines of text, so two
 * readings of a file can be compared with == and FirstDifference can show the first line that
 * differs. Each value passes through Shown, so control characters and blanks at a value's ends
 * show in a failure message.
 */
#include "cfg_state.h"

#include "cfg_file.h"
#include "fuzz_support.h"
#include "state.h"

using namespace Ostrel;

QStringList HeldFields()
{
    QStringList out;
    // Fields are numbered from 1 to FieldCount inclusive, so slot 0 never enters the comparison.
    for (int f = 1; f <= FieldCount; ++f)
        out << QStringLiteral("%1 type %2 prompt %3 menu %4 length %5 carry %6")
                   .arg(Shown(FieldName[f]), Shown(FieldType[f]), Shown(FieldPrompt[f]),
                        // Only a menu field shows its menu.
                        FieldType[f] == QLatin1String("MENU") ? Shown(FieldMenu[f]) : QString(),
                        QString::number(FieldLength[f]), QString::number(FieldCarry[f]));
    return out;
}

QStringList HeldButtons()
{
    QStringList out;
    for (int n = 1; n <= MaxButtons; ++n) {
        // A hidden button adds no line, so its title and presets are not compared.
        if (!ButtonVisible[n])
            continue;
        QString b = QStringLiteral("button %1 %2 %3").arg(n).arg(Shown(ButtonTitle[n]), Shown(ButtonKey[n]));
        for (int k = 1; k <= ButtonFieldCount[n]; ++k)
            b += u' ' + FieldName[ButtonField[n][k].field] + u'=' + Shown(ButtonField[n][k].value);
        out << b;
    }
    return out;
}

QStringList HeldSettings()
{
    // The stored station's name comes last, so a caller can drop it with removeLast.
    return {Shown(DBFolder), Shown(DBFileName), Shown(PointsTable), Shown(PPPath), Shown(UnitFieldsText),
            Shown(Instrument), Shown(COMPort), Shown(COMSettings), Shown(ReferenceDatum), Shown(ReferenceDatum2),
            QString::number(SetupType),
            QStringLiteral("sqid %1 limits %2 prism %3 upper %4 noalert %5")
                .arg(SQIDOption).arg(LimitChecking).arg(PrismPrompt).arg(UpperCaseEntries).arg(NoUpdateAlert),
            QStringLiteral("station ") + Shown(CfgStation.name)};
}

QString FirstDifference(const QStringList& before, const QStringList& after)
{
    // value(i) gives an empty string past a list's end, so lists of unequal length show "" on the
    // shorter side.
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i)
        if (before.value(i) != after.value(i))
            return QStringLiteral("before: %1\nafter:  %2").arg(before.value(i), after.value(i));
    return QString();
}
