/*
 * Collects the properties of an intersection and the links of its points, and appends one record
 * per press of SetCross or SetIntForOnePoint. Both handlers take the same path: pick a slot in the
 * wizard's shared buffers, encode the fields into it, append the bytes to the work file, then
 * announce success. Labels are measured on first show, and FormShow fills the cross list from the
 * header that TForm1 encoded. The wizard's crossListFilled flag keeps that list from being
 * refilled until clearCrossList resets it. Next> writes no record and only moves on.
 */
#include "Unit2.h"

#include "AccessibleNames.h"
#include "Controls.h"
#include "Look.h"
#include "NumberList.h"
#include "UserDialogs.h"
#include "Wizard.h"

#include "netfile/Decode.h"
#include "netfile/Records.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <array>

namespace {

// In LineState order: an item's index is its state's code.
const QStringList LineStateItems = [] {
    QStringList items;
    for (std::string_view name : netfile::LineStateNames)
        items << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    return items;
}();
// Both names are taken from LineStateItems and must stay below it, since the objects of one source
// file are initialised in the order they are written.
const QString NotActive = LineStateItems[0];
const QString Active = LineStateItems[2];
const QString DistanceToLine = QStringLiteral("Distance to line(m)");
const QString DefaultLineDistance = QStringLiteral("4");

// Shows the item in an editable box, replacing any text typed over it.
void chooseItem(QComboBox* box, const QString& item)
{
    const int index = LineStateItems.indexOf(item);
    box->setCurrentIndex(index);
    box->setEditText(item);
}

} // namespace

TForm2::TForm2(ui::Wizard& wizard)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      wizard_(wizard)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Cross Properties"));
    ui::applyWindowLook(this);
    // Created hidden: its labels are measured when it first shows.
    ui::sizeLabelsWhenShown(this);
    resize(599, 349);
    move(264, 180);

    Label1 = ui::makeLabel(this, "Label1", QStringLiteral("Cross"), 8, 0);
    ListBox1 = new ui::NumberList(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 16, 57, 289);
    GroupBox4 = ui::makeGroupBox(this, "GroupBox4", QStringLiteral("Interaction with other crosses"), {328, 8, 265, 297});
    GroupBox7 = ui::makeGroupBox(this, "GroupBox7", QStringLiteral("Cross properties"), {72, 8, 249, 297});
    Button2 = ui::makeButton(this, "Button2", QStringLiteral("Next>"), {240, 312, 145, 24});

    // The order matters: the first two calls use GroupBox7 and GroupBox4 as parents, createLines
    // needs the GroupBox8 that createInteraction makes, and the tab order, connections and
    // descriptions need every control to exist.
    createCrossProperties();
    createInteraction();
    createLines();
    setTabOrders();
    connectHandlers();
    describeControls();
    // Qt calls the event filter installed last first, so this one sees the Show event before the
    // one from sizeLabelsWhenShown. fitCaptions therefore sizes the labels itself and ends the
    // wait, and the other filter then finds nothing left to do.
    ui::fitCaptionsWhenShown(this);
    ui::nameControlsWhenShown(this);
}

void TForm2::createCrossProperties()
{
    GroupBox1 = ui::makeGroupBox(GroupBox7, "GroupBox1", QStringLiteral("Coordinates"), {8, 24, 105, 185});
    Label2 = ui::makeLabel(GroupBox1, "Label2", QStringLiteral("X"), 40, 16, 16);
    Edit1 = ui::makeEdit(GroupBox1, "Edit1", {16, 40, 65, 21});
    Label3 = ui::makeLabel(GroupBox1, "Label3", QStringLiteral("Y"), 40, 72, 16);
    Edit2 = ui::makeEdit(GroupBox1, "Edit2", {16, 96, 65, 21});
    Label4 = ui::makeLabel(GroupBox1, "Label4", QStringLiteral("Z"), 40, 128, 16);
    Edit3 = ui::makeEdit(GroupBox1, "Edit3", {16, 152, 65, 21});

    GroupBox3 = ui::makeGroupBox(GroupBox7, "GroupBox3", QStringLiteral("Additional points"), {128, 24, 105, 185});
    CheckBox2 = ui::makeCheckBox(GroupBox3, "CheckBox2", QStringLiteral("Point1:"), {8, 24, 57, 17});
    Edit5 = ui::makeEdit(GroupBox3, "Edit5", {64, 24, 25, 21});
    CheckBox3 = ui::makeCheckBox(GroupBox3, "CheckBox3", QStringLiteral("Point2:"), {8, 64, 57, 17});
    Edit12 = ui::makeEdit(GroupBox3, "Edit12", {64, 64, 25, 21});
    CheckBox4 = ui::makeCheckBox(GroupBox3, "CheckBox4", QStringLiteral("Point3:"), {8, 104, 57, 17});
    Edit13 = ui::makeEdit(GroupBox3, "Edit13", {64, 104, 25, 21});
    CheckBox5 = ui::makeCheckBox(GroupBox3, "CheckBox5", QStringLiteral("Point4:"), {8, 144, 57, 17});
    Edit14 = ui::makeEdit(GroupBox3, "Edit14", {64, 144, 25, 21});

    GroupBox2 = ui::makeGroupBox(GroupBox7, "GroupBox2", QStringLiteral("Speed factor"), {8, 216, 105, 73});
    // The box must start with the proposal exactly as the wizard gives it: replaceProposal later
    // compares the text with the previous proposal and writes the new one only on a match.
    Edit4 = ui::makeEdit(GroupBox2, "Edit4", {8, 32, 73, 21}, wizard_.speedFactorProposal());

    CheckBox1 = ui::makeCheckBox(GroupBox7, "CheckBox1", QStringLiteral("Semafor"), {152, 232, 81, 17});
    Button1 = ui::makeButton(GroupBox7, "Button1", QStringLiteral("SetCross"), {128, 264, 105, 25});
}

void TForm2::createInteraction()
{
    ComboBox5 = ui::makeComboBox(GroupBox4, "ComboBox5",
                                 {QStringLiteral("1 точка"), QStringLiteral("2 точка"), QStringLiteral("3 точка"),
                                  QStringLiteral("4 точка")},
                                 {8, 24, 89, 21}, false);
    // Adding items to an empty drop-down makes the first one current. This undoes it, so
    // Button5Click sees an index of -1 until a point is chosen.
    ComboBox5->setCurrentIndex(-1);
    CheckBox6 = ui::makeCheckBox(GroupBox4, "CheckBox6", QStringLiteral("Empty point"), {8, 48, 81, 17});
    GroupBox5 = ui::makeGroupBox(GroupBox4, "GroupBox5", QStringLiteral("№Point"), {104, 16, 73, 49});
    Edit6 = ui::makeEdit(GroupBox5, "Edit6", {8, 16, 57, 21});
    GroupBox6 = ui::makeGroupBox(GroupBox4, "GroupBox6", QStringLiteral("Distance"), {184, 16, 73, 49});
    Edit7 = ui::makeEdit(GroupBox6, "Edit7", {8, 16, 57, 21});
    GroupBox8 = ui::makeGroupBox(GroupBox4, "GroupBox8", QStringLiteral("Description interaction for each line"),
                                 {8, 72, 249, 185});
    Button5 = ui::makeButton(GroupBox4, "Button5", QStringLiteral("SetIntForOnePoint"), {80, 264, 97, 25});
}

void TForm2::createLines()
{
    // The reference fields are bound to the form's own pointer members, so assigning through a row
    // in the loop below sets Label6, ComboBox1 and the others directly.
    struct Row {
        QLabel*& label;
        const char* labelName;
        const char* text;
        QComboBox*& state;
        const char* stateName;
        const QString& initialState;
        QLabel*& distanceLabel;
        const char* distanceLabelName;
        QLineEdit*& distance;
        const char* distanceName;
        int y;
    };
    const Row rows[] = {
        {Label6, "Label6", "Line 1", ComboBox1, "ComboBox1", Active, Label7, "Label7", Edit8, "Edit8", 16},
        {Label9, "Label9", "Line 2", ComboBox2, "ComboBox2", Active, Label8, "Label8", Edit9, "Edit9", 56},
        {Label11, "Label11", "Line 3", ComboBox3, "ComboBox3", NotActive, Label10, "Label10", Edit10, "Edit10", 96},
        {Label13, "Label13", "Line 4", ComboBox4, "ComboBox4", NotActive, Label12, "Label12", Edit11, "Edit11", 136},
    };
    for (const Row& row : rows) {
        row.label = ui::makeLabel(GroupBox8, row.labelName, QString::fromLatin1(row.text), 8, row.y);
        row.state = ui::makeComboBox(GroupBox8, row.stateName, LineStateItems, {8, row.y + 16, 129, 21}, true);
        chooseItem(row.state, row.initialState);
        row.distanceLabel = ui::makeLabel(GroupBox8, row.distanceLabelName, DistanceToLine, 144, row.y);
        row.distance = ui::makeEdit(GroupBox8, row.distanceName, {144, row.y + 16, 73, 21}, DefaultLineDistance);
    }
}

void TForm2::describeControls()
{
    ui::describeBy(ListBox1, {Label1});
    ui::describeBy(Edit1, {GroupBox1, Label2});
    ui::describeBy(Edit2, {GroupBox1, Label3});
    ui::describeBy(Edit3, {GroupBox1, Label4});
    ui::describeBy(Edit5, {CheckBox2});
    ui::describeBy(Edit12, {CheckBox3});
    ui::describeBy(Edit13, {CheckBox4});
    ui::describeBy(Edit14, {CheckBox5});
    // Four lines with the same captions: each field says its line.
    ui::describeBy(ComboBox1, {Label6});
    ui::describeBy(Edit8, {Label6, Label7});
    ui::describeBy(ComboBox2, {Label9});
    ui::describeBy(Edit9, {Label9, Label8});
    ui::describeBy(ComboBox3, {Label11});
    ui::describeBy(Edit10, {Label11, Label10});
    ui::describeBy(ComboBox4, {Label13});
    ui::describeBy(Edit11, {Label13, Label12});
}

void TForm2::setTabOrders()
{
    // Window: the list, then the interaction box, then the cross box, then "Next>"; inside each
    // box its own designed order.
    ui::setTabChain({ListBox1,
                     Edit6, Edit7, ComboBox5,
                     ComboBox2, Edit9, ComboBox3, Edit10, ComboBox4, Edit11, ComboBox1, Edit8,
                     Button5, CheckBox6,
                     CheckBox1, Edit4,
                     Edit5, Edit12, Edit13, Edit14, CheckBox2, CheckBox3, CheckBox4, CheckBox5,
                     Edit1, Edit2, Edit3, Button1,
                     Button2});
}

void TForm2::connectHandlers()
{
    connect(Button1, &QPushButton::clicked, this, ui::guarded(this, &TForm2::Button1Click));
    connect(Button5, &QPushButton::clicked, this, ui::guarded(this, &TForm2::Button5Click));
    connect(Button2, &QPushButton::clicked, this, ui::guarded(this, &TForm2::Button2Click));
    // toggled is emitted for a change made by setChecked as well as by a click, so the fields
    // follow the box however its state changes.
    connect(CheckBox6, &QCheckBox::toggled, this, ui::guarded(this, &TForm2::CheckBox6Click));
    connect(&wizard_, &ui::Wizard::speedFactorProposalChanged, this,
            [this](const QString& previous, const QString& current) { ui::replaceProposal(Edit4, previous, current); });
}

void TForm2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Only a show requested by the program runs FormShow.
    if (!event->spontaneous())
        wizard_.run([this] { FormShow(); });
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // No close box: a run only leaves this window through "Next>".
    if (!ui::refuseCloseBox(event))
        QWidget::closeEvent(event);
}

// Fills the list once per run of the wizard state. A header count of 3 gives the entries 0, 1 and
// 2. Showing the window again leaves the list alone, because a refill would reset the model and
// lose the selected cross.
void TForm2::FormShow()
{
    ui::WizardState& state = wizard_.state();
    if (state.crossListFilled)
        return;
    ListBox1->fill(netfile::decodeNetworkHeader(wizard_.buffers().networkHeader).intersectionCount);
    state.crossListFilled = true;
}

void TForm2::Button1Click()
{
    const int n = ListBox1->selectedIndex();
    // Beyond the 1000 slots, or with nothing selected, the record is built in the scratch slot.
    netfile::CrossHeaderEncoder record(wizard_.buffers().crossSlot(n));
    record.setX(wizard_.floatField(Edit1));
    record.setY(wizard_.floatField(Edit2));
    record.setZ(wizard_.floatField(Edit3));
    record.setTrafficLight(CheckBox1->isChecked());
    record.setSpeedFactor(wizard_.floatField(Edit4));
    const std::array<std::pair<const QCheckBox*, const QLineEdit*>, 4> points{
        {{CheckBox2, Edit5}, {CheckBox3, Edit12}, {CheckBox4, Edit13}, {CheckBox5, Edit14}}};
    // k arrives as a compile-time constant counting from 1, so it can be a template argument as
    // well as an index. With k = 3, points[2] pairs CheckBox4 with Edit13.
    netfile::forEachOfFour([&](auto k) {
        const auto [ticked, number] = points[k - 1];
        // The number is read only when its box is ticked; whatever stands beside an unticked box
        // is ignored and the point is passed as nullopt.
        record.setAdditionalPoint<k>(ticked->isChecked() ? std::optional(wizard_.intField(number)) : std::nullopt);
    });
    wizard_.workFile().append(record.bytes());
    wizard_.dialogs().showInfo(QStringLiteral("Complete for:") + QString::number(n));
}

// Goes by the text shown, not by the current index, because the boxes are editable and typed text
// can differ from the chosen item. The text must match an item exactly, case included; its
// position is then the state's code, so the third item gives 2. Text that matches no item gives
// nullopt.
std::optional<netfile::LineState> TForm2::lineState(const QComboBox* box)
{
    const int index = box->findText(box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 || index > 3)
        return std::nullopt;
    return static_cast<netfile::LineState>(index);
}

void TForm2::Button5Click()
{
    const int p = ComboBox5->currentIndex();
    netfile::PointInteractionEncoder record(wizard_.buffers().interactionSlot(p));
    record.setLinkedPoint(wizard_.intField(Edit6));
    record.setDistance(wizard_.floatField(Edit7));
    record.setConstants();
    const std::array<std::pair<const QComboBox*, const QLineEdit*>, 4> lines{
        {{ComboBox1, Edit8}, {ComboBox2, Edit9}, {ComboBox3, Edit10}, {ComboBox4, Edit11}}};
    netfile::forEachOfFour([&](auto k) {
        const auto [state, distance] = lines[k - 1];
        record.setLineState<k>(lineState(state));
        // Read for all four lines whatever their state, so a line set to NotActive still has its
        // distance encoded.
        record.setLineDistance<k>(wizard_.floatField(distance));
    });
    // Written before it is announced, so a failed write is never reported as complete.
    wizard_.workFile().append(record.bytes());
    // The index counts from 0 but the points are captioned from 1: the third point has p = 2 and
    // is announced as 3. Crosses are announced without this shift, as their list starts at 0.
    wizard_.dialogs().showInfo(QStringLiteral("Complete for:") + QString::number(p + 1));
}

void TForm2::Button2Click()
{
    wizard_.toAdditionalPoints();
}

void TForm2::clearCrossList()
{
    // The list and the flag change together: with the flag left set, the next FormShow would
    // return early and the list would stay empty.
    ListBox1->clear();
    wizard_.state().crossListFilled = false;
}

// Presets the interaction fields and writes no record; Button5Click reads them afterwards. Ticking
// puts 65535 in Edit6, sets both kinds of distance to 0 and makes all four lines NotActive.
// Unticking does not bring back what was typed before: Edit6 and Edit7 become empty, and the lines
// return to their starting values.
void TForm2::CheckBox6Click()
{
    const bool empty = CheckBox6->isChecked();
    Edit6->setText(empty ? QStringLiteral("65535") : QString());
    Edit7->setText(empty ? QStringLiteral("0") : QString());
    const std::array<std::pair<QComboBox*, const QString*>, 4> states{
        {{ComboBox1, &Active}, {ComboBox2, &Active}, {ComboBox3, &NotActive}, {ComboBox4, &NotActive}}};
    for (const auto& [box, designed] : states)
        chooseItem(box, empty ? NotActive : *designed);
    for (QLineEdit* distance : {Edit8, Edit9, Edit10, Edit11})
        distance->setText(empty ? QStringLiteral("0") : DefaultLineDistance);
}
