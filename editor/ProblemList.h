#pragma once

#include "netfile/Consistency.h"
#include "netfile/Problems.h"

#include <QAbstractListModel>
#include <QColor>
#include <QListView>

#include <QStringList>

#include <map>
#include <vector>

class FileSession;
class NetworkDocument;
class NetworkEditor;
class QPushButton;

// The document's problems (netfile::listProblems), one row each: each finding with the repair
// that mends it, then the repairs no finding names, then the consistency checks' warnings (those
// not ignored; a short or long distance offers its fix). Follows the document's signals; rows are
// made into text only when a view asks, so thousands of findings cost no more than the rows shown.
class ProblemListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        RecordRole = Qt::UserRole, // the record the row is about (netfile::Finding::NoRecord: none)
        RepairRole,                // the repair's text when the row offers one
        CheckRole,                 // a consistency warning's check name ("one-way" ...), which Ignore takes
    };
    // Consistency warnings listed as rows at most; the rest are counted in one note.
    static constexpr std::size_t ListedChecks = 200;

    explicit ProblemListModel(NetworkDocument& document, QObject* parent = nullptr);

    // Repairs are offered for a file that can be edited.
    void setOffersRepairs(bool offers);
    // The document is not a file's (a new network, or nothing opened yet): while nothing is
    // entered, nothing is listed. "The file is empty" is news about a file, not about a network
    // the user has yet to begin.
    void setNotAFile(bool notAFile);
    // Certain repairs, which Fix all applies, are offered.
    bool hasRepairs() const { return repairCount_ > 0; }
    // The row's problem, null when there is no such row. Valid until the document changes.
    const netfile::Problem* problemAt(int row) const;
    // The repair the problem offers, null when none (or repairs are not offered). Valid until the
    // document changes.
    const netfile::Repair* repairOf(const netfile::Problem& problem) const;
    // The problem offers a fix here: a repair, or a distance set to the straight line.
    bool offersFix(const netfile::Problem& problem) const;
    // The repair the row offers, null when none.
    const netfile::Repair* repairAt(int row) const;
    // The consistency checks that are listed: all but these.
    void setIgnoredChecks(const QStringList& names);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // "OFFSET: error: message", as a problem is listed.
    static QString findingText(const netfile::Finding& finding);
    // The colour a problem of that severity is listed in (and marked on the map).
    static QColor severityColour(netfile::Severity severity);

signals:
    void repairsAvailable(bool any);

private:
    void refresh();

    NetworkDocument& document_;
    bool offersRepairs_ = false;
    bool notAFile_ = false;
    std::vector<netfile::Problem> problems_;
    int rows_ = 0;
    std::size_t repairCount_ = 0; // certain repairs, what Fix all applies
    std::size_t firstProblem_ = 0;
    netfile::CheckSet checks_ = netfile::CheckSet::all();
};

// The problem list: a Fix button beside each row that offers a repair, and an Ignore button
// beside each consistency warning, made only for the rows in sight. A click on a row asks to
// show its record; a Fix button asks to apply the row's repair, Ignore to switch its check off.
class ProblemListView : public QListView {
    Q_OBJECT
public:
    explicit ProblemListView(QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;
    // The Fix or Ignore button of the row, when the row is in sight and offers it.
    class QPushButton* fixButton(int row) const;
    class QPushButton* ignoreButton(int row) const;

signals:
    void recordActivated(std::size_t record);
    void fixRequested(int row);
    void ignoreRequested(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeFixButtons();
    class QPushButton* buttonOf(int row, const QString& name) const;

    std::map<int, QWidget*> buttons_; // by row
};

// The problems pane: the list, with Fix all and Show ignored warnings above it. A row's Fix and
// Ignore go to the network editor as the row's problem; repairs are offered while the session's
// file may be edited, and the checks ignored for its file are left out.
class ProblemPane : public QWidget {
    Q_OBJECT
public:
    ProblemPane(NetworkDocument& document, NetworkEditor& editor, FileSession& session, QWidget* parent = nullptr);

    ProblemListView* view() const { return view_; }
    ProblemListModel* model() const { return model_; }
    // The fix the row's problem offers, if any (a mechanical repair, or a distance set to the
    // straight line).
    bool fix(int row);
    // Switches the consistency check of the row's warning off for this file.
    bool ignore(int row);

private:
    void setEditable(bool editable);
    void showIgnoredChecks();

    NetworkEditor& editor_;
    FileSession& session_;
    ProblemListModel* model_;
    ProblemListView* view_;
    QPushButton* fixAllButton_;
    QPushButton* showIgnoredButton_;
};
