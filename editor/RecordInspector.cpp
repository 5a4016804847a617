#include "RecordInspector.h"

#include "RecordTableModel.h"

#include "netfile/Conversions.h"
#include "netfile/Decode.h"
#include "netfile/Error.h"
#include "netfile/LittleEndian.h"
#include "netfile/Records.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>
#include <bit>
#include <charconv>
#include <cstring>

namespace layout = netfile::layout;
using netfile::layout::FieldKind;
using netfile::RecordKind;

namespace {

constexpr std::uint16_t NoReference = netfile::NoPoint;
// Additional points are numbered 0..65534; number 32767 would be stored as 0xFFFF, which means none.
constexpr std::int32_t LargestReference = 65534;
constexpr std::int32_t AdPointStoredAsNone = 0xFFFF - 0x8000;

// The decimal separator the wizard reads: the locale's first character, else ".".
std::string decimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    if (point.isEmpty())
        return ".";
    return point.left(point.at(0).isHighSurrogate() && point.size() > 1 ? 2 : 1).toStdString();
}

// The shortest text that reads back as the same single-precision value, with the locale's
// decimal separator (the stored value is a float: a double's digits would show noise).
QString floatText(std::uint32_t bits)
{
    std::array<char, 64> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), std::bit_cast<float>(bits)).ptr;
    return QString::fromLatin1(text.data(), end - text.data()).replace(QLatin1Char('.'), QString::fromStdString(decimalSeparator()));
}

QString hexBytes(std::span<const std::uint8_t> bytes)
{
    QStringList parts;
    for (std::uint8_t b : bytes)
        parts << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(' '));
}

// On Unix, Qt's own accessible combo box gives its current text as its name (leaving the name
// to a label relation), so a screen reader would announce "none" or "Active" instead of "Linked
// point" or "Line 1 state". The inspector's lists are named as every other field is, with the
// current text as their value; they keep the combo box's children and actions.
constexpr const char* FieldListProperty = "zarnFieldList";

class FieldListAccessible : public QAccessibleWidget {
public:
    explicit FieldListAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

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

QAccessibleInterface* fieldListFactory(const QString&, QObject* object)
{
    auto* combo = qobject_cast<QComboBox*>(object);
    return combo && combo->property(FieldListProperty).toBool() ? new FieldListAccessible(combo) : nullptr;
}

// A field's list, named as its field.
QComboBox* newFieldList()
{
    static const bool installed = (QAccessible::installFactory(fieldListFactory), true);
    Q_UNUSED(installed);
    auto* combo = new QComboBox;
    combo->setProperty(FieldListProperty, true);
    return combo;
}

bool readOnlyKind(FieldKind kind)
{
    // The header's format value is a constant of the file, stored as a 32-bit number.
    return kind == FieldKind::Fill || kind == FieldKind::Constant || kind == FieldKind::Int32;
}

} // namespace

RecordInspector::RecordInspector(const NetworkDocument& document, QWidget* parent)
    : QWidget(parent), document_(document), heading_(new QLabel), form_(new QWidget), grid_(new QGridLayout(form_)),
      applyButton_(new QPushButton(tr("Apply")))
{
    heading_->setWordWrap(true);
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    applyButton_->setAccessibleName(tr("Apply"));
    applyButton_->setToolTip(tr("Apply every changed field of this record as one step (Enter)"));
    grid_->setColumnStretch(1, 1);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(form_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(applyButton_);
    layout->addLayout(buttons);

    connect(applyButton_, &QPushButton::clicked, this, &RecordInspector::apply);
    showRecord(NetworkDocument::NoRecord);
}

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
    showRecord(record_);
}

void RecordInspector::clearRows()
{
    rows_.clear();
    // Later, not now: the field whose Enter applied the record is still in its signal.
    while (QLayoutItem* item = grid_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
}

void RecordInspector::showRecord(std::size_t record)
{
    clearRows();
    const auto& records = document_.records();
    record_ = record < records.size() ? record : NetworkDocument::NoRecord;
    if (record_ == NetworkDocument::NoRecord) {
        heading_->setText(tr("Select a record to see its fields."));
        applyButton_->setEnabled(false);
        return;
    }
    const netfile::RecordEntry& entry = records[record_];
    const std::span<const std::uint8_t> bytes = document_.recordBytes(record_);
    heading_->setText(tr("%1 at byte %2").arg(RecordTableModel::recordName(entry)).arg(entry.offset));
    switch (entry.kind) {
    case RecordKind::NetworkHeader:
        addFields(layout::NetworkHeaderFields, 0, 0, bytes);
        break;
    case RecordKind::CrossHeader:
        addFields(layout::CrossHeaderFields, 0, 0, bytes);
        break;
    case RecordKind::PointInteraction:
        addFields(layout::PointInteractionFields, 0, 0, bytes);
        break;
    case RecordKind::AdPointsHeader:
        addFields(layout::AdPointsHeaderFields, 0, 0, bytes);
        break;
    case RecordKind::AdPointRecord:
        addFields(layout::AdPointRecordFields, 0, 0, bytes);
        break;
    case RecordKind::Unplaced: {
        auto* text = new QLabel(tr("These %n byte(s) are not placed as any record. They can be deleted or moved as they are:", nullptr,
                                   static_cast<int>(bytes.size())) +
                                QStringLiteral("\n") + hexBytes(bytes.first(std::min<std::size_t>(bytes.size(), 64))) +
                                (bytes.size() > 64 ? QStringLiteral(" …") : QString()));
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid_->addWidget(text, 0, 0, 1, 2);
        break;
    }
    }
    // The fields at the top, the room left below them.
    grid_->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid_->rowCount(), 0);
    applyButton_->setEnabled(editable_ && !rows_.empty());
}

void RecordInspector::addFields(std::span<const netfile::layout::Field> fields, std::size_t base, int line,
                                std::span<const std::uint8_t> bytes)
{
    for (const layout::Field& f : fields) {
        if (f.kind == FieldKind::LineEntries) {
            for (std::size_t k = 0; k < layout::PointInteraction::LineCount; ++k)
                addFields(layout::LineEntryFields, base + f.offset + k * layout::LineEntry::Size, static_cast<int>(k) + 1, bytes);
            continue;
        }
        layout::Field placed = f;
        placed.offset += base;
        addRow(placed, fieldLabel(f.name, line), line > 0 && f.name == "state", bytes);
    }
}

void RecordInspector::addRow(const netfile::layout::Field& field, const QString& label, bool lineState,
                             std::span<const std::uint8_t> bytes)
{
    Row row;
    row.field = field;
    row.lineState = lineState;
    row.editor = makeEditor(row, bytes);
    row.editor->setAccessibleName(label);
    row.reason = new QLabel;
    row.reason->setWordWrap(true);
    row.reason->setStyleSheet(QStringLiteral("color: #a00000;"));
    row.reason->setAccessibleName(tr("%1: problem").arg(label));
    row.reason->hide();
    auto* caption = new QLabel(label);
    caption->setBuddy(row.editor);
    const int r = grid_->rowCount();
    grid_->addWidget(caption, r, 0);
    grid_->addWidget(row.editor, r, 1);
    grid_->addWidget(row.reason, r + 1, 1);
    rows_.push_back(row);
}

QWidget* RecordInspector::makeEditor(Row& row, std::span<const std::uint8_t> bytes)
{
    const layout::Field& f = row.field;
    const bool readOnly = readOnlyKind(f.kind) || !editable_;
    // Fill and constants are shown byte for byte and may be of any width (the cross header's
    // fill is 3 bytes): only a field read as a number is loaded as one.
    const bool number = f.kind != FieldKind::Fill && f.kind != FieldKind::Constant;
    const std::uint32_t stored = number ? netfile::le::loadAt(bytes, f.offset, f.width) : 0;
    QWidget* editor = nullptr;

    if (f.kind == FieldKind::UInt8) {
        // A one-byte code: the traffic light's off/on, a line's state. A value outside the
        // known ones is shown as it is and kept unless another one is chosen.
        auto* combo = newFieldList();
        const QStringList names = row.lineState ? QStringList{tr("Not active"), tr("Train"), tr("Active"), tr("Parking")}
                                                : QStringList{tr("Off"), tr("On")};
        for (int i = 0; i < names.size(); ++i)
            combo->addItem(names[i], i);
        if (stored >= static_cast<std::uint32_t>(names.size()))
            combo->addItem(tr("Unknown (%1)").arg(stored), stored);
        combo->setCurrentIndex(combo->findData(stored));
        combo->setEnabled(!readOnly);
        row.shown = combo->currentText();
        return combo;
    }
    if (f.kind == FieldKind::MainRef || f.kind == FieldKind::AdRef) {
        // Typed like the wizard's boxes, or "none" from the list (stored 0xFFFF).
        auto* combo = newFieldList();
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItem(tr("none"));
        if (stored == NoReference)
            combo->setCurrentIndex(0);
        else
            combo->setEditText(QString::number(f.kind == FieldKind::AdRef ? netfile::additionalPointNumber(static_cast<std::uint16_t>(stored))
                                                                          : stored));
        combo->setEnabled(!readOnly);
        connect(combo->lineEdit(), &QLineEdit::returnPressed, this, &RecordInspector::apply);
        row.shown = combo->currentText();
        return combo;
    }
    auto* edit = new QLineEdit;
    switch (f.kind) {
    case FieldKind::Float32:
        edit->setText(floatText(stored));
        break;
    case FieldKind::UInt16:
        edit->setText(QString::number(stored));
        break;
    case FieldKind::Int32:
        edit->setText(QString::number(static_cast<std::int32_t>(stored)));
        break;
    default: // fill and constants, byte for byte
        edit->setText(hexBytes(bytes.subspan(f.offset, f.width)));
        break;
    }
    edit->setReadOnly(readOnly);
    if (readOnly)
        edit->setStyleSheet(QStringLiteral("QLineEdit { background: palette(window); }"));
    connect(edit, &QLineEdit::returnPressed, this, &RecordInspector::apply);
    row.shown = edit->text();
    editor = edit;
    return editor;
}

QString RecordInspector::currentText(const Row& row)
{
    if (auto* combo = qobject_cast<QComboBox*>(row.editor))
        return combo->currentText();
    return static_cast<QLineEdit*>(row.editor)->text();
}

bool RecordInspector::parse(const Row& row, std::uint32_t& value, QString& reason) const
{
    const layout::Field& f = row.field;
    const QString text = currentText(row).trimmed();
    try {
        switch (f.kind) {
        case FieldKind::Float32:
            value = netfile::float32Bits(netfile::parseFloatField(text.toStdString(), decimalSeparator()));
            return true;
        case FieldKind::UInt8: {
            auto* combo = static_cast<QComboBox*>(row.editor);
            value = combo->currentData().toUInt();
            return true;
        }
        case FieldKind::UInt16: {
            const std::int32_t n = netfile::parseIntField(text.toStdString());
            if (n < 0 || n > 0xFFFF) {
                reason = tr("Out of range: a count is 0 to 65535.");
                return false;
            }
            if (n == 0 && f.name == "intersectionCount") {
                // As the wizard does: a network has an intersection at least.
                reason = tr("A network has at least one intersection: the count is 1 to 65535.");
                return false;
            }
            value = static_cast<std::uint32_t>(n);
            return true;
        }
        case FieldKind::MainRef:
        case FieldKind::AdRef: {
            if (text.isEmpty() || text == tr("none")) {
                value = NoReference;
                return true;
            }
            const std::int32_t n = netfile::parseIntField(text.toStdString());
            if (n < 0 || n > LargestReference) {
                reason = tr("Out of range: a point number is 0 to 65534; choose “none” for no reference.");
                return false;
            }
            if (f.kind == FieldKind::AdRef && n == AdPointStoredAsNone) {
                reason = tr("Additional point 32767 cannot be referred to: it would be stored as “none”.");
                return false;
            }
            value = f.kind == FieldKind::AdRef ? netfile::additionalPointRef(n) : netfile::mainPointRef(n);
            return true;
        }
        default:
            return false;
        }
    } catch (const netfile::Error& e) {
        const std::string what = e.what();
        if (f.kind == FieldKind::Float32)
            reason = what.find("overflow") != std::string::npos ? tr("Out of range: beyond single precision (about ±3.4e38).")
                                                                : tr("Not a number. Use “%1” as the decimal separator.")
                                                                      .arg(QString::fromStdString(decimalSeparator()));
        else
            reason = tr("Not a whole number.");
        return false;
    }
}

bool RecordInspector::apply()
{
    if (!editable_ || record_ == NetworkDocument::NoRecord)
        return false;
    const std::span<const std::uint8_t> old = document_.recordBytes(record_);
    QByteArray bytes(reinterpret_cast<const char*>(old.data()), static_cast<qsizetype>(old.size()));
    const std::span<std::uint8_t> out(reinterpret_cast<std::uint8_t*>(bytes.data()), old.size());
    bool valid = true;
    for (Row& row : rows_) {
        row.reason->clear();
        row.reason->hide();
        if (readOnlyKind(row.field.kind) || currentText(row) == row.shown)
            continue; // only what the user changed is stored: the rest keeps its exact bytes
        std::uint32_t value = 0;
        QString reason;
        if (parse(row, value, reason)) {
            netfile::le::storeAt(out, row.field.offset, row.field.width, value);
        } else {
            row.reason->setText(reason);
            row.reason->show();
            valid = false;
        }
    }
    if (!valid)
        return false;
    if (std::memcmp(bytes.constData(), old.data(), old.size()) != 0)
        emit applyRequested(record_, bytes);
    return true;
}

QString RecordInspector::reasonFor(const QString& name) const
{
    for (const Row& row : rows_)
        if (row.editor->accessibleName() == name)
            return row.reason->isVisibleTo(this) ? row.reason->text() : QString();
    return {};
}
