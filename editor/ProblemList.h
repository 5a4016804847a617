#pragma once

#include "netfile/ProblemRepairs.h"

#include <QAbstractListModel>
#include <QListView>

#include <map>

class NetworkDocument;

// The document's findings, one row each, and the repairs that mend them: each finding with the
// repair netfile pairs it with, then the repairs no finding names. Follows the document's
// signals; rows are made into text only when a view asks, so thousands of findings cost no
// more than the rows shown.
class ProblemListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        RecordRole = Qt::UserRole, // the record the row is about (netfile::Finding::NoRecord: none)
        RepairRole,                // the repair's text when the row offers one
    };

    explicit ProblemListModel(NetworkDocument& document, QObject* parent = nullptr);

    // Repairs are offered for a file that can be edited.
    void setOffersRepairs(bool offers);
    bool hasRepairs() const { return repairCount_ > 0; }
    // The repair the row offers, null when none. Valid until the document changes.
    const netfile::Repair* repairAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // "OFFSET: error: message", as a problem is listed.
    static QString findingText(const netfile::Finding& finding);

signals:
    void repairsAvailable(bool any);

private:
    void refresh();
    std::size_t repairIndex(int row) const;

    NetworkDocument& document_;
    bool offersRepairs_ = false;
    netfile::RepairPairing pairing_;
    int rows_ = 0;
    std::size_t repairCount_ = 0; // certain repairs, what Fix all applies
    std::size_t firstProblem_ = 0;
};

// The problem list: a Fix button beside each row that offers a repair, made only for the rows in
// sight. A click on a row asks to show its record; a Fix button asks to apply the row's repair.
class ProblemListView : public QListView {
    Q_OBJECT
public:
    explicit ProblemListView(QWidget* parent = nullptr);
    void setModel(QAbstractItemModel* model) override;
    // The Fix button of the row, when the row is in sight and offers a repair.
    class QPushButton* fixButton(int row) const;

signals:
    void recordActivated(std::size_t record);
    void fixRequested(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeFixButtons();

    std::map<int, QWidget*> buttons_; // by row
};
