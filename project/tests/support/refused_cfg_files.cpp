/*
 * Builds the files that Open CFG must refuse, each paired with the text that follows its path in
 * the refusal. Some are not CFG text at all: an empty file, byte noise, UTF-16 text, and a real
 * site database made in folder. Others are CFG text with a field length outside 0 to 255, in both
 * the sectioned form and the older FIELD form. The last is a CFG file of the edition that is not
 * running, whose refusal names the way on.
 */
#include "refused_cfg_files.h"

#include "db/database.h"
#include "edition.h"
#include "files.h"
#include "other_edition_texts.h"
#include "site_database.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

using namespace Ostrel;

namespace {

// Bytes of every value, a section header of them among them.
QByteArray noise()
{
    QByteArray bytes;
    // 167 and 256 share no factor, so (i*167+13) mod 256 passes through all 256 byte values once
    // in every run of 256 i, four times over the 1024 bytes.
    for (int i = 0; i < 1024; ++i)
        bytes += char((i * 167 + 13) & 0xff);
    // Inserted at offset 100 inside the noise, so the file holds a bracketed header and a Type
    // line yet is still expected to be refused as not a CFG file.
    return bytes.insert(100, QByteArray("\r\n[\x8f\x01\xfe\x9d]\r\nType=TEXT\r\n"));
}

QByteArray utf16(const QString& text)
{
    // WriteBom puts the UTF-16LE byte order mark first, so even the header's bytes differ from the
    // ASCII ones.
    QStringEncoder encode(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encode(text);
}

QByteArray siteDatabase(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("scratch.mdb"));
    // The database is made on disk by the program's own CreateSiteDatabase, read back as bytes,
    // and the scratch file removed, so nothing is left in folder.
    CreateSiteDatabase(path);
    const QByteArray bytes = readFile(path);
    QFile::remove(path);
    return bytes;
}

QString lengthRefusal(const char* field, const char* length)
{
    return QStringLiteral(" was not opened: its field %1 has the length %2, and a field's length must be from 0 "
                          "to 255.")
        .arg(QLatin1String(field), QLatin1String(length));
}

} // namespace

QVector<RefusedCfg> RefusedCfgFiles(const QString& folder)
{
    const QString notCfg = QStringLiteral(" is not a CFG file and was not opened.");
    // past.cfg has a valid UNIT length of 6 before NOTES, and its message names 256 without the
    // spaces around it. huge.cfg's length does not fit in 32 bits. older.cfg gives the same length
    // in the older FIELD form, and both expect the field named in upper case, ID.
    return {
        {QStringLiteral("empty.cfg"), QByteArray(), notCfg},
        {QStringLiteral("noise.cfg"), noise(), notCfg},
        {QStringLiteral("utf16.cfg"), utf16(QStringLiteral("[OSTREL]\r\n[KILN]\r\nType=TEXT\r\n")), notCfg},
        {QStringLiteral("site.cfg"), siteDatabase(folder), notCfg},
        {QStringLiteral("below.cfg"), crlf({"[OSTREL]", "[UNIT]", "Type=UNIT", "Length=-1"}),
         lengthRefusal("UNIT", "-1")},
        {QStringLiteral("past.cfg"), crlf({"[OSTREL]", "[UNIT]", "Length=6", "[NOTES]", "Length= 256 "}),
         lengthRefusal("NOTES", "256")},
        {QStringLiteral("huge.cfg"), crlf({"[OSTREL]", "[ID]", "Type=TEXT", "Length=99999999999"}),
         lengthRefusal("ID", "99999999999")},
        {QStringLiteral("older.cfg"), crlf({"FIELD: unit", "FIELD: id", "id: VARLEN 99999999999"}),
         lengthRefusal("ID", "99999999999")},
        OtherEditionsRefusedCfg(folder),
    };
}

// The earlier edition's names the site and the database's full path, the
// current edition's keeps the database's folder apart.
RefusedCfg OtherEditionsRefusedCfg(const QString& folder)
{
    // Used only by the earlier edition's file, which gives the database as one full path.
    const QByteArray database = QDir(folder).filePath(QStringLiteral("kiln.mdb")).toUtf8();
    const QByteArray fields = crlf({"", "[UNIT]", "Prompt=Unit", "Length=6", "Type=UNIT", "", "[KILN]",
                                    "Prompt=Kiln", "Length=12", "Type=TEXT"});
    // When Edition10() holds, the file built is the current edition's, keeping the folder in
    // DBPath. Otherwise it is the earlier edition's, which names the site.
    if (Edition10())
        return {QStringLiteral("current.cfg"),
                crlf({"[OSTREL]", "Database=kiln.mdb", ("DBPath=" + folder + "/").toUtf8().constData(),
                      "PointTable=points", "UpdateAlerts=YES", "PrismPrompt=NO", "Instrument=Simulate",
                      "COMport=COM1", "CurrentStation=KILN A", "StationX=1", "stationY=2", "stationZ=3"})
                    + fields,
                QStringLiteral(" was not opened: its settings keep the database's folder apart (DBPath), as only "
                               "the current edition's CFG files do.")
                    + CurrentEditionsWayOn};
    return {QStringLiteral("earlier.cfg"),
            crlf({"[OSTREL]", "Sitename=Kiln site", ("Database=" + database).constData(), "PointTable=points",
                  "Instrument=Simulate", "COMport=COM1", "StationName=KILN A", "StationX=1", "stationY=2",
                  "stationZ=3"})
                + fields,
            QStringLiteral(" was not opened: its settings name the site (Sitename), as only the earlier edition's "
                           "CFG files do.")
                + EarlierEditionsWayOn};
}
