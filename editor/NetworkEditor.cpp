/*
 * Turns the user's editing requests into steps on the session's undo stack. Typically a verb reads
 * the selection, and run() calls a netfile builder on the document's current bytes, turns a thrown
 * EditError into a status line and hands the edit to push(). The stack's indexChanged signal then
 * leads to onIndexChanged(), which words the report from the command itself, so undo and redo are
 * reported the same way. Selections and lists taken from the document can change with an edit, so
 * what is needed afterwards is copied beforehand.
 */
#include "NetworkEditor.h"

#include "EditCommand.h"
#include "FileSession.h"
#include "FindingText.h"
#include "NetworkDocument.h"
#include "RecordTableModel.h"

#include "netfile/Consistency.h"
#include "netfile/DrawingEdits.h"
#include "netfile/ManyEdits.h"
#include "netfile/Problems.h"
#include "netfile/NetworkEdits.h"
#include "netfile/Repairs.h"

#include <QStringList>
#include <QUndoStack>

NetworkEditor::NetworkEditor(NetworkDocument& document, FileSession& session, QObject* parent)
    : QObject(parent), document_(document), session_(session)
{
    // Reporting hangs on the stack rather than on push(), so an undo or redo started elsewhere is
    // reported too. index_ starts at 0, the index of an empty stack.
    connect(session_.undoStack(), &QUndoStack::indexChanged, this, &NetworkEditor::onIndexChanged);
}

bool NetworkEditor::isEditable() const { return session_.isEditable(); }

bool NetworkEditor::push(const QString& text, netfile::ReportedEdit edit, const QString& mergeKey)
{
    return session_.push(text, std::move(edit), mergeKey);
}

// build is called before run() returns, so the callers' lambdas may capture their locals by
// reference. A build that throws EditError leaves the stack untouched, because push() is never
// reached.
bool NetworkEditor::run(const QString& text, const std::function<netfile::ReportedEdit()>& build, const QString& mergeKey)
{
    // Tested before build(), so a document that cannot be edited costs no work and gives no status
    // line, only false.
    if (!session_.isEditable())
        return false;
    try {
        return push(text, build(), mergeKey);
    } catch (const netfile::EditError& e) {
        emit report(tr("%1: not done. %2").arg(text, QString::fromStdString(e.what())), 10000);
        return false;
    }
}

// The direction comes from comparing the new index with the last one seen. Going from 3 to 2 undid
// command(2); going from 2 to 3 did command(2). A push merged into the step before leaves the
// index at 3, which is not less than 3, so it counts as done and command(2) is reported again.
// After a jump over several steps the signal comes once, and the command picked is the last one
// undone or redone.
void NetworkEditor::onIndexChanged(int index)
{
    // A step done (or taken in by the one before it) or undone.
    const bool undone = index < index_;
    // Updated before the early return below, so that clearing the stack also brings index_ back to
    // 0 and the next step is not taken for an undo.
    index_ = index;
    // The cast is unchecked: only EditCommand objects may be put on this stack. command() gives
    // null for an index out of range, as after a clear, when there is nothing to report.
    const auto* command = static_cast<const EditCommand*>(session_.undoStack()->command(undone ? index : index - 1));
    if (!command)
        return;
    const netfile::EditReport& did = command->report();
    QString message = (undone ? tr("Undone: %1") : tr("Done: %1")).arg(command->text()) + QStringLiteral(" \u2014 ") +
                      tr("%n reference(s) changed.", nullptr, static_cast<int>(did.referencesChanged));
    // This and the additions below speak of the state a step leaves behind, so they are left out
    // when the step is undone. The count of references above holds in both directions.
    if (!undone && !did.reviewAdditionalPoints.empty()) {
        QStringList numbers;
        for (std::uint32_t n : did.reviewAdditionalPoints)
            numbers << QString::number(n);
        message += QLatin1Char(' ') + tr("Check the first real position of additional point(s) %1.", nullptr,
                                         static_cast<int>(numbers.size()))
                                          .arg(numbers.join(QStringLiteral(", ")));
    }
    if (!undone && did.distancesFollowed > 0)
        message += QLatin1Char(' ') + tr("%n distance(s) followed the road.", nullptr, static_cast<int>(did.distancesFollowed));
    // Filled only while deleteIntersection() is pushing its step, so a later redo of that step is
    // reported without the note.
    if (!undone && !note_.isEmpty())
        message += QLatin1Char(' ') + note_;
    if (!undone && did.noIntersectionLeft)
        message += QLatin1Char(' ') + tr("The network now has no intersection, which the wizard never writes and a check "
                                         "calls an error: add one, or undo.");
    emit report(message, 10000);
}

std::optional<std::uint32_t> NetworkEditor::selectedIntersection() const
{
    const std::size_t record = document_.selected();
    if (record >= document_.records().size())
        return std::nullopt;
    const netfile::RecordEntry& r = document_.records()[record];
    // Both kinds of record carry the intersection's number, so the header or one of its
    // interaction records will do as the selection.
    if (r.kind == netfile::RecordKind::CrossHeader || r.kind == netfile::RecordKind::PointInteraction)
        return r.number;
    return std::nullopt;
}

std::optional<std::uint32_t> NetworkEditor::selectedAdPoint() const
{
    const std::size_t record = document_.selected();
    if (record >= document_.records().size() || document_.records()[record].kind != netfile::RecordKind::AdPointRecord)
        return std::nullopt;
    return document_.records()[record].number;
}

void NetworkEditor::addIntersection()
{
    // Having no intersection selected is no error here: the builder is given nullopt, whereas
    // deleteIntersection() asks for a selection.
    const auto after = selectedIntersection();
    run(tr("Add intersection"), [&] { return netfile::addIntersection(document_.bytes(), document_.reader(), after); });
}

void NetworkEditor::deleteIntersection()
{
    const auto which = selectedIntersection();
    if (!which) {
        emit report(tr("Select a record of the intersection to delete."), 6000);
        return;
    }
    deleteIntersection(*which);
}

// The points on the links are looked up first, because they decide whether the user is asked. The
// choice then leads to one of two builders, each pushed as a single step, or to no edit at all.
bool NetworkEditor::deleteIntersection(std::uint32_t number)
{
    // run() tests this too, but only after the question below would have been put to the user for
    // nothing.
    if (!session_.isEditable())
        return false;
    std::vector<std::uint32_t> points;
    try {
        points = netfile::additionalPointsOnLinksOf(document_.bytes(), document_.reader(), number);
    } catch (const netfile::EditError&) {
        // Not a whole network (or no such intersection): deleted alone, or refused with the reason below.
    }
    // This default stands when there are no points or no question has been set, so without a
    // callback nothing beyond the intersection is deleted on the quiet.
    LinkPoints choice = LinkPoints::KeepThem;
    if (!points.empty() && askLinkPoints_)
        choice = askLinkPoints_(number, points);
    if (choice == LinkPoints::Cancel)
        return false;
    if (points.empty() || choice == LinkPoints::KeepThem) {
        if (!points.empty()) {
            QStringList numbers;
            for (std::uint32_t n : points)
                numbers << QString::number(n);
            // Said with the step's report.
            note_ = tr("The additional point(s) %1 on its links are kept: their positions no longer name an intersection.", nullptr,
                       static_cast<int>(points.size()))
                        .arg(numbers.join(QStringLiteral(", ")));
        }
        const bool done = run(tr("Delete intersection %1").arg(number),
                              [&] { return netfile::deleteIntersection(document_.bytes(), document_.reader(), number); });
        // Cleared whether or not the step went through; otherwise a refused deletion would leave
        // its note to appear in the report of the next, unrelated step.
        note_.clear();
        return done;
    }
    return run(tr("Delete intersection %1 and %n additional point(s) on its links", nullptr, static_cast<int>(points.size())).arg(number),
               [&] { return netfile::deleteIntersectionAndItsAdditionalPoints(document_.bytes(), document_.reader(), number); });
}

bool NetworkEditor::deleteLink(std::uint32_t a, std::uint32_t b)
{
    return run(tr("Delete the link between %1 and %2").arg(a).arg(b),
               [&] { return netfile::deleteLink(document_.bytes(), document_.reader(), a, b); });
}

void NetworkEditor::addAdditionalPoint()
{
    const auto after = selectedAdPoint();
    run(tr("Add additional point"), [&] { return netfile::addAdditionalPoint(document_.bytes(), document_.reader(), after); });
}

void NetworkEditor::deleteAdditionalPoint()
{
    const auto which = selectedAdPoint();
    if (!which) {
        emit report(tr("Select the additional point to delete."), 6000);
        return;
    }
    deleteAdditionalPoint(*which);
}

bool NetworkEditor::deleteAdditionalPoint(std::uint32_t number)
{
    return run(tr("Delete additional point %1").arg(number),
               [&] { return netfile::deleteAdditionalPointFollowingRoad(document_.bytes(), document_.reader(), number); });
}

void NetworkEditor::deleteRecord()
{
    // With nothing selected this does nothing and says nothing, unlike the verbs for intersections
    // and additional points, which ask for a selection.
    const std::size_t record = document_.selected();
    if (record == NetworkDocument::NoRecord)
        return;
    run(tr("Delete record"), [&] { return netfile::deleteRecords(document_.bytes(), document_.reader(), record, 1); });
}

void NetworkEditor::insertRecord(int kind)
{
    const std::size_t record = document_.selected();
    // The new record goes before the selected one. With no selection the position is the record
    // count, so in a table of 12 records it is 12, just past the last.
    const std::size_t before = record == NetworkDocument::NoRecord ? document_.records().size() : record;
    run(tr("Insert record"), [&] {
        return netfile::insertRecord(document_.bytes(), document_.reader(), before, static_cast<netfile::NewRecord>(kind));
    });
}

void NetworkEditor::moveRecord(int direction)
{
    const std::size_t record = document_.selected();
    if (record == NetworkDocument::NoRecord)
        return;
    // The selection moves only if the edit was pushed. A direction of -1 becomes the largest
    // size_t, and the unsigned sum wraps round to the record above: 5 gives 4.
    if (run(direction < 0 ? tr("Move record up") : tr("Move record down"),
            [&] { return netfile::moveRecord(document_.bytes(), document_.reader(), record, direction); }))
        document_.select(record + static_cast<std::size_t>(direction)); // the record goes on being the selected one
}

bool NetworkEditor::setFields(std::size_t record, const std::vector<netfile::FieldValue>& values)
{
    if (record >= document_.records().size())
        return false;
    // The key names the record and the offsets but not the values: offsets 4 and 12 of record 7
    // give "7: 4 12". Typing again in the same fields therefore repeats the key, while another
    // field or record makes a new one.
    QString key = QStringLiteral("%1:").arg(record);
    for (const netfile::FieldValue& v : values)
        key += QStringLiteral(" %1").arg(v.offset);
    // The field edit and the distances that follow from it are joined before anything is pushed,
    // so one undo takes back both.
    return run(tr("Change %1").arg(RecordTableModel::recordName(document_.records()[record])), [&] {
        return netfile::withDistancesFollowing(document_.bytes(), document_.reader(),
                                               netfile::setFields(document_.bytes(), document_.reader(), record, values), document_.knownRoadOrder());
    }, key);
}

bool NetworkEditor::setFieldsOfRecords(const std::vector<netfile::RecordFieldValues>& changes)
{
    // Counts runs of equal record numbers, for the message only. Records 3, 3, 5 count as 2, but
    // 3, 5, 3 would count as 3, so changes to one record should stand together.
    std::size_t records = 0;
    for (std::size_t i = 0; i < changes.size(); ++i)
        if (i == 0 || changes[i].record != changes[i - 1].record)
            ++records;
    return run(tr("Change %n record(s)", nullptr, static_cast<int>(records)),
               [&] { return netfile::setFieldsOfRecords(document_.bytes(), document_.reader(), changes); });
}

bool NetworkEditor::deleteSelection()
{
    const NetworkDocument::Selection& items = document_.selection();
    if (items.empty()) {
        // A point record or a header picked in the table is no item: the Edit menu's record verbs take those.
        emit report(tr("Select what to delete on the map or in the records."), 6000);
        return false;
    }
    // A lone intersection or additional point takes its own verb, which brings the question about
    // points on the links and a more exact step name. A lone road goes on to deleteMany().
    if (items.size() == 1 && items.roads.empty())
        return items.intersections.empty() ? deleteAdditionalPoint(items.adPoints.front()) : deleteIntersection(items.intersections.front());
    const NetworkDocument::Selection what = items; // the selection follows the edit
    const bool done = run(tr("Delete %n selected item(s)", nullptr, static_cast<int>(what.size())), [&] {
        return netfile::deleteMany(document_.bytes(), what.intersections, what.roads, what.adPoints);
    });
    // A refused deletion keeps the selection, so the user can still see and change what was asked
    // for.
    if (done)
        document_.clearSelection();
    return done;
}

// Calls push() directly instead of run(), so a refused move returns false without a status line.
// That is why the bounds and editability are tested here.
bool NetworkEditor::moveTo(std::size_t record, double x, double y)
{
    if (record >= document_.records().size() || !session_.isEditable())
        return false;
    try {
        return push(tr("Move %1").arg(RecordTableModel::recordName(document_.records()[record])),
                    netfile::withDistancesFollowing(document_.bytes(), document_.reader(),
                                                    netfile::movePoint(document_.bytes(), document_.reader(), record, x, y), document_.knownRoadOrder()));
    } catch (const netfile::EditError&) {
        return false; // not a point, or dragged beyond single precision: nothing to move to
    }
}

// The edit was built when the repair was found, not from the bytes as they are now, so the repair
// must belong to the document's present state. push() takes its own copy of the edit, so repair
// may refer into the document's list.
bool NetworkEditor::fix(const netfile::Repair& repair)
{
    return push(tr("Fix: %1").arg(FindingText::describeRepair(repair)), repair.edit);
}

bool NetworkEditor::fixDistance(const netfile::Finding& warning)
{
    const netfile::Finding f = warning; // the list it came from changes with the edit
    return run(tr("Fix: %1").arg(FindingText::describeDistanceFix(f)),
               [&] { return netfile::fixDistances(document_.bytes(), document_.reader(), std::span(&f, 1)); });
}

bool NetworkEditor::fix(const netfile::Problem& problem)
{
    // The repair is held as an index into document_.repairs(), so it is checked against the list's
    // size. A problem with a repair never falls through to the distance fix, even when that index
    // is out of range.
    if (problem.repair) {
        const std::vector<netfile::Repair>& repairs = document_.repairs();
        return *problem.repair < repairs.size() && fix(repairs[*problem.repair]);
    }
    return problem.fixesDistance() && fixDistance(problem.finding);
}

// Changes the session's settings, not the bytes, so there is no undo step. A check already ignored
// is not listed twice, but is still reported and gives true.
bool NetworkEditor::ignore(const netfile::Problem& problem)
{
    // An empty key means the problem has no check that can be switched off.
    const QString name = QString::fromLatin1(problem.ignoreKey());
    if (name.isEmpty())
        return false;
    QStringList names = session_.ignoredChecks();
    if (!names.contains(name))
        names << name;
    names.sort();
    session_.setIgnoredChecks(names);
    emit report(tr("[%1] warnings are ignored for this file.").arg(name), 6000);
    return true;
}

bool NetworkEditor::fixAll()
{
    if (!session_.isEditable())
        return false;
    // The same run as `zarn fix`: every repair, each on the result of the one before.
    const std::span<const std::uint8_t> old = document_.bytes();
    // The repairs run on a copy of the bytes, which leaves old unchanged as the base for the
    // comparison below.
    const netfile::RepairRun run = netfile::repairAll({old.begin(), old.end()});
    if (run.applied.empty()) {
        emit report(tr("Nothing to fix."), 6000);
        return false;
    }
    // The whole run becomes one edit from the old bytes to the final ones, so a single undo takes
    // back all the repairs. old is only a view of the document's bytes and must not be used after
    // the push.
    return push(tr("Fix all (%n repair(s))", nullptr, static_cast<int>(run.applied.size())), netfile::editBetween(old, run.bytes));
}
