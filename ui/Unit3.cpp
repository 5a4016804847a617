#include "Unit3.h"

#include "AccessibleNames.h"
#include "Controls.h"
#include "Look.h"
#include "NumberList.h"
#include "UserDialogs.h"
#include "Wizard.h"

#include "netfile/Decode.h"
#include "netfile/Error.h"

#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm3::TForm3(ui::Wizard& wizard)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      wizard_(wizard)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Additional points"));
    ui::applyWindowLook(this);
    // Created hidden: its labels are measured when it first shows.
    ui::sizeLabelsWhenShown(this);
    setFixedSize(617, 224);
    move(264, 179);

    Button2 = ui::makeButton(this, "Button2", QStringLiteral("Finish"), {464, 192, 145, 25});
    createHeaderBox();
    ListBox1 = new ui::NumberList(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(216, 8, 73, 177);
    createParameters();
    setTabOrders();
    connectHandlers();
    describeControls();
    ui::fitCaptionsWhenShown(this);
    ui::nameControlsWhenShown(this);
    // The first control in tab order that takes the focus when the window appears.
    Button2->setFocus();
}

void TForm3::createHeaderBox()
{
    GroupBox1 = ui::makeGroupBox(this, "GroupBox1", QStringLiteral("Handle of Additional points"), {8, 8, 201, 177});
    Label1 = ui::makeLabel(GroupBox1, "Label1", QStringLiteral("Quantity of AdPoints"), 24, 72);
    Edit1 = ui::makeEdit(GroupBox1, "Edit1", {24, 88, 97, 21});
    Button3 = ui::makeButton(GroupBox1, "Button3", QStringLiteral("Set>"), {136, 72, 57, 49});
}

void TForm3::createParameters()
{
    GroupBox2 = ui::makeGroupBox(this, "GroupBox2", QStringLiteral("Parameters"), {296, 8, 313, 177});
    Label2 = ui::makeLabel(GroupBox2, "Label2", QStringLiteral("X"), 40, 16, 16);
    Edit2 = ui::makeEdit(GroupBox2, "Edit2", {16, 40, 65, 21});
    Label3 = ui::makeLabel(GroupBox2, "Label3", QStringLiteral("Y"), 120, 16, 16);
    Edit3 = ui::makeEdit(GroupBox2, "Edit3", {96, 40, 65, 21});
    Label4 = ui::makeLabel(GroupBox2, "Label4", QStringLiteral("Z"), 40, 64, 16);
    Edit4 = ui::makeEdit(GroupBox2, "Edit4", {16, 88, 65, 21});
    Label5 = ui::makeLabel(GroupBox2, "Label5", QStringLiteral("Speed factor"), 96, 72);
    Edit5 = ui::makeEdit(GroupBox2, "Edit5", {96, 88, 65, 21}, wizard_.speedFactorProposal());

    GroupBox3 = ui::makeGroupBox(GroupBox2, "GroupBox3", QStringLiteral("Real position"), {176, 16, 121, 73});
    Label6 = ui::makeLabel(GroupBox3, "Label6", QStringLiteral("GenP1"), 16, 16);
    Label7 = ui::makeLabel(GroupBox3, "Label7", QStringLiteral("AddP2"), 64, 16);
    Edit6 = ui::makeEdit(GroupBox3, "Edit6", {16, 32, 41, 21});
    Edit7 = ui::makeEdit(GroupBox3, "Edit7", {64, 32, 41, 21});

    GroupBox4 = ui::makeGroupBox(GroupBox2, "GroupBox4", QStringLiteral("General position"), {176, 96, 121, 73});
    Label8 = ui::makeLabel(GroupBox4, "Label8", QStringLiteral("GenP1"), 16, 16);
    Label9 = ui::makeLabel(GroupBox4, "Label9", QStringLiteral("GenP2"), 64, 16);
    Edit8 = ui::makeEdit(GroupBox4, "Edit8", {16, 32, 41, 21});
    Edit9 = ui::makeEdit(GroupBox4, "Edit9", {64, 32, 41, 21});

    Button4 = ui::makeButton(GroupBox2, "Button4", QStringLiteral("SetPoint"), {40, 128, 97, 33});
}

void TForm3::describeControls()
{
    ui::describeBy(Edit1, {Label1});
    ui::describeBy(Edit2, {Label2});
    ui::describeBy(Edit3, {Label3});
    ui::describeBy(Edit4, {Label4});
    ui::describeBy(Edit5, {Label5});
    // Both position boxes have a "GenP1".
    ui::describeBy(Edit6, {GroupBox3, Label6});
    ui::describeBy(Edit7, {GroupBox3, Label7});
    ui::describeBy(Edit8, {GroupBox4, Label8});
    ui::describeBy(Edit9, {GroupBox4, Label9});
    // The list of additional points has no caption of its own: it is what the window is about.
    ui::describeBy(ListBox1, {this});
}

void TForm3::setTabOrders()
{
    ui::setTabChain({Button2,
                     Edit1, Button3,
                     ListBox1,
                     Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit2, Button4});
}

void TForm3::connectHandlers()
{
    connect(Button3, &QPushButton::clicked, this, ui::guarded(this, &TForm3::Button3Click));
    connect(Button4, &QPushButton::clicked, this, ui::guarded(this, &TForm3::Button4Click));
    connect(Button2, &QPushButton::clicked, this, ui::guarded(this, &TForm3::Button2Click));
    connect(&wizard_, &ui::Wizard::speedFactorProposalChanged, this,
            [this](const QString& previous, const QString& current) { ui::replaceProposal(Edit5, previous, current); });
}

void TForm3::closeEvent(QCloseEvent* event)
{
    // No close box: a run only leaves this window through "Finish".
    if (!ui::refuseCloseBox(event))
        QWidget::closeEvent(event);
}

void TForm3::Button3Click()
{
    const std::int32_t count = wizard_.intField(Edit1);
    // The header keeps the low 16 bits: 65536 would write a count of 0 while records follow.
    // A typed 0 is a run without additional points.
    if (count != 0 && (count & 0xFFFF) == 0) {
        wizard_.dialogs().showInfo(QStringLiteral("0 Недопустимое число"));
        return;
    }
    netfile::AdPointsHeader& header = wizard_.buffers().adPointsHeader;
    netfile::encodeAdPointsHeader(header, count);
    wizard_.workFile().append(header);
    ui::WizardState& state = wizard_.state();
    if (!state.adPointListFilled) {
        ListBox1->fill(netfile::decodeAdPointsHeader(header).additionalPointCount);
        state.adPointListFilled = true;
    }
    Button3->setEnabled(false);
}

void TForm3::Button4Click()
{
    const int n = ListBox1->selectedIndex();
    // Beyond the 1000 slots, or with nothing selected, the record is built in the scratch slot.
    netfile::AdPointRecordEncoder record(wizard_.buffers().adPointSlot(n));
    record.setX(wizard_.floatField(Edit2));
    record.setY(wizard_.floatField(Edit3));
    record.setZ(wizard_.floatField(Edit4));
    record.setSpeedFactor(wizard_.floatField(Edit5));
    record.setRealFirst(wizard_.intField(Edit6));
    record.setRealSecond(wizard_.intField(Edit7));
    record.setGeneralFirst(wizard_.intField(Edit8));
    record.setGeneralSecond(wizard_.intField(Edit9));
    wizard_.workFile().append(record.bytes());
    wizard_.dialogs().showInfo(QStringLiteral("Complete for:") + QString::number(n));
}

void TForm3::Button2Click()
{
    netfile::WorkFile& workFile = wizard_.workFile();
    std::optional<QString> name;
    try {
        workFile.reopenForReading();
        name = wizard_.dialogs().askSaveFileName(this);
        if (name)
            workFile.copyTo(QFile::encodeName(*name).toStdString());
        else
            workFile.keepDiscarded(); // leaving without saving loses nothing for good
    } catch (const netfile::Error&) {
        // The run is kept so that the user can choose another place: its records stay in the
        // work file, which takes further records again.
        try {
            workFile.resumeAppending();
        } catch (const netfile::Error&) {
            // The save's own failure is the one to report; appends then report the closed file.
        }
        throw;
    }
    wizard_.resetAfterSave(name);
}

void TForm3::startOver()
{
    ListBox1->clear();
    wizard_.state().adPointListFilled = false;
    Button3->setEnabled(true);
}
