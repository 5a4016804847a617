/*
 * Shows the fields of the selected record, or the shared fields of several selected items, and
 * turns what the user changed into values to store. showSelected picks the page, fill writes each
 * stored value into its editor and remembers the text in row.shown, and apply parses only the rows
 * whose text now differs from it. Nothing is written to the document here: apply and applyMany
 * emit the values in a signal, and the document's signals bring the fields up to date. Pages are
 * built once and, when not in use, set aside without being deleted.
 */
#include "RecordInspector.h"

#include "FileSession.h"
#include "LocaleText.h"
#include "RecordTableModel.h"

#include "netfile/Decode.h"
#include "netfile/FieldText.h"
#include "netfile/LittleEndian.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <bit>

namespace layout = netfile::layout;
using netfile::layout::FieldKind;
using netfile::RecordKind;

namespace {

// fill compares stored references, to a point or to an additional point, with this value before
// showing them as numbers.
constexpr std::uint16_t NoReference = netfile::layout::NoPoint;

using localetext::decimalSeparator;

QString hexBytes(std::span<const std::uint8_t> bytes) { return QString::fromStdString(netfile::hexBytes(bytes)); }

// On Unix, Qt's own accessible combo box gives its current text as its name (leaving the name
// to a label relation), so a screen reader would announce "none" or "Active" instead of "Linked
// point" or "Line 1 state". The inspector's lists are named as every other field is, with the
// current text as their value; they keep the combo box's children and actions.
constexpr const char* FieldListProperty = "zarnFieldList";

class FieldListAccessible : public QAccessibleWidget {
public:
    explicit FieldListAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    // Child 0 is the popup's list and child 1, for an editable box only, the text field. child and
    // indexOfChild must agree with this count and order.
    int childCount() const override { return combo()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }
    // Only the value is answered here; the name comes from the base class, which uses the
    // accessible name that placeRow sets.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    // Both of the box's own actions toggle the popup, so either one also closes it when it is
    // open.
    void doAction(const QString& name) override
    {
        if (name != showMenuAction() && name != pressAction())
            return QAccessibleWidget::doAction(name);
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
};

// Null for any other object lets Qt go on to its other factories, so only the lists marked by
// newFieldList get this interface.
QAccessibleInterface* fieldListFactory(const QString&, QObject* object)
{
    auto* combo = qobject_cast<QComboBox*>(object);
    return combo && combo->property(FieldListProperty).toBool() ? new FieldListAccessible(combo) : nullptr;
}

// A field's list, named as its field.
QComboBox* newFieldList()
{
    // A static is initialised once, so the factory is installed with the first list and not again.
    // The property is set before the box leaves this function, because the factory looks for it
    // when an interface is asked for.
    static const bool installed = (QAccessible::installFactory(fieldListFactory), true);
    Q_UNUSED(installed);
    auto* combo = new QComboBox;
    combo->setProperty(FieldListProperty, true);
    return combo;
}

bool readOnlyKind(FieldKind kind) { return !netfile::isSettable(kind); }

} // namespace

RecordInspector::RecordInspector(const NetworkDocument& document, const FileSession* session, QWidget* parent)
    : QWidget(parent), document_(document), heading_(new QLabel), applyButton_(new QPushButton(tr("Apply")))
{
    heading_->setWordWrap(true);
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    applyButton_->setAccessibleName(tr("Apply"));
    applyButton_->setToolTip(tr("Apply every changed field of this record as one step (Enter)"));

    auto* body = new QWidget;
    body_ = new QVBoxLayout(body);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->addStretch(1); // the fields at the top, the room left below them
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(applyButton_);
    layout->addLayout(buttons);

    connect(applyButton_, &QPushButton::clicked, this, &RecordInspector::apply);
    connect(&document_, &NetworkDocument::selectionChanged, this, &RecordInspector::showSelected);
    connect(&document_, &NetworkDocument::contentReset, this, &RecordInspector::showSelected);
    // Growth has no upper end, so NoRecord is passed for it: a selected record at or after first
    // is shown again.
    connect(&document_, &NetworkDocument::recordsGrew, this, [this](std::size_t first) { showAgainIfIn(first, NetworkDocument::NoRecord); });
    connect(&document_, &NetworkDocument::recordsRechecked, this, &RecordInspector::showAgainIfIn);
    if (session) {
        // Read once here, since editableChanged tells only of later changes.
        editable_ = session->isEditable();
        connect(session, &FileSession::editableChanged, this, &RecordInspector::setEditable);
    }
    showSelected();
}

// The form shown is the inspector's child and goes with it; those set aside go here.
RecordInspector::~RecordInspector()
{
    for (Form& form : forms_)
        if (form.page && &form != shown_)
            delete form.page;
    if (manyPage_ && !manyShown_)
        delete manyPage_;
}

// The range is half open: with first 10 and end 20, record 19 is shown again and record 20 is left
// alone. Refilling replaces text that was typed but not applied, so a single record outside the
// range must not be touched.
void RecordInspector::showAgainIfIn(std::size_t first, std::size_t end)
{
    if (showsMany())
        return showSelected(); // any of the items' records may be among them
    const std::size_t record = document_.selected();
    if (record != NetworkDocument::NoRecord && record >= first && record < end)
        showSelected();
}

// line is 0 for a record's own field and 1 or more for a field of a line entry; there, a name
// other than the three tested is labelled as fill.
QString RecordInspector::fieldLabel(std::string_view name, int line)
{
    const QString n = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (line > 0) {
        if (n == QLatin1String("state"))
            return tr("Line %1 state").arg(line);
        if (n == QLatin1String("distance"))
            return tr("Line %1 distance").arg(line);
        if (n == QLatin1String("constant"))
            return tr("Line %1 constant").arg(line);
        return tr("Line %1 fill").arg(line);
    }
    // The texts are only marked for translation here and pass through tr() at the lookup, so a
    // label follows the translation in force at that time. A name missing from the table is shown
    // as it is.
    static const QHash<QString, const char*> labels{
        {QStringLiteral("format"), QT_TR_NOOP("Format")},
        {QStringLiteral("intersectionCount"), QT_TR_NOOP("Intersection count")},
        {QStringLiteral("reserved"), QT_TR_NOOP("Reserved")},
        {QStringLiteral("x"), QT_TR_NOOP("X")},
        {QStringLiteral("y"), QT_TR_NOOP("Y")},
        {QStringLiteral("z"), QT_TR_NOOP("Z")},
        {QStringLiteral("trafficLight"), QT_TR_NOOP("Traffic light")},
        {QStringLiteral("fill"), QT_TR_NOOP("Fill")},
        {QStringLiteral("speedFactor"), QT_TR_NOOP("Speed factor")},
        {QStringLiteral("additionalPoint1"), QT_TR_NOOP("Additional point 1")},
        {QStringLiteral("additionalPoint2"), QT_TR_NOOP("Additional point 2")},
        {QStringLiteral("additionalPoint3"), QT_TR_NOOP("Additional point 3")},
        {QStringLiteral("additionalPoint4"), QT_TR_NOOP("Additional point 4")},
        {QStringLiteral("linkedPoint"), QT_TR_NOOP("Linked point")},
        {QStringLiteral("distance"), QT_TR_NOOP("Distance")},
        {QStringLiteral("constantFloat"), QT_TR_NOOP("Constant (float bits)")},
        {QStringLiteral("constantByte"), QT_TR_NOOP("Constant byte")},
        {QStringLiteral("constantFill"), QT_TR_NOOP("Constant fill")},
        {QStringLiteral("constantWord"), QT_TR_NOOP("Constant word")},
        {QStringLiteral("constantZero"), QT_TR_NOOP("Constant zero")},
        {QStringLiteral("constantFill2"), QT_TR_NOOP("Constant fill 2")},
        {QStringLiteral("additionalPointCount"), QT_TR_NOOP("Additional point count")},
        {QStringLiteral("realFirst"), QT_TR_NOOP("Real position 1")},
        {QStringLiteral("realSecond"), QT_TR_NOOP("Real position 2")},
        {QStringLiteral("generalFirst"), QT_TR_NOOP("General position 1")},
        {QStringLiteral("generalSecond"), QT_TR_NOOP("General position 2")},
    };
    const auto found = labels.constFind(n);
    return found == labels.constEnd() ? n : tr(*found);
}

void RecordInspector::setEditable(bool editable)
{
    // Shown again only when that changes: a save leaves the fields, and what is typed in them, as they are.
    if (editable == editable_)
        return;
    editable_ = editable;
    showSelected();
}

// Chooses between several items, no record and one record. The page for several items is put away
// before a record's form goes in, so the body does not hold both.
void RecordInspector::showSelected()
{
    if (showsMany())
        return showMany();
    setManyShown(false);
    const std::size_t record = document_.selected();
    // Catches an empty selection as well as a record number past the end.
    if (record >= document_.records().size()) {
        showForm(nullptr);
        heading_->setText(tr("Select a record to see its fields."));
        applyButton_->setEnabled(false);
        return;
    }
    const netfile::RecordEntry& entry = document_.records()[record];
    const std::span<const std::uint8_t> bytes = document_.recordBytes(record);
    heading_->setText(tr("%1 at byte %2").arg(RecordTableModel::recordName(entry)).arg(entry.offset));
    // The form is shared by all records of a kind, so fill has to reset everything the previous
    // record left behind: text, reasons and extra list entries.
    Form& form = formFor(entry.kind);
    for (Row& row : form.rows)
        fill(row, bytes);
    // Only the form for unplaced bytes has this label. For 100 bytes the text says 100, shows the
    // first 64 and ends in an ellipsis.
    if (form.bytes)
        form.bytes->setText(tr("These %n byte(s) are not placed as any record. They can be deleted or moved as they are:", nullptr,
                               static_cast<int>(bytes.size())) +
                            QStringLiteral("\n") + hexBytes(bytes.first(std::min<std::size_t>(bytes.size(), 64))) +
                            (bytes.size() > 64 ? QStringLiteral(" …") : QString()));
    showForm(&form);
    // The form for unplaced bytes has no rows, so there is nothing to apply.
    applyButton_->setEnabled(editable_ && !form.rows.empty());
}

// Null leaves the body without a record's form. Staying with the same form changes nothing, which
// keeps the keyboard focus in its field when only the values are refilled.
void RecordInspector::showForm(Form* form)
{
    if (form == shown_)
        return;
    // Set aside, not destroyed: one of its fields may be the one whose Enter led here.
    if (shown_) {
        body_->removeWidget(shown_->page);
        shown_->page->hide();
        shown_->page->setParent(nullptr);
    }
    shown_ = form;
    if (shown_) {
        // Position 0 is above the stretch added in the constructor. show() is needed because a
        // page is hidden when it is set aside.
        body_->insertWidget(0, shown_->page);
        shown_->page->show();
    }
}

// Built on first use and then kept. The kind is the index into forms_, which therefore needs an
// entry for each RecordKind; shown_ points at these entries, so they must not move in memory.
RecordInspector::Form& RecordInspector::formFor(RecordKind kind)
{
    Form& form = forms_.at(static_cast<std::size_t>(kind));
    if (form.page)
        return form;
    form.page = new QWidget;
    auto* grid = new QGridLayout(form.page);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    if (kind == RecordKind::PointInteraction) {
        // A point record's four line entries follow its own fields, numbered from 1.
        for (const layout::Field& f : netfile::recordFields(kind)) {
            const int line = f.offset < layout::PointInteraction::Lines
                                 ? 0
                                 : static_cast<int>((f.offset - layout::PointInteraction::Lines) / layout::LineEntry::Size) + 1;
            // The last argument makes fill list the names of line states; other one-byte fields
            // get Off and On.
            addRow(form, grid, f, fieldLabel(f.name, line), line > 0 && f.name == "state");
        }
    } else if (kind != RecordKind::Unplaced) {
        for (const layout::Field& f : netfile::recordFields(kind))
            addRow(form, grid, f, fieldLabel(f.name), false);
    } else {
        form.bytes = new QLabel;
        form.bytes->setWordWrap(true);
        form.bytes->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(form.bytes, 0, 0, 1, 2);
    }
    return form;
}

void RecordInspector::addRow(Form& form, QGridLayout* grid, const netfile::layout::Field& field, const QString& label, bool lineState)
{
    // Each field takes two grid rows, one for the editor and one for its reason, so the next one
    // starts at the grid's row count.
    form.rows.push_back(placeRow(grid, grid->rowCount(), 0, field, label, lineState).row);
}

// A field's editor with its caption at (r, c) and its reason, hidden until there is one, below it.
RecordInspector::PlacedRow RecordInspector::placeRow(QGridLayout* grid, int r, int c, const netfile::layout::Field& field,
                                                     const QString& label, bool lineState)
{
    Row row;
    row.field = field;
    row.lineState = lineState;
    // makeEditor reads row.field, so the field must be set by now.
    row.editor = makeEditor(row);
    // reasonFor finds a row by this name, so two fields of one form need different labels.
    row.editor->setAccessibleName(label);
    row.reason = new QLabel;
    row.reason->setWordWrap(true);
    row.reason->setStyleSheet(QStringLiteral("color: #a00000;"));
    row.reason->setAccessibleName(tr("%1: problem").arg(label));
    // Hidden explicitly, so that showing the page does not bring up an empty reason.
    row.reason->hide();
    auto* caption = new QLabel(label);
    caption->setBuddy(row.editor);
    grid->addWidget(caption, r, c);
    grid->addWidget(row.editor, r, c + 1);
    grid->addWidget(row.reason, r + 1, c + 1);
    return {row, caption};
}

// The field's kind decides the editor's class: a plain list for one byte, an editable list for a
// reference, a line edit for the rest. fill, parse and fillFrom cast to these classes by the same
// rule, so all four have to change together.
QWidget* RecordInspector::makeEditor(const Row& row)
{
    const layout::Field& f = row.field;
    if (f.kind == FieldKind::UInt8) {
        QComboBox* combo = newFieldList(); // a one-byte code: the traffic light's off/on, a line's state
        combo->installEventFilter(this);   // Return applies, as in every other field
        return combo;
    }
    if (f.kind == FieldKind::MainRef || f.kind == FieldKind::AdRef) {
        // Typed like the wizard's boxes, or "none" from the list (stored 0xFFFF).
        auto* combo = newFieldList();
        combo->setEditable(true);
        // With the default policy, Return would add the typed number to the list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItem(tr("none"));
        connect(combo->lineEdit(), &QLineEdit::returnPressed, this, &RecordInspector::apply);
        return combo;
    }
    auto* edit = new QLineEdit;
    connect(edit, &QLineEdit::returnPressed, this, &RecordInspector::apply);
    return edit;
}

void RecordInspector::fill(Row& row, std::span<const std::uint8_t> bytes) const
{
    const layout::Field& f = row.field;
    const bool readOnly = readOnlyKind(f.kind) || !editable_;
    // Fill and constants are shown byte for byte; only the values are read as numbers.
    const std::uint32_t stored = readOnlyKind(f.kind) && f.kind != FieldKind::Int32 ? 0 : netfile::le::loadAt(bytes, f.offset, f.width);
    // A reason belongs to the text that is about to be replaced.
    row.reason->clear();
    row.reason->hide();

    if (f.kind == FieldKind::UInt8) {
        // A value outside the known ones is shown as it is and kept unless another one is chosen.
        auto* combo = static_cast<QComboBox*>(row.editor);
        // Emptied each time, as the list may still hold the Unknown entry of another record.
        combo->clear();
        const QStringList names = row.lineState ? RecordTableModel::lineStateNames() : QStringList{tr("Off"), tr("On")};
        for (int i = 0; i < names.size(); ++i)
            combo->addItem(names[i], i);
        // With Off and On listed, a stored 7 adds “Unknown (7)” with 7 as its data, so parse reads
        // 7 back from it.
        if (stored >= static_cast<std::uint32_t>(names.size()))
            combo->addItem(tr("Unknown (%1)").arg(stored), stored);
        combo->setCurrentIndex(combo->findData(stored));
        combo->setEnabled(!readOnly);
        row.shown = combo->currentText();
        return;
    }
    if (f.kind == FieldKind::MainRef || f.kind == FieldKind::AdRef) {
        auto* combo = static_cast<QComboBox*>(row.editor);
        // Setting the index also sets the text, so it comes first; setEditText then replaces the
        // text without adding an entry. An additional point's stored value goes through
        // additionalPointNumber to become the number shown.
        combo->setCurrentIndex(0);
        combo->setEditText(stored == NoReference ? combo->itemText(0)
                                                 : QString::number(f.kind == FieldKind::AdRef
                                                                       ? netfile::additionalPointNumber(static_cast<std::uint16_t>(stored))
                                                                       : stored));
        combo->setEnabled(!readOnly);
        row.shown = combo->currentText();
        return;
    }
    auto* edit = static_cast<QLineEdit*>(row.editor);
    switch (f.kind) {
    case FieldKind::Float32:
        // The stored 32 bits are the float itself, so they are reinterpreted, not converted as a
        // number.
        edit->setText(localetext::floatText(std::bit_cast<float>(stored)));
        break;
    case FieldKind::UInt16:
        edit->setText(QString::number(stored));
        break;
    case FieldKind::Int32:
        // The bytes were loaded as an unsigned number; the cast brings back the sign, so
        // 0xFFFFFFFF shows as -1.
        edit->setText(QString::number(static_cast<std::int32_t>(stored)));
        break;
    default: // fill and constants, byte for byte
        edit->setText(hexBytes(bytes.subspan(f.offset, f.width)));
        break;
    }
    // Read-only rather than disabled, so that the text can still be selected and copied.
    edit->setReadOnly(readOnly);
    edit->setStyleSheet(readOnly ? QStringLiteral("QLineEdit { background: palette(window); }") : QString());
    row.shown = edit->text();
}

QString RecordInspector::currentText(const Row& row)
{
    if (auto* combo = qobject_cast<QComboBox*>(row.editor))
        return combo->currentText();
    return static_cast<QLineEdit*>(row.editor)->text();
}

// Turns the editor's content into the bits to store. On a refusal it returns false with reason set
// for the user and value untouched. Only FieldTextRefused is caught; another exception passes on
// to the caller.
bool RecordInspector::parse(const Row& row, std::uint32_t& value, QString& reason) const
{
    const layout::Field& f = row.field;
    if (f.kind == FieldKind::UInt8) {
        // The chosen entry carries its value as data. A list showing Mixed has no current entry
        // and would read as 0, so callers must first skip rows whose text equals row.shown.
        value = static_cast<QComboBox*>(row.editor)->currentData().toUInt();
        return true;
    }
    QString text = currentText(row).trimmed();
    // The word is translated, so it is recognised here and passed on as empty text; a box the user
    // emptied is thus treated the same as “none”.
    if ((f.kind == FieldKind::MainRef || f.kind == FieldKind::AdRef) && text == tr("none"))
        text.clear();
    try {
        value = netfile::fieldValueFromText(f, text.toStdString(), decimalSeparator());
        return true;
    } catch (const netfile::FieldTextRefused& e) {
        switch (e.reason()) {
        case netfile::FieldTextError::NotANumber:
            reason = tr("Not a number. Use “%1” as the decimal separator.").arg(QString::fromStdString(decimalSeparator()));
            break;
        case netfile::FieldTextError::BeyondSinglePrecision:
            reason = tr("Out of range: beyond single precision (about ±3.4e38).");
            break;
        case netfile::FieldTextError::NotWhole: reason = tr("Not a whole number."); break;
        case netfile::FieldTextError::CountOutOfRange: reason = tr("Out of range: a count is 0 to 65535."); break;
        case netfile::FieldTextError::NoIntersection:
            // As the wizard does: a network has an intersection at least.
            reason = tr("A network has at least one intersection: the count is 1 to 65535.");
            break;
        case netfile::FieldTextError::ReferenceOutOfRange:
            reason = tr("Out of range: a point number is 0 to 65534; choose “none” for no reference.");
            break;
        case netfile::FieldTextError::StoredAsNone:
            reason = tr("Additional point %1 cannot be referred to: it would be stored as “none”.").arg(netfile::AdPointStoredAsNone);
            break;
        }
        return false;
    }
}

// True means that no changed field was refused, not that something was stored: with nothing
// changed it returns true and emits nothing.
bool RecordInspector::apply()
{
    if (manyShown_)
        return applyMany();
    const std::size_t record = document_.selected();
    if (!editable_ || record == NetworkDocument::NoRecord || !shown_)
        return false;
    std::vector<netfile::FieldValue> values;
    bool valid = true;
    // The loop goes on after a bad field, so each bad one gets its reason in the same pass.
    // Nothing is sent unless all changed fields are valid.
    for (Row& row : shown_->rows) {
        row.reason->clear();
        row.reason->hide();
        if (readOnlyKind(row.field.kind) || currentText(row) == row.shown)
            continue; // only what the user changed is stored: the rest keeps its exact bytes
        std::uint32_t value = 0;
        QString reason;
        if (parse(row, value, reason)) {
            values.push_back({row.field.offset, value});
        } else {
            row.reason->setText(reason);
            row.reason->show();
            valid = false;
        }
    }
    if (!valid)
        return false;
    if (!values.empty())
        emit applyRequested(record, values);
    return true;
}

// isVisibleTo(this) asks whether a widget would show if the inspector did, so the answer does not
// depend on the inspector being on screen. A field without a reason and an unknown name both give
// an empty string.
QString RecordInspector::reasonFor(const QString& name) const
{
    if (manyShown_) {
        // Hidden rows are passed over, because their box or column is not in use; if a label
        // stands in two boxes, the first visible one answers.
        for (const Group& group : groups_)
            for (const std::vector<Row>* rows : {&group.rows, &group.backRows})
                for (const Row& row : *rows)
                    if (row.editor->accessibleName() == name && row.editor->isVisibleTo(this))
                        return row.reason->isVisibleTo(this) ? row.reason->text() : QString();
        return {};
    }
    if (!shown_)
        return {};
    for (const Row& row : shown_->rows)
        if (row.editor->accessibleName() == name)
            return row.reason->isVisibleTo(this) ? row.reason->text() : QString();
    return {};
}

// The plain lists have no returnPressed signal, so Return is caught here. While the popup is open
// the key is left to it, since it chooses an entry there. A caught key is consumed whether or not
// apply succeeds.
bool RecordInspector::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (combo && (key == Qt::Key_Return || key == Qt::Key_Enter) && !combo->view()->isVisible()) {
            apply();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool RecordInspector::showsMany() const
{
    const NetworkDocument::Selection& items = document_.selection();
    // Even a single road counts as many, because it can have a record for each direction. A single
    // intersection or additional point is one record and gets that record's form.
    return items.size() > 1 || !items.roads.empty();
}

// The check box is made by buildMany; until then the answer is true, the same as its initial
// state.
bool RecordInspector::bothDirections() const { return !bothDirections_ || bothDirections_->isChecked(); }

void RecordInspector::setManyShown(bool shown)
{
    // Returning when nothing changes lets showSelected call this before manyPage_ exists. Passing
    // true needs buildMany to have run.
    if (shown == manyShown_)
        return;
    manyShown_ = shown;
    // Set aside when not shown, as a record's form is: its fields are then no children to find.
    if (shown) {
        body_->insertWidget(0, manyPage_);
        manyPage_->show();
    } else {
        body_->removeWidget(manyPage_);
        manyPage_->hide();
        manyPage_->setParent(nullptr);
    }
}

void RecordInspector::buildMany()
{
    if (manyPage_)
        return;
    manyPage_ = new QWidget;
    auto* column = new QVBoxLayout(manyPage_);
    column->setContentsMargins(0, 0, 0, 0);
    const auto makeGroup = [&](GroupKind kind) -> Group& {
        Group& g = groups_.at(kind);
        g.box = new QGroupBox;
        g.grid = new QGridLayout(g.box);
        g.grid->setColumnStretch(1, 1);
        column->addWidget(g.box);
        return g;
    };
    // Fields that cannot be set are left out, as this page serves only to change several items at
    // once.
    Group& crosses = makeGroup(Intersections);
    for (const layout::Field& f : netfile::recordFields(RecordKind::CrossHeader))
        if (netfile::isSettable(f.kind))
            addGroupRow(crosses, f, fieldLabel(f.name), false, false);

    Group& roads = makeGroup(Roads);
    bothDirections_ = new QCheckBox(tr("Both directions"));
    bothDirections_->setAccessibleName(tr("Both directions"));
    bothDirections_->setToolTip(tr("Set the road's fields for both directions at once; off, each direction on its own"));
    bothDirections_->setChecked(true);
    // Spans all four columns: caption and editor for the forward direction, then the same for the
    // back one.
    roads.grid->addWidget(bothDirections_, 0, 0, 1, 4);
    for (const layout::Field& f : netfile::recordFields(RecordKind::PointInteraction)) {
        const int line = f.offset < layout::PointInteraction::Lines
                             ? 0
                             : static_cast<int>((f.offset - layout::PointInteraction::Lines) / layout::LineEntry::Size) + 1;
        if (f.name != "distance" && !(line > 0 && f.name == "state"))
            continue;
        // The back row has to follow its forward row directly, because addGroupRow finds its place
        // from the last two rows of the grid.
        addGroupRow(roads, f, fieldLabel(f.name, line), line > 0, false);
        addGroupRow(roads, f, tr("%1, back").arg(fieldLabel(f.name, line)), line > 0, true);
    }
    // Connected after setChecked above, so building the page does not call showSelected. Switching
    // refills the rows, because the forward column then stands for a different set of records.
    connect(bothDirections_, &QCheckBox::toggled, this, [this] { showSelected(); });

    Group& points = makeGroup(AdPoints);
    for (const layout::Field& f : netfile::recordFields(RecordKind::AdPointRecord))
        if (netfile::isSettable(f.kind))
            addGroupRow(points, f, fieldLabel(f.name), false, false);
}

// In the roads grid the check box is row 0, so the first forward field finds a row count of 1 and
// takes rows 1 and 2. Its back field then finds 3 and starts at 3 - 2 = 1, in columns 2 and 3.
void RecordInspector::addGroupRow(Group& group, const netfile::layout::Field& field, const QString& label, bool lineState, bool back)
{
    // A back row stands beside its forward row; each pair takes two grid rows (the second for reasons).
    const int r = back ? group.grid->rowCount() - 2 : group.grid->rowCount();
    const PlacedRow placed = placeRow(group.grid, r, back ? 2 : 0, field, label, lineState);
    if (back) {
        // Caption and editor are kept to be shown or hidden as a column. The reason is not among
        // them, as it appears only for a refused value.
        group.backWidgets.push_back(placed.caption);
        group.backWidgets.push_back(placed.row.editor);
        group.backRows.push_back(placed.row);
    } else {
        group.rows.push_back(placed.row);
    }
}

// Shows the value the records agree on, or Mixed. Stored bits are compared, not numbers, so 0.0 in
// one record and -0.0 in another count as different. A single record always agrees with itself.
void RecordInspector::fillFrom(Row& row, std::span<const std::size_t> records) const
{
    const layout::Field& f = row.field;
    if (records.empty())
        return;
    const std::span<const std::uint8_t> first = document_.recordBytes(records.front());
    const std::uint32_t value = netfile::le::loadAt(first, f.offset, f.width);
    const bool same = std::all_of(records.begin() + 1, records.end(),
                                  [&](std::size_t r) { return netfile::le::loadAt(document_.recordBytes(r), f.offset, f.width) == value; });
    if (same) {
        fill(row, first);
        // A Mixed left from an earlier selection is removed, or it would appear again once the
        // user emptied the field.
        if (auto* edit = qobject_cast<QLineEdit*>(row.editor))
            edit->setPlaceholderText({});
        else if (auto* combo = static_cast<QComboBox*>(row.editor); combo->isEditable())
            combo->lineEdit()->setPlaceholderText({});
        return;
    }
    // Mixed: nothing shown, so that only a value typed or chosen is changed.
    fill(row, first);
    // fill has set shown to the first record's text. Emptying both it and the editor makes an
    // untouched row count as unchanged: with 10 and 20 stored, a blank field changes nothing, and
    // a typed 15 is meant for both records.
    row.shown.clear();
    const QString mixed = tr("Mixed");
    if (auto* edit = qobject_cast<QLineEdit*>(row.editor)) {
        edit->clear();
        edit->setPlaceholderText(mixed);
        return;
    }
    auto* combo = static_cast<QComboBox*>(row.editor);
    if (combo->isEditable()) {
        combo->setEditText(QString());
        combo->lineEdit()->setPlaceholderText(mixed);
    } else {
        // The other values the items hold are listed too: one of them may be the one chosen.
        combo->setPlaceholderText(mixed);
        // Without a current entry currentText is empty and so matches the cleared row.shown.
        combo->setCurrentIndex(-1);
    }
}

// The order counts: the page must exist before it goes into the body, and a single record's form
// leaves the body first.
void RecordInspector::showMany()
{
    buildMany();
    showForm(nullptr);
    setManyShown(true);
    const NetworkDocument::Selection& items = document_.selection();
    heading_->setText(tr("%n item(s) selected", nullptr, static_cast<int>(items.size())));

    // A kind whose items are each one record: its box shows the fields those records share.
    const auto showRecords = [this](Group& group, const QString& title, std::span<const std::uint32_t> numbers, const auto& items) {
        group.box->setVisible(!numbers.empty());
        if (numbers.empty())
            return;
        group.box->setTitle(title);
        // The selection's numbers index the document's items, not its records, so each is looked
        // up for the record it stands for.
        std::vector<std::size_t> records;
        records.reserve(numbers.size());
        for (const std::uint32_t n : numbers)
            records.push_back(items[n].record);
        for (Row& row : group.rows)
            fillFrom(row, records);
    };
    showRecords(groups_[Intersections], tr("Intersections: %1").arg(items.intersections.size()), items.intersections,
                document_.crosses());

    Group& roads = groups_[Roads];
    roads.box->setVisible(!items.roads.empty());
    if (!items.roads.empty()) {
        roads.box->setTitle(tr("Roads: %1").arg(items.roads.size()));
        std::vector<std::size_t> forward, back;
        // A direction the road does not have comes as NoRecord and is left out, so the two lists
        // may differ in length.
        for (const NetworkDocument::LaneRecords& lanes : document_.laneRecords(items.roads)) {
            if (lanes.forward != NetworkDocument::NoRecord)
                forward.push_back(lanes.forward);
            if (lanes.back != NetworkDocument::NoRecord)
                back.push_back(lanes.back);
        }
        const bool both = bothDirections();
        for (QWidget* w : roads.backWidgets)
            w->setVisible(!both);
        // With the back column hidden, its share of the width goes to the forward fields, so that
        // a lane state's name is not cut short.
        roads.grid->setColumnStretch(3, both ? 0 : 1);
        // With both directions set together, the forward rows stand for every lane record. A road
        // with two records and one with only a forward record give 2 forward and 1 back, 3
        // compared in all, and a road whose directions differ shows Mixed.
        std::vector<std::size_t> all = forward;
        if (both)
            all.insert(all.end(), back.begin(), back.end());
        for (Row& row : roads.rows)
            fillFrom(row, all);
        for (Row& row : roads.backRows) {
            if (!both)
                fillFrom(row, back);
            // Needed when both directions are set together: fillFrom does not run for the back
            // rows then, and an old reason would stay behind without its field.
            row.reason->hide();
        }
    }

    showRecords(groups_[AdPoints], tr("Additional points: %1").arg(items.adPoints.size()), items.adPoints, document_.adPoints());
    applyButton_->setEnabled(editable_);
}

// Collects the changed fields of one box as apply does for a single record. The values carry only
// a field offset; applyMany pairs them with each record they are for.
bool RecordInspector::changedValues(std::vector<Row>& rows, std::vector<netfile::FieldValue>& values) const
{
    bool valid = true;
    for (Row& row : rows) {
        row.reason->clear();
        row.reason->hide();
        if (readOnlyKind(row.field.kind) || currentText(row) == row.shown)
            continue;
        std::uint32_t value = 0;
        QString reason;
        if (parse(row, value, reason)) {
            values.push_back({row.field.offset, value});
        } else {
            row.reason->setText(reason);
            row.reason->show();
            valid = false;
        }
    }
    return valid;
}

// Checks the boxes first and builds the changes only when all are valid, so one refused field
// keeps the others from being sent too.
bool RecordInspector::applyMany()
{
    if (!editable_)
        return false;
    const NetworkDocument::Selection items = document_.selection();
    std::vector<netfile::FieldValue> crossValues, roadValues, backValues, pointValues;
    const bool both = bothDirections();
    bool valid = changedValues(groups_[Intersections].rows, crossValues);
    // The call stands to the left of &&, so it runs even after an earlier box was refused and
    // shows its own reasons as well.
    valid = changedValues(groups_[Roads].rows, roadValues) && valid;
    if (!both)
        valid = changedValues(groups_[Roads].backRows, backValues) && valid;
    valid = changedValues(groups_[AdPoints].rows, pointValues) && valid;
    if (!valid)
        return false;

    std::vector<netfile::RecordFieldValues> changes;
    // Skips the NoRecord of a missing direction, and skips items of a box in which nothing was
    // changed.
    const auto add = [&](std::size_t record, const std::vector<netfile::FieldValue>& values) {
        if (record != NetworkDocument::NoRecord && !values.empty())
            changes.push_back({record, values});
    };
    for (const std::uint32_t n : items.intersections)
        add(document_.crosses()[n].record, crossValues);
    // With both directions ticked, a new distance for a road with two records gives two entries.
    // Unticked, the same change in the forward field alone gives one.
    for (const NetworkDocument::LaneRecords& lanes : document_.laneRecords(items.roads)) {
        add(lanes.forward, roadValues);
        add(lanes.back, both ? roadValues : backValues);
    }
    for (const std::uint32_t n : items.adPoints)
        add(document_.adPoints()[n].record, pointValues);
    // One signal carries the changes for the whole selection. As in apply, true is also the answer
    // when nothing was changed.
    if (!changes.empty())
        emit applyToRecordsRequested(changes);
    return true;
}
