/*
 * Lists what is wrong with a network document and lets the user repair or ignore entries row by
 * row. A document change or a changed setting runs the model's refresh, which rebuilds the
 * problems and signals the view; the view then asks data() for its texts and places buttons beside
 * the rows in sight. A button's click comes back as a row number, which the pane turns into the
 * model's problem and hands to the network editor. Neither view nor pane changes the list itself:
 * rows change only through refresh.
 */
#include "ProblemList.h"

#include "FileSession.h"
#include "FindingText.h"
#include "NetworkEditor.h"
#include "NetworkDocument.h"

#include "netfile/FileState.h"

#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// More rows than any screen shows at once.
constexpr int MaxButtons = 200;

} // namespace

ProblemListModel::ProblemListModel(NetworkDocument& document, QObject* parent) : QAbstractListModel(parent), document_(document)
{
    connect(&document_, &NetworkDocument::changed, this, &ProblemListModel::refresh);
    refresh();
}

// A refresh rebuilds every row, so it runs only when the value really changes. It must run then,
// since both the repairs given to listProblems and repairCount_ depend on the flag.
void ProblemListModel::setOffersRepairs(bool offers)
{
    if (offers != offersRepairs_) {
        offersRepairs_ = offers;
        refresh();
    }
}

void ProblemListModel::setNotAFile(bool notAFile)
{
    if (notAFile != notAFile_) {
        notAFile_ = notAFile;
        refresh();
    }
}

QString ProblemListModel::findingText(const netfile::Finding& f)
{
    const QString severity = f.severity == netfile::Severity::Error     ? tr("error")
                             : f.severity == netfile::Severity::Warning ? tr("warning")
                                                                        : tr("note");
    // Severity and message are filled in by one call, which replaces its places in a single pass,
    // so a “%1” inside the description stays as text. A warning at offset 120 reads “120: warning:
    // ...”.
    return QStringLiteral("%1: %2: %3").arg(f.offset).arg(severity, FindingText::describe(f));
}

QColor ProblemListModel::severityColour(netfile::Severity severity)
{
    switch (severity) {
    case netfile::Severity::Error: return {170, 0, 0};
    case netfile::Severity::Warning: return {140, 90, 0};
    default: return {90, 90, 90};
    }
}

// The names replace the earlier set rather than add to it: checks starts from all and loses each
// name that checkNamed knows. An unknown name is passed over, and an empty list brings every check
// back.
void ProblemListModel::setIgnoredChecks(const QStringList& names)
{
    netfile::CheckSet checks = netfile::CheckSet::all();
    for (const QString& name : names)
        if (const auto kind = netfile::checkNamed(name.toStdString()))
            checks.remove(*kind);
    if (checks != checks_) {
        checks_ = checks;
        refresh();
    }
}

void ProblemListModel::refresh()
{
    // While repairs are not offered an empty span stands in, so listProblems gets none and
    // repairCount_ comes out 0.
    const std::span<const netfile::Repair> repairs = offersRepairs_ ? std::span<const netfile::Repair>(document_.repairs())
                                                                    : std::span<const netfile::Repair>();
    // One more than the rows listed: the note counting the rest starts at it. A row with buttons
    // is costly: past a few hundred warnings (a file where every link is wrong) the rest are
    // counted in one note, as zarn check lists them.
    if (notAFile_ && netfile::nothingEntered(document_.summary()))
        problems_.clear();
    else
        problems_ = netfile::listProblems(document_.findings(), repairs, document_.consistency(checks_, ListedChecks + 1), ListedChecks);
    // Fix all applies only what is certain; a candidate explanation is chosen row by row.
    repairCount_ = static_cast<std::size_t>(std::count_if(repairs.begin(), repairs.end(), [](const netfile::Repair& r) { return !r.choice; }));
    firstProblem_ = document_.firstProblemRecord();
    const int rows = static_cast<int>(problems_.size());
    if (rows == rows_) {
        // As many rows: the view keeps its place.
        if (rows > 0)
            emit dataChanged(index(0), index(rows - 1));
    } else {
        // rowCount answers from rows_, so it changes only between these two calls, as Qt's model
        // protocol asks. A reset costs the view its row widgets, which the branch above avoids.
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }
    // Sent after every refresh, changed or not: the pane's Fix all button takes its enabled state
    // straight from it.
    emit repairsAvailable(repairCount_ > 0);
}

int ProblemListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

const netfile::Problem* ProblemListModel::problemAt(int row) const
{
    // The pointer leads into problems_, which every refresh replaces, so a change of the ignored
    // checks or of editability ends its life as well.
    return row >= 0 && row < rows_ ? &problems_[static_cast<std::size_t>(row)] : nullptr;
}

const netfile::Repair* ProblemListModel::repairOf(const netfile::Problem& problem) const
{
    if (!problem.repair || !offersRepairs_)
        return nullptr;
    const std::vector<netfile::Repair>& repairs = document_.repairs();
    // The problem holds an index, checked against the document's repairs as they are now: with 3
    // repairs, index 2 gives the last one and index 3 gives null.
    return *problem.repair < repairs.size() ? &repairs[*problem.repair] : nullptr;
}

// A distance can be fixable without a Repair behind it; repairAt then gives null although the row
// offers a fix. Ask here to decide whether a row can be fixed.
bool ProblemListModel::offersFix(const netfile::Problem& problem) const
{
    return repairOf(problem) || (offersRepairs_ && problem.fixesDistance());
}

const netfile::Repair* ProblemListModel::repairAt(int row) const
{
    const netfile::Problem* problem = problemAt(row);
    return problem ? repairOf(*problem) : nullptr;
}

QVariant ProblemListModel::data(const QModelIndex& index, int role) const
{
    const netfile::Problem* problem = index.isValid() ? problemAt(index.row()) : nullptr;
    if (!problem)
        return {};
    const netfile::Finding& f = problem->finding;
    // Consistency warnings are answered completely in this branch, so the bold font and the repair
    // texts further down concern the other sources only.
    if (problem->source == netfile::Problem::Source::Check) {
        switch (role) {
        case Qt::DisplayRole: return findingText(f);
        case RecordRole: return QVariant::fromValue<qulonglong>(f.record);
        case Qt::ForegroundRole: return severityColour(f.severity == netfile::Severity::Warning ? f.severity : netfile::Severity::Note);
        // An empty key gives an empty variant, which placeFixButtons reads as an empty string, and
        // so the row gets no Ignore button.
        case CheckRole: return problem->ignoreKey().empty() ? QVariant() : QVariant(QString::fromLatin1(problem->ignoreKey()));
        case RepairRole:
        case Qt::ToolTipRole: return offersFix(*problem) ? QVariant(FindingText::describeDistanceFix(f)) : QVariant();
        default: return {};
        }
    }
    const netfile::Repair* repair = repairOf(*problem);
    // Answered before the split below, because findings and bare repairs treat it alike. An empty
    // answer means no Fix button and no tip.
    if (role == RepairRole || role == Qt::ToolTipRole)
        return repair ? QVariant(FindingText::describeRepair(*repair)) : QVariant();
    if (problem->source == netfile::Problem::Source::Repair) {
        // A repair of something no finding names.
        if (!repair)
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return QStringLiteral("%1: %2").arg(repair->offset).arg(tr("can be fixed: %1").arg(FindingText::describeRepair(*repair)));
        case RecordRole: return QVariant::fromValue<qulonglong>(repair->record);
        default: return {};
        }
    }
    switch (role) {
    case Qt::DisplayRole: return findingText(f);
    case RecordRole: return QVariant::fromValue<qulonglong>(f.record);
    case Qt::ForegroundRole:
        return severityColour(f.severity);
    case Qt::FontRole:
        // Bold marks the findings of the document's first problem record. The test for NoRecord
        // comes first, so that a finding about no record is not made bold by matching an equal
        // firstProblem_.
        if (f.record != netfile::Finding::NoRecord && f.record == firstProblem_) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default: return {};
    }
}

namespace {

// Rows as high as the Fix button beside them.
class ProblemDelegate : public QStyledItemDelegate {
public:
    ProblemDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // A row grows to the button's height but is not cut down to it: with height_ 26, text
        // needing 18 gives 26 and text needing 30 gives 30.
        size.setHeight(std::max(size.height(), height_));
        return size;
    }

private:
    int height_;
};

} // namespace

ProblemListView::ProblemListView(QWidget* parent) : QListView(parent)
{
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    // A throwaway button is measured under the current style, and 2 pixels are added as a gap. The
    // delegate is made the view's child because setItemDelegate takes no ownership.
    setItemDelegate(new ProblemDelegate(QPushButton(tr("Fix")).sizeHint().height() + 2, this));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ProblemListView::placeFixButtons);
    // The row's RecordRole is passed on as it is, NoRecord included, so a receiver must expect
    // that value.
    const auto activated = [this](const QModelIndex& index) {
        emit recordActivated(static_cast<std::size_t>(index.data(ProblemListModel::RecordRole).toULongLong()));
    };
    connect(this, &QAbstractItemView::clicked, this, activated);
    connect(this, &QAbstractItemView::activated, this, activated);
}

void ProblemListView::setModel(QAbstractItemModel* model)
{
    // The base class goes first: slots run in the order they were connected, so on modelReset the
    // view has dropped its old row widgets before placeFixButtons adds new ones. buttons_ is
    // emptied before that, or it would keep pointers to deleted widgets.
    QListView::setModel(model);
    // The view drops its row widgets on a reset itself.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { buttons_.clear(); });
    connect(model, &QAbstractItemModel::modelReset, this, &ProblemListView::placeFixButtons);
    connect(model, &QAbstractItemModel::dataChanged, this, &ProblemListView::placeFixButtons);
    placeFixButtons();
}

void ProblemListView::resizeEvent(QResizeEvent* event)
{
    // The base class lays out first, since the rows in sight are read from the view's geometry.
    QListView::resizeEvent(event);
    placeFixButtons();
}

// Searches by accessible name, which addButton sets to the same translated text that fixButton and
// ignoreButton pass. Null when the row has no holder, as when it is out of sight, or when its
// holder lacks that button.
QPushButton* ProblemListView::buttonOf(int row, const QString& name) const
{
    const auto found = buttons_.find(row);
    if (found == buttons_.end())
        return nullptr;
    for (QPushButton* button : found->second->findChildren<QPushButton*>())
        if (button->accessibleName() == name)
            return button;
    return nullptr;
}

QPushButton* ProblemListView::fixButton(int row) const { return buttonOf(row, tr("Fix")); }
QPushButton* ProblemListView::ignoreButton(int row) const { return buttonOf(row, tr("Ignore")); }

// Brings buttons_ in line with the rows in sight: works out the range, drops holders that are
// outside it or out of date, then makes the missing ones. A holder that still fits is kept, so
// running this on each scroll step stays cheap.
void ProblemListView::placeFixButtons()
{
    if (!model())
        return;
    const int rows = model()->rowCount();
    // The rows in sight, and one more either side.
    int first = indexAt(QPoint(1, 1)).row();
    int last = indexAt(QPoint(1, viewport()->height() - 1)).row();
    // indexAt gives row -1 where there is no item. With rows 10 to 30 of 100 in sight the range
    // becomes 9 to 31; a list ending above the viewport's bottom gives -1 for last and runs to
    // rows - 1. With no rows at all last is -1, and the second loop makes nothing.
    first = std::max(0, first < 0 ? 0 : first - 1);
    last = std::min({rows - 1, last < 0 ? rows - 1 : last + 1, first + MaxButtons});
    // A row's buttons are made anew when what they offer changed.
    const auto offers = [](const QModelIndex& index) {
        return QStringList{index.data(ProblemListModel::RepairRole).toString(), index.data(ProblemListModel::CheckRole).toString()};
    };
    for (auto it = buttons_.begin(); it != buttons_.end();) {
        const QModelIndex index = model()->index(it->first, 0);
        // The offer is compared with the one stored on the holder, so a row number that now
        // carries another problem gets new buttons.
        if (it->first < first || it->first > last || offers(index) != it->second->property("offers").toStringList()) {
            setIndexWidget(index, nullptr);
            it = buttons_.erase(it);
        } else {
            ++it;
        }
    }
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0);
        const QStringList offered = offers(index);
        const QString& repair = offered[0];
        const QString& check = offered[1];
        if ((repair.isEmpty() && check.isEmpty()) || buttons_.count(row))
            continue;
        auto* holder = new QWidget;
        // Kept on the holder so that a later pass can tell whether its buttons still fit the row.
        holder->setProperty("offers", offered);
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 4, 0);
        line->addStretch(1);
        // The signal to emit is passed as a member pointer, so Fix and Ignore share this body.
        const auto addButton = [&](const QString& name, const QString& description, void (ProblemListView::*requested)(int)) {
            auto* button = new QPushButton(name);
            button->setAccessibleName(name);
            button->setAccessibleDescription(description);
            button->setToolTip(description);
            // Later, not now: the fix or ignore changes the list, this button included.
            connect(button, &QPushButton::clicked, this, [this, row, requested] {
                QMetaObject::invokeMethod(this, [this, row, requested] { (this->*requested)(row); }, Qt::QueuedConnection);
            });
            line->addWidget(button);
        };
        if (!repair.isEmpty())
            addButton(tr("Fix"), repair, &ProblemListView::fixRequested);
        if (!check.isEmpty())
            addButton(tr("Ignore"), tr("Ignore every [%1] warning of this file").arg(check), &ProblemListView::ignoreRequested);
        // The view owns the holder from here on; buttons_ only remembers it.
        setIndexWidget(index, holder);
        buttons_[row] = holder;
    }
}

ProblemPane::ProblemPane(NetworkDocument& document, NetworkEditor& editor, FileSession& session, QWidget* parent)
    : QWidget(parent), editor_(editor), session_(session), model_(new ProblemListModel(document, this)), view_(new ProblemListView),
      fixAllButton_(new QPushButton(tr("Fix all"))), showIgnoredButton_(new QPushButton(tr("Show ignored warnings")))
{
    view_->setAccessibleName(tr("Problems"));
    view_->setModel(model_);
    fixAllButton_->setAccessibleName(tr("Fix all"));
    // Greyed while distance rows still offer Fix: the tip says why they are not among "all".
    fixAllButton_->setToolTip(tr("Apply every mechanical repair of the records, as one step. A distance and a possible explanation are fixed row by row, with their own Fix."));
    showIgnoredButton_->setAccessibleName(tr("Show ignored warnings"));
    showIgnoredButton_->setToolTip(tr("Switch every consistency check ignored for this file on again"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 0);
    bar->addStretch(1);
    bar->addWidget(showIgnoredButton_);
    bar->addWidget(fixAllButton_);
    column->addLayout(bar);
    column->addWidget(view_, 1);

    connect(fixAllButton_, &QPushButton::clicked, &editor_, &NetworkEditor::fixAll);
    // Only the session is changed here; the list follows when the session signals
    // ignoredChecksChanged.
    connect(showIgnoredButton_, &QPushButton::clicked, &session_, [this] { session_.setIgnoredChecks({}); });
    connect(view_, &ProblemListView::fixRequested, this, &ProblemPane::fix);
    connect(view_, &ProblemListView::ignoreRequested, this, &ProblemPane::ignore);
    // The model's first refresh ran before this connection, so its signal does not reach the
    // button; the setEditable call at the end sets the state instead.
    connect(model_, &ProblemListModel::repairsAvailable, fixAllButton_, &QWidget::setEnabled);
    connect(&session_, &FileSession::editableChanged, this, &ProblemPane::setEditable);
    connect(&session_, &FileSession::fileChanged, this, &ProblemPane::showIgnoredChecks);
    connect(&session_, &FileSession::fileChanged, this, [this] { model_->setNotAFile(session_.path().isEmpty()); });
    // Signals tell only of later changes, so the present state is fetched once here, after
    // connecting.
    model_->setNotAFile(session_.path().isEmpty());
    connect(&session_, &FileSession::ignoredChecksChanged, this, &ProblemPane::showIgnoredChecks);
    showIgnoredChecks();
    setEditable(session_.isEditable());
}

void ProblemPane::setEditable(bool editable)
{
    // The model comes first, because hasRepairs below counts what its refresh has just found. The
    // button is also set directly, since setOffersRepairs sends nothing when the flag stays the
    // same.
    model_->setOffersRepairs(editable);
    fixAllButton_->setVisible(editable);
    fixAllButton_->setEnabled(model_->hasRepairs());
}

void ProblemPane::showIgnoredChecks()
{
    const QStringList ignored = session_.ignoredChecks();
    model_->setIgnoredChecks(ignored);
    showIgnoredButton_->setEnabled(!ignored.isEmpty());
}

// A click arrives through the event queue, so the row is looked up and tested against the list as
// it stands now. False when the row is gone, when it offers no fix, or when the editor returns
// false.
bool ProblemPane::fix(int row)
{
    const netfile::Problem* problem = model_->problemAt(row);
    return problem && model_->offersFix(*problem) && editor_.fix(*problem);
}

// Whether the problem can be ignored is left to the editor; only the row's existence is tested
// here.
bool ProblemPane::ignore(int row)
{
    const netfile::Problem* problem = model_->problemAt(row);
    return problem && editor_.ignore(*problem);
}
