/*
 * Translates Dao field descriptions to and from the engine's column declarations and checks values
 * against them. columnDefinition writes a declared type plus named CHECK constraints.
 * fieldFromDeclaration reads a declared type back into a Field with the same type and zero-length
 * rule. storedValue converts a value before writing it and throws Error where those constraints
 * would refuse it. readValue turns stored values back into Qt types, and constraintText turns a
 * failed constraint's name into a message.
 */
#include "columns.h"

#include <QDateTime>
#include <cfloat>
#include <cmath>

namespace Dao::detail {

namespace {

struct Range {
    double low, high;
};

// The range of each number type; Double has none.
std::optional<Range> rangeOf(Type type)
{
    switch (type) {
    case Type::Integer: return Range{-32768, 32767};
    case Type::Long: return Range{-2147483648.0, 2147483647.0};
    case Type::Single: return Range{-FLT_MAX, FLT_MAX};
    default: return std::nullopt;
    }
}

bool isNumber(Type type)
{
    // Boolean counts as a number: it is stored as -1 or 0.
    return type == Type::Integer || type == Type::Long || type == Type::Single
        || type == Type::Double || type == Type::Boolean;
}

// A Text field of size 0 or less is declared with 255. ZEROLENGTH stands before the parenthesis,
// e.g. "TEXT ZEROLENGTH(255)", where fieldFromDeclaration looks for it among the words.
QString declaredType(const Field& f)
{
    const QString zeroLength = f.allowZeroLength ? QStringLiteral(" ZEROLENGTH") : QString();
    switch (f.type) {
    case Type::Integer: return QStringLiteral("SMALLINT");
    case Type::Long: return f.autoIncrement ? QStringLiteral("INTEGER PRIMARY KEY") : QStringLiteral("INTEGER");
    case Type::Single: return QStringLiteral("SINGLE");
    case Type::Double: return QStringLiteral("DOUBLE");
    case Type::Date: return QStringLiteral("DATETIME");
    case Type::Boolean: return QStringLiteral("BOOLEAN");
    case Type::Memo: return QStringLiteral("LONGTEXT") + zeroLength;
    case Type::Text: break;
    }
    return QStringLiteral("TEXT%1(%2)").arg(zeroLength).arg(f.size > 0 ? f.size : 255);
}

// The constraint names given here are the ones constraintText looks up.
QString check(const char* name, const QString& condition)
{
    return QStringLiteral(" CONSTRAINT %1 CHECK(%2)").arg(QLatin1String(name), condition);
}

// Exact words are tried before substrings, so "FLOAT4" is Single while "FLOAT8" falls to Double
// through "FLOA". "VARCHAR" with size 40 is Text, but without a size it is Memo. "BIGINT" is Long
// through "INT", and an empty or unknown word is Memo.
Type typeOfWord(const QString& word, int size)
{
    static const QStringList integer{"SMALLINT", "SHORT", "INT2", "TINYINT"};
    static const QStringList boolean{"BOOLEAN", "BIT", "YESNO", "LOGICAL"};
    static const QStringList single{"SINGLE", "FLOAT4"};
    static const QStringList date{"DATETIME", "DATE", "TIME", "TIMESTAMP"};
    static const QStringList memo{"LONGTEXT", "MEMO", "CLOB", "BLOB", ""};
    if (integer.contains(word))
        return Type::Integer;
    if (boolean.contains(word))
        return Type::Boolean;
    if (single.contains(word))
        return Type::Single;
    if (date.contains(word))
        return Type::Date;
    if (memo.contains(word))
        return Type::Memo;
    if (word.contains(QLatin1String("CHAR")) || word.contains(QLatin1String("TEXT")))
        return size > 0 ? Type::Text : Type::Memo;
    if (word.contains(QLatin1String("INT")) || word == QLatin1String("LONG") || word == QLatin1String("COUNTER"))
        return Type::Long;
    for (const char* d : {"REAL", "FLOA", "DOUB", "NUMERIC", "DECIMAL", "CURRENCY"})
        if (word.contains(QLatin1String(d)))
            return Type::Double;
    return Type::Memo;
}

// Characters as the engine counts them (code points).
qsizetype characters(const QString& s)
{
    // For example, a character outside the basic plane takes two UTF-16 units and counts as 1.
    qsizetype n = 0;
    for (QChar c : s)
        n += c.isLowSurrogate() ? 0 : 1;
    return n;
}

// Empty for any variant that holds no date or time, which storedDate uses as its test.
QString dateText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default: return QString();
    }
}

bool isString(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray
        || v.typeId() == QMetaType::QChar;
}

QString textOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime: return dateText(v);
    default: return v.toString();
    }
}

QVariant storedText(const Field& f, const QVariant& v)
{
    const QString s = textOf(v);
    // The empty test comes after conversion, so a value whose text is empty is refused too; the
    // size limit applies only to Text, and Memo has none.
    if (s.isEmpty() && !f.allowZeroLength)
        throw Error(QStringLiteral("Field %1 cannot be a zero-length string.").arg(f.name));
    const int size = f.size > 0 ? f.size : 255;
    if (f.type == Type::Text && characters(s) > size)
        throw Error(QStringLiteral("The text is too long for field %1: it has %2 characters, the field holds %3.")
                        .arg(f.name, QString::number(characters(s)), QString::number(size)));
    return s;
}

QVariant storedNumber(const Field& f, const QVariant& v)
{
    double d = 0;
    bool ok = true;
    // Text is trimmed and parsed, with blank text meaning null; a Boolean becomes -1 or 0;
    // anything else must convert to a finite double.
    if (isString(v)) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return QVariant();
        d = t.toDouble(&ok);
        ok = ok && std::isfinite(d);
        if (!ok)
            throw Error(QStringLiteral("\"%1\" is not a number; field %2 holds numbers.").arg(t, f.name));
    } else if (v.typeId() == QMetaType::Bool) {
        d = v.toBool() ? -1 : 0;
    } else {
        d = v.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            throw Error(QStringLiteral("\"%1\" is not a number; field %2 holds numbers.").arg(v.toString(), f.name));
    }
    if (f.type == Type::Boolean)
        return d != 0 ? -1 : 0;
    if (f.type == Type::Integer || f.type == Type::Long)
        d = std::nearbyint(d);   // halves to the even number, as the engine rounds
    // Rounding comes first, so 32767.5 becomes 32768 and is refused for Integer, while 32766.5
    // becomes 32766 and is kept.
    if (auto r = rangeOf(f.type); r && (d < r->low || d > r->high))
        throw Error(QStringLiteral("The number %1 is out of range for field %2.").arg(d, 0, 'g', 15).arg(f.name));
    if (f.type == Type::Integer || f.type == Type::Long)
        return static_cast<qint64>(d);
    return d;
}

QVariant storedDate(const Field& f, const QVariant& v)
{
    // Date and time variants are written directly. Text is tried as an ISO date-time, as
    // "yyyy-MM-dd HH:mm:ss", as an ISO date and then as an ISO time, and a match is rewritten in
    // the form dateText gives.
    if (const QString d = dateText(v); !d.isEmpty())
        return d;
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return QVariant();
    if (QDateTime dt = QDateTime::fromString(t, Qt::ISODate); dt.isValid())
        return dateText(dt);
    if (QDateTime dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss")); dt.isValid())
        return dateText(dt);
    if (QDate d = QDate::fromString(t, Qt::ISODate); d.isValid())
        return dateText(d);
    if (QTime tm = QTime::fromString(t, Qt::ISODate); tm.isValid())
        return dateText(tm);
    throw Error(QStringLiteral("\"%1\" is not a date or time; field %2 holds dates.").arg(t, f.name));
}

} // namespace

bool isText(Type type)
{
    return type == Type::Text || type == Type::Memo;
}

QString columnDefinition(const Field& f)
{
    // Only Long can take the INTEGER PRIMARY KEY declaration, which fieldFromDeclaration reads
    // back as auto-increment.
    if (f.autoIncrement && f.type != Type::Long)
        throw Error(QStringLiteral("Field %1: only a Long field can be numbered by the engine.").arg(f.name));
    const QString q = quoteName(f.name);
    QString def = q + u' ' + declaredType(f);
    // Text compares without regard to case, in queries as in indexes, as
    // the program's queries on units and IDs expect.
    if (isText(f.type))
        def += QStringLiteral(" COLLATE NOCASE");
    // The numbered key column gets neither NOT NULL nor the number and range checks.
    if (f.required && !f.autoIncrement)
        def += QStringLiteral(" NOT NULL");
    if (isText(f.type) && !f.allowZeroLength)
        def += check("zerolength", q + QStringLiteral(" <> ''"));
    if (f.type == Type::Text)
        def += check("size", QStringLiteral("length(%1) <= %2").arg(q, QString::number(f.size > 0 ? f.size : 255)));
    // Refuses text stored in a number column, Boolean included; null stays allowed unless NOT NULL
    // is set.
    if (isNumber(f.type) && !f.autoIncrement)
        def += check("number", QStringLiteral("typeof(%1) IN ('integer', 'real', 'null')").arg(q));
    // Bounds are written with 17 digits, so Single's limit appears in full, e.g.
    // 3.4028234663852886e+38.
    if (auto r = rangeOf(f.type); r && !f.autoIncrement)
        def += check("range", QStringLiteral("%1 BETWEEN %2 AND %3")
                                      .arg(q, QString::number(r->low, 'g', 17), QString::number(r->high, 'g', 17)));
    return def;
}

Field fieldFromDeclaration(const QString& name, const QString& declaredType, bool notNull,
                           bool integerPrimaryKey)
{
    const QString d = declaredType.trimmed().toUpper();
    const qsizetype open = d.indexOf(u'(');
    int size = 0;
    if (open >= 0)
        size = d.mid(open + 1, d.indexOf(u')', open) - open - 1).section(u',', 0, 0).trimmed().toInt();
    const QStringList words = d.left(open < 0 ? d.size() : open).split(u' ', Qt::SkipEmptyParts);
    Field f;
    f.name = name;
    f.type = typeOfWord(words.value(0), size);
    f.size = f.type == Type::Text ? size : 0;
    f.allowZeroLength = isText(f.type) && words.contains(QLatin1String("ZEROLENGTH"));
    f.required = notNull;
    // Auto-increment needs both the caller's primary-key flag and a first word of exactly INTEGER,
    // so a BIGINT primary key stays an ordinary Long.
    f.autoIncrement = integerPrimaryKey && words.value(0) == QLatin1String("INTEGER");
    if (f.autoIncrement)
        f.type = Type::Long;
    return f;
}

QVariant storedValue(const Field& field, const QVariant& value)
{
    // Null and invalid values pass through unchecked; whether a column may be null is left to its
    // NOT NULL declaration.
    if (!value.isValid() || value.isNull())
        return QVariant();
    if (isText(field.type))
        return storedText(field, value);
    if (field.type == Type::Date)
        return storedDate(field, value);
    return storedNumber(field, value);
}

QVariant readValue(const Field& field, const QVariant& stored)
{
    if (!stored.isValid())
        return stored;
    // Only integer and real stored values are converted; anything else, such as text in a number
    // column, is returned as stored.
    const bool number = stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Double;
    switch (field.type) {
    case Type::Integer:
    case Type::Long: return number ? QVariant(stored.toInt()) : stored;
    case Type::Single:
    case Type::Double: return number ? QVariant(stored.toDouble()) : stored;
    case Type::Boolean: return number ? QVariant(stored.toDouble() != 0) : stored;
    case Type::Date: {
        const QString t = stored.toString();
        // Dates are told apart by length: 10 characters is a date, 8 is a time, and anything else
        // is a date-time, kept as stored if it does not parse.
        if (t.size() == 10)
            return QDate::fromString(t, Qt::ISODate);
        if (t.size() == 8)
            return QTime::fromString(t, Qt::ISODate);
        const QDateTime dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return dt.isValid() ? QVariant(dt) : stored;
    }
    case Type::Text:
    case Type::Memo: break;
    }
    // Byte arrays stay as they are; every other stored value comes back as a string.
    return stored.typeId() == QMetaType::QByteArray ? stored : QVariant(stored.toString());
}

QString constraintText(const QString& engineMessage)
{
    static const QList<QPair<QString, QString>> texts{
        {"size", "A text is too long for its field."},
        {"zerolength", "A field that allows no zero-length string was given one."},
        {"number", "A value that is not a number was given to a number field."},
        {"range", "A number is out of range for its field."},
    };
    // The constraint's name is taken after the last colon, e.g. a message ending ": range" becomes
    // the range text; an unknown name returns the message unchanged.
    const QString name = engineMessage.section(u':', -1).trimmed();
    for (const auto& [constraint, text] : texts)
        if (name == constraint)
            return text;
    return engineMessage;
}

} // namespace Dao::detail

namespace Dao {

QString typeDeclaration(const Field& field)
{
    return detail::declaredType(field);
}

} // namespace Dao
