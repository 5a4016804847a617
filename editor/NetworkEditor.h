#pragma once

#include "netfile/Edit.h"
#include "netfile/FieldEdits.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class FileSession;
class NetworkDocument;

namespace netfile {
struct Finding;
struct Problem;
struct Repair;
} // namespace netfile

// The edits a user asks for, on the document's selected record: each is built by netfile from
// the current bytes and pushed as one step of the file session's undo stack. What was done (or
// why not) is reported as one line for the status bar.
class NetworkEditor : public QObject {
    Q_OBJECT
public:
    NetworkEditor(NetworkDocument& document, FileSession& session, QObject* parent = nullptr);

    bool isEditable() const;
    // A step; false when the document cannot be edited or the edit is empty.
    bool push(const QString& text, netfile::ReportedEdit edit, const QString& mergeKey = {});
    // Builds an edit of the current bytes and pushes it; a refused edit is reported.
    bool run(const QString& text, const std::function<netfile::ReportedEdit()>& build, const QString& mergeKey = {});

    // What becomes of the additional points on the links of an intersection being deleted: gone
    // in the same step, or kept (their positions then name no intersection) and listed.
    enum class LinkPoints { DeleteThem, KeepThem, Cancel };
    using LinkPointsQuestion = std::function<LinkPoints(std::uint32_t intersection, const std::vector<std::uint32_t>& points)>;
    // Asked before such an intersection is deleted; unset, the points are kept.
    void setLinkPointsQuestion(LinkPointsQuestion ask) { askLinkPoints_ = std::move(ask); }

    // The delete verbs, of the Edit menu and of the map's Delete tool alike.
    bool deleteIntersection(std::uint32_t number);
    bool deleteAdditionalPoint(std::uint32_t number);
    bool deleteLink(std::uint32_t a, std::uint32_t b);
    // The same on the selected record (its intersection, its additional point), or the record.
    void deleteIntersection();
    void deleteAdditionalPoint();
    void deleteRecord();

    void addIntersection();
    void addAdditionalPoint();
    void insertRecord(int kind); // a netfile::NewRecord
    void moveRecord(int direction);
    // Fields of a record set as an editor typed them: repeated for the same fields, one step. A
    // typed X, Y or Z (or general position) carries the distances of the roads it reshapes along.
    bool setFields(std::size_t record, const std::vector<netfile::FieldValue>& values);
    // Fields of many records (those of the selected items) set as one step.
    bool setFieldsOfRecords(const std::vector<netfile::RecordFieldValues>& changes);
    // Every selected item deleted as one step: roads, additional points, intersections.
    bool deleteSelection();
    // The record's intersection or additional point moved to world X/Y (a map drag), the distances
    // of its roads following in the same step.
    bool moveTo(std::size_t record, double x, double y);
    bool fix(const netfile::Repair& repair);
    // The distance a short-distance or long-distance warning names, set to its road's length.
    bool fixDistance(const netfile::Finding& warning);
    // Every repair, as `zarn fix` runs them, as one step.
    bool fixAll();
    // What the problem list offers for a problem: its fix (the repair that mends it, or the
    // distance set to its road's length), and Ignore, which switches its check off for the file
    // (kept in the settings, by the file's canonical path).
    bool fix(const netfile::Problem& problem);
    bool ignore(const netfile::Problem& problem);

signals:
    void report(const QString& message, int milliseconds);

private:
    // The intersection or additional point the selected record belongs to.
    std::optional<std::uint32_t> selectedIntersection() const;
    std::optional<std::uint32_t> selectedAdPoint() const;
    void onIndexChanged(int index);

    NetworkDocument& document_;
    FileSession& session_;
    int index_ = 0; // the undo stack's index last reported
    LinkPointsQuestion askLinkPoints_;
    QString note_; // added to the report of the step under way
};
