#include "ProblemList.h"

#include "FindingText.h"
#include "NetworkDocument.h"

#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>

using netfile::NoRepair;

namespace {

// More rows than any screen shows at once.
constexpr int MaxButtons = 200;

} // namespace

ProblemListModel::ProblemListModel(NetworkDocument& document, QObject* parent) : QAbstractListModel(parent), document_(document)
{
    connect(&document_, &NetworkDocument::changed, this, &ProblemListModel::refresh);
    refresh();
}

void ProblemListModel::setOffersRepairs(bool offers)
{
    if (offers != offersRepairs_) {
        offersRepairs_ = offers;
        refresh();
    }
}

QString ProblemListModel::findingText(const netfile::Finding& f)
{
    const QString severity = f.severity == netfile::Severity::Error     ? tr("error")
                             : f.severity == netfile::Severity::Warning ? tr("warning")
                                                                        : tr("note");
    return QStringLiteral("%1: %2: %3").arg(f.offset).arg(severity, FindingText::describe(f));
}

void ProblemListModel::refresh()
{
    static const std::vector<netfile::Repair> none;
    const std::vector<netfile::Repair>& repairs = offersRepairs_ ? document_.repairs() : none;
    const auto& findings = document_.findings();
    pairing_ = netfile::pairRepairs(findings, repairs);
    repairCount_ = repairs.size();
    firstProblem_ = document_.firstProblemRecord();
    const int rows = static_cast<int>(findings.size() + pairing_.unpaired.size());
    if (rows == rows_) {
        // As many rows: the view keeps its place.
        if (rows > 0)
            emit dataChanged(index(0), index(rows - 1));
    } else {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }
    emit repairsAvailable(repairCount_ > 0);
}

int ProblemListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

std::size_t ProblemListModel::repairIndex(int row) const
{
    const auto r = static_cast<std::size_t>(row);
    const std::size_t findings = pairing_.repairFor.size();
    return r < findings ? pairing_.repairFor[r] : pairing_.unpaired[r - findings];
}

const netfile::Repair* ProblemListModel::repairAt(int row) const
{
    if (row < 0 || row >= rows_)
        return nullptr;
    const std::size_t r = repairIndex(row);
    if (r == NoRepair || !offersRepairs_)
        return nullptr;
    const std::vector<netfile::Repair>& repairs = document_.repairs();
    return r < repairs.size() ? &repairs[r] : nullptr;
}

QVariant ProblemListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_)
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const auto& findings = document_.findings();
    const netfile::Repair* repair = repairAt(index.row());
    if (role == RepairRole || role == Qt::ToolTipRole)
        return repair ? QVariant(QString::fromStdString(repair->text)) : QVariant();
    if (row >= findings.size()) {
        // A repair of something no finding names.
        if (!repair)
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return QStringLiteral("%1: %2").arg(repair->offset).arg(tr("can be fixed: %1").arg(QString::fromStdString(repair->text)));
        case RecordRole: return QVariant::fromValue<qulonglong>(repair->record);
        default: return {};
        }
    }
    const netfile::Finding& f = findings[row];
    switch (role) {
    case Qt::DisplayRole: return findingText(f);
    case RecordRole: return QVariant::fromValue<qulonglong>(f.record);
    case Qt::ForegroundRole:
        return f.severity == netfile::Severity::Error     ? QColor(170, 0, 0)
               : f.severity == netfile::Severity::Warning ? QColor(140, 90, 0)
                                                          : QColor(90, 90, 90);
    case Qt::FontRole:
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
    setItemDelegate(new ProblemDelegate(QPushButton(tr("Fix")).sizeHint().height() + 2, this));
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ProblemListView::placeFixButtons);
    const auto activated = [this](const QModelIndex& index) {
        emit recordActivated(static_cast<std::size_t>(index.data(ProblemListModel::RecordRole).toULongLong()));
    };
    connect(this, &QAbstractItemView::clicked, this, activated);
    connect(this, &QAbstractItemView::activated, this, activated);
}

void ProblemListView::setModel(QAbstractItemModel* model)
{
    QListView::setModel(model);
    // The view drops its row widgets on a reset itself.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { buttons_.clear(); });
    connect(model, &QAbstractItemModel::modelReset, this, &ProblemListView::placeFixButtons);
    connect(model, &QAbstractItemModel::dataChanged, this, &ProblemListView::placeFixButtons);
    placeFixButtons();
}

void ProblemListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    placeFixButtons();
}

QPushButton* ProblemListView::fixButton(int row) const
{
    const auto found = buttons_.find(row);
    return found == buttons_.end() ? nullptr : found->second->findChild<QPushButton*>();
}

void ProblemListView::placeFixButtons()
{
    if (!model())
        return;
    const int rows = model()->rowCount();
    // The rows in sight, and one more either side.
    int first = indexAt(QPoint(1, 1)).row();
    int last = indexAt(QPoint(1, viewport()->height() - 1)).row();
    first = std::max(0, first < 0 ? 0 : first - 1);
    last = std::min({rows - 1, last < 0 ? rows - 1 : last + 1, first + MaxButtons});
    for (auto it = buttons_.begin(); it != buttons_.end();) {
        const QModelIndex index = model()->index(it->first, 0);
        const QString repair = index.data(ProblemListModel::RepairRole).toString();
        if (it->first < first || it->first > last || repair.isEmpty()) {
            setIndexWidget(index, nullptr);
            it = buttons_.erase(it);
        } else {
            auto* button = it->second->findChild<QPushButton*>();
            button->setAccessibleDescription(repair);
            button->setToolTip(repair);
            ++it;
        }
    }
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0);
        const QString repair = index.data(ProblemListModel::RepairRole).toString();
        if (repair.isEmpty() || buttons_.count(row))
            continue;
        auto* holder = new QWidget;
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 4, 0);
        line->addStretch(1);
        auto* button = new QPushButton(tr("Fix"));
        button->setAccessibleName(tr("Fix"));
        button->setAccessibleDescription(repair);
        button->setToolTip(repair);
        // Later, not now: the fix changes the list, this button included.
        connect(button, &QPushButton::clicked, this,
                [this, row] { QMetaObject::invokeMethod(this, [this, row] { emit fixRequested(row); }, Qt::QueuedConnection); });
        line->addWidget(button);
        setIndexWidget(index, holder);
        buttons_[row] = holder;
    }
}
