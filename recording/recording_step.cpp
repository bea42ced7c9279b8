// The shots of a recording step: the object a shot belongs to, and the shot
// measured, gathered from the measurement and what the screen showed, with
// its unit, the unit's defaults and a shot button's presets.
#include "recording_step.h"

#include "current_record.h"
#include "db/database.h"
#include "edition.h"
#include "helpers.h"
#include "points_table.h"
#include "reporting.h"
#include "screen_layout.h"
#include "screen_text.h"
#include "site_database.h"
#include "value_checks.h"

#include <utility>

namespace Ostrel {

namespace {

// The built-in fields in the order their columns are written.
const char* const FixedFields[] = {"UNIT", "ID", "SUFFIX", "PRISM", "X", "Y", "Z", "VANGLE", "HANGLE", "SLOPED"};

} // namespace

RecordingStep::RecordingStep(RecordingProject project, ScreenValue screen)
    : proj(std::move(project)), shown(std::move(screen))
{
}

Reply RecordingStep::ask(const Question& q)
{
    return questions->ask(q);
}

void RecordingStep::tell(const QString& text)
{
    questions->tell(text);
}

Decided<ShotObject> RecordingStep::newObject(const Replies& replies)
{
    return decide<ShotObject>(replies, [this]() -> std::optional<ShotObject> {
        QString id;
        try {
            id = proposedID(ShotPlan(proj), shown.unit);
        } catch (const Dao::Error& e) {
            // A refusal of the program's own is its own sentence.
            tell(e.inUse() ? FailureText(ShotNotTaken, e.cause()) : e.description());
            return std::nullopt;
        }
        return freeID({shown.unit, id, QStringLiteral("0")});
    });
}

// The unit's next ID as the plan leaves the unit's row, the first time it is
// asked for: the duplicate-ID question is about that ID, and stays about it
// when another program moves the unit's last ID while the question is open.
QString RecordingStep::proposedID(const ShotPlan& plan, const QString& unit)
{
    const QString key = unit.toUpper();
    if (const auto it = proposedIDs.constFind(key); it != proposedIDs.cend())
        return *it;
    const QString id = plan.nextUnitID(unit);
    proposedIDs.insert(key, id);
    return id;
}

// The object the unit and ID name, when they have no records; otherwise the
// way on the user chooses. No value when the user cancels.
std::optional<ShotObject> RecordingStep::freeID(const ShotObject& object)
{
    const QString unit = object.unit;
    const QString id = proj.fields.padID(object.id);
    if (!proj.db || proj.pointsTable.isEmpty())
        return object;
    Dao::Database& db = *proj.db;
    const QString table = Dao::quoteName(proj.pointsTable);
    const QVariant highest =
        db.scalar(QStringLiteral("SELECT max(SUFFIX) FROM %1 WHERE UNIT = ? AND ID = ?").arg(table), {unit, id});
    if (!HasValue(highest))
        return object;
    const int next = highest.toInt() + 1;
    // The highest numeric ID of the unit, here or in the plotting program's table.
    auto highestID = [&](const QString& from, const QString& unitColumn) {
        const QVariant v = db.scalar(
            QStringLiteral("SELECT max(ID) FROM %1 WHERE %2 = ? AND ID < 'A'").arg(from, unitColumn), {unit});
        return HasValue(v) ? RoundHalfEven(LeadingNumber(v.toString())) : 0;
    };
    long long n = highestID(table, QStringLiteral("UNIT"));
    if (TableExists(QStringLiteral("context")))
        n = std::max(n, highestID(QStringLiteral("Context"), QStringLiteral("Unit")));
    ++n;
    if (idLetters.isEmpty())
        idLetters = OstrelWindows::RandomLetters(proj.fields.idLength);
    const QString objectName = unit.trimmed() + u'-';
    Question q;
    q.kind = Question::Kind::DuplicateID;
    q.choices = {QStringLiteral("Continuation (+ shot) of ") + objectName + id.trimmed() + u'(' + QString::number(next)
                     + u')',
                 QStringLiteral("New ID of ") + objectName + QString::number(n) + QStringLiteral("(0)"),
                 QStringLiteral("Convert to alpha ID: ") + objectName + idLetters};
    const Reply reply = ask(q);
    if (reply.answer == Answer::Cancel) {
        cancelled = true;
        return std::nullopt;
    }
    switch (reply.option) {
    case 0: return ShotObject{unit, id, QString::number(next)};
    case 1: return ShotObject{unit, proj.fields.padID(QString::number(n)), QStringLiteral("0")};
    default: return ShotObject{unit, idLetters, QStringLiteral("0")};
    }
}

Decided<ShotObject> RecordingStep::continuation(const Replies& replies)
{
    return decide<ShotObject>(replies, [this]() -> std::optional<ShotObject> {
        Dao::Recordset* points = proj.points();
        if (!points || points->recordCount() == 0) {
            tell(QStringLiteral("No initial record in this series has been recorded.  Shoot as new object"));
            return std::nullopt;
        }
        if (shown.id.trimmed().isEmpty() || shown.unit.trimmed().isEmpty()) {
            tell(QStringLiteral("You cannot continue with an object unless it has a valid Unit and ID."));
            return std::nullopt;
        }
        if (points->currentDeleted()) {
            tell(ShownRecordGone());
            return std::nullopt;
        }
        // The table's last record, read without moving off the one shown.
        const bool onRecord = !points->bof() && !points->eof();
        const std::optional<Dao::Bookmark> shownRecord = onRecord ? std::optional(points->bookmark()) : std::nullopt;
        points->moveLast();
        const QString lastUnit = ValueText(points->value(QStringLiteral("UNIT")));
        const QString lastID = ValueText(points->value(QStringLiteral("ID")));
        const bool lastShown = shownRecord == points->bookmark();
        if (shownRecord)
            points->setBookmark(*shownRecord);
        ShotObject object{shown.unit, shown.id, QString()};
        if (shown.unit != lastUnit || shown.id != proj.fields.padID(lastID)) {
            // The earlier edition asks only when an earlier record is shown, in its own words.
            const bool earlier = Rules().earlierContinuationQuestion;
            if (!earlier || !lastShown) {
                const QString question = earlier
                    ? QStringLiteral("       Continue with object ") + shown.unit + u'-' + shown.id
                        + QStringLiteral("?\n(Press Yes to continue, No to continue with ") + lastUnit + u'-'
                        + lastID + u')'
                    : QStringLiteral("Continue with object ") + shown.unit + u'-' + shown.id.trimmed()
                        + QStringLiteral("?\n(Press No to continue with ") + lastUnit + u'-' + lastID + u')';
                switch (ask(Question::message(question, Buttons::YesNoCancel)).answer) {
                case Answer::Yes: break;
                case Answer::No: object = {lastUnit, proj.fields.padID(lastID), QString(), true}; break;
                default: return std::nullopt;
                }
            }
        }
        const QVariant highest = proj.db->scalar(
            QStringLiteral("SELECT max(SUFFIX) FROM %1 WHERE UNIT = ? AND ID = ?").arg(Dao::quoteName(proj.pointsTable)),
            {object.unit, object.id});
        if (!HasValue(highest)) {
            tell(QStringLiteral("Internal error"));
            return std::nullopt;
        }
        object.suffix = QString::number(highest.toLongLong() + 1);
        return object;
    });
}

Decided<ShotPlan> RecordingStep::shot(const ShotObject& object, bool newObj, const ShotData& measured, int button,
                                      const Replies& replies)
{
    return decide<ShotPlan>(replies, [&, this]() -> std::optional<ShotPlan> {
        // Only a reminder: the shot is stored with the prism it was measured with.
        if (proj.prismReminder)
            tell(QStringLiteral("Verify Prism.  Currently set to ") + prismName(shown.prism));
        ShotPlan plan = gather(object, newObj, measured);
        if (!newObj) {
            planLastID(plan, plan.unit, plan.id, UnitRowUpdate::Continuation);
            return plan;
        }
        if (proj.autoFindUnit && LeadingNumber(plan.suffix) == 0) {
            if (!planUnitStep(plan))
                return std::nullopt;
        } else {
            planUnitDefaults(plan);
        }
        planLastID(plan, plan.unit, plan.id, UnitRowUpdate::NewObject);
        if (button >= 1 && button < int(proj.buttons.size()))
            for (const Preset& preset : proj.buttons[button]) {
                planPreset(plan, preset.field, preset.value);
                if (cancelled)
                    return std::nullopt;
            }
        return plan;
    });
}

// The record as the measurement and the screen give it: the columns of the
// built-in fields that the CFG defines, the other fields as their types and
// carry say. A built-in column that refuses its value refuses the shot (a
// Dao::Error); another value its column refuses is told and left out.
ShotPlan RecordingStep::gather(const ShotObject& object, bool newObj, const ShotData& measured)
{
    ShotPlan plan(proj);
    plan.unit = object.unit;
    plan.id = object.id;
    plan.suffix = object.suffix;
    plan.prismName = prismName(shown.prism);
    for (const char* name : FixedFields) {
        const QString column = QLatin1String(name);
        if (!proj.fields.indexOf(column))
            continue;
        QVariant value;
        switch (FixedControlOf(column)) {
        case FixedControl::Unit: value = object.unit; break;
        case FixedControl::ID: value = proj.fields.padID(object.id); break;
        case FixedControl::Suffix: value = object.suffix; break;
        case FixedControl::Prism: value = measured.PoleHeight; break;
        case FixedControl::X: value = Fixed(measured.X, 3); break;
        case FixedControl::Y: value = Fixed(measured.Y, 3); break;
        case FixedControl::Z: value = Fixed(measured.Z, 3); break;
        case FixedControl::Vangle: value = SignificantText(measured.Vangle, 7); break;
        case FixedControl::Hangle: value = SignificantText(measured.Hangle, 7); break;
        case FixedControl::SlopeD: value = SignificantText(measured.SlopeD, 7); break;
        case FixedControl::None: break;
        }
        plan.set({{column, value}});
    }
    for (int i = 1; i <= proj.fields.count(); ++i) {
        const StepFields::Field& f = proj.fields.field(i);
        const QString name = f.name.toUpper();
        if (FixedControlOf(name) != FixedControl::None)
            continue;
        QString value;
        if (name == QLatin1String("DATE"))
            value = DateText();
        else if (name == QLatin1String("TIME"))
            value = TimeText();
        else if (shown.fields.contains(i) && (f.carry || (!newObj && Rules().continuationTakesEveryField)))
            value = shown.fields.value(i);
        else
            continue;
        // Blanks alone in a box are no value.
        if (value.trimmed().isEmpty())
            value.clear();
        try {
            plan.set({{f.name, value}});
        } catch (const Dao::Error& e) {
            tell(e.description());
        }
    }
    return plan;
}

void RecordingStep::planPreset(ShotPlan& plan, int field, const QString& value)
{
    if (field < 1 || field > proj.fields.count())
        return;
    const QString name = proj.fields.field(field).name.toLower();
    if (name == QLatin1String("unit")) {
        try {
            planMove(plan, value);
        } catch (const Dao::Error& e) {
            ask([&] {
                Question q = Question::message(FailureText(unitRefusal(value), e.cause()));
                q.icon = Icon::Exclamation;
                return q;
            }());
        }
    } else if (name == QLatin1String("id")) {
        if (value.compare(QLatin1String("alpha"), Qt::CaseInsensitive) == 0)
            planAlphaID(plan);
    } else if (name == QLatin1String("prism")) {
        planPresetPrism(plan, value);
    } else if (const std::optional<QString> refusal = PresetRefusal(field, value)) {
        // A value the field's box would refuse is refused here too.
        tell(*refusal);
    } else {
        offer(plan, {{proj.fields.field(field).name, value}});
    }
}

// The new object gets an ID of five random letters; a numeric ID it was
// given goes back to its unit.
void RecordingStep::planAlphaID(ShotPlan& plan)
{
    const std::optional<double> id = NumberIn(plan.id);
    const bool numeric = id && *id > 0;
    if (letters.isEmpty())
        letters = OstrelWindows::RandomLetters(5);
    const QString newID = numeric ? letters : plan.id;
    if (!offer(plan, {{QStringLiteral("ID"), proj.fields.padID(newID)}, {QStringLiteral("SUFFIX"), 0}}))
        return;
    if (numeric)
        plan.stepLastIDBack(plan.unit, plan.id);
    plan.id = newID;
    plan.suffix = QStringLiteral("0");
}

void RecordingStep::planPresetPrism(ShotPlan& plan, const QString& name)
{
    for (int pos = 0; pos < proj.prisms.size(); ++pos)
        if (proj.prisms[pos].name.compare(name, Qt::CaseInsensitive) == 0) {
            planUsePrism(plan, pos, proj.prisms[pos].height);
            return;
        }
    tell(QStringLiteral("Prism name not found in current prism list"));
}

// The record takes the values, unless it holds them already.
bool RecordingStep::offer(ShotPlan& plan, const ColumnValues& values)
{
    return plan.holds(values) || put(plan, values);
}

// The record takes the values; a value its column refuses is told and the
// record keeps what it had.
bool RecordingStep::put(ShotPlan& plan, const ColumnValues& values)
{
    try {
        plan.set(values);
        return true;
    } catch (const Dao::Error& e) {
        tell(e.description());
        return false;
    }
}

QString RecordingStep::prismName(int k) const
{
    const ListedPrism* p = proj.prism(k);
    return p ? p->name : QString();
}

// The name of the first prism of that height, for a record that holds it;
// the height itself when no prism has it.
QString RecordingStep::prismOfHeight(const QVariant& height) const
{
    if (!HasValue(height))
        return QString();
    for (const ListedPrism& p : proj.prisms)
        if (SameHeight(p.height, height.toDouble()))
            return p.name;
    return ValueText(height);
}

QString RecordingStep::unitRefusal(const QString& unit)
{
    return QStringLiteral("The record cannot go to unit %1").arg(unit);
}

} // namespace Ostrel
