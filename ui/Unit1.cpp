/*
 * Runs the start window, which takes the intersection count and leads into the rest of the wizard.
 * The constructor builds the controls, connects them and then opens the work file. Next> encodes
 * the count into the header held in the wizard's shared buffers, appends that header and moves on;
 * Exit discards the work file and closes the window. The language buttons hand a caption set to
 * the wizard.
 */
#include "Unit1.h"

#include "AccessibleNames.h"
#include "CaptionSet.h"
#include "Controls.h"
#include "Look.h"
#include "UserDialogs.h"
#include "Wizard.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm1::TForm1(ui::Wizard& wizard)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      wizard_(wizard)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ui::ProgramTitle);
    ui::applyWindowLook(this);
    resize(217, 107);
    move(265, 180);

    createControls();
    connectHandlers();
    // Fitted at once, not on first show: this window does not call sizeLabelsWhenShown, so its
    // label was sized when createControls made it.
    ui::fitCaptions(this);
    ui::nameControls(this);

    wizard_.run([this] { FormCreate(); });
}

void TForm1::createControls()
{
    Label1 = ui::makeLabel(this, "Label1", QStringLiteral("Quantity of cross"), 8, 19);

    Edit1 = ui::makeEdit(this, "Edit1", {88, 16, 41, 21});
    // Five characters still allow 99999, which does not fit 16 bits, so Button3Click tests the low
    // 16 bits and not just for a plain 0.
    Edit1->setMaxLength(5);

    Button3 = ui::makeButton(this, "Button3", QStringLiteral("Next>"), {136, 14, 65, 27});
    Button4 = ui::makeButton(this, "Button4", QStringLiteral("Exit"), {16, 48, 185, 25});
    Button1 = ui::makeButton(this, "Button1", QStringLiteral("Help"), {144, 80, 57, 17});
    Button2 = ui::makeButton(this, "Button2", QStringLiteral("English"), {16, 80, 49, 17});
    Button5 = ui::makeButton(this, "Button5", QStringLiteral("Русский"), {80, 80, 49, 17});

    ui::setTabChain({Edit1, Button3, Button4, Button1, Button2, Button5});
    ui::describeBy(Edit1, {Label1});
}

void TForm1::connectHandlers()
{
    connect(Button3, &QPushButton::clicked, this, ui::guarded(this, &TForm1::Button3Click));
    connect(Button4, &QPushButton::clicked, this, ui::guarded(this, &TForm1::Button4Click));
    connect(Button1, &QPushButton::clicked, this, ui::guarded(this, &TForm1::Button1Click));
    connect(Button2, &QPushButton::clicked, this, ui::guarded(this, &TForm1::Button2Click));
    connect(Button5, &QPushButton::clicked, this, ui::guarded(this, &TForm1::Button5Click));
}

void TForm1::FormCreate()
{
    wizard_.workFile().open();
}

void TForm1::Button3Click()
{
    const std::int32_t count = wizard_.intField(Edit1);
    // The header keeps the low 16 bits: 65536 would write a count of 0 with an empty list.
    if ((count & 0xFFFF) == 0) {
        wizard_.dialogs().showInfo(QStringLiteral("0 Недопустимое число"));
        return;
    }
    netfile::NetworkHeader& header = wizard_.buffers().networkHeader;
    // Encoded before toIntersections because TForm2::FormShow decodes the count from this same
    // buffer to fill its list.
    netfile::encodeNetworkHeader(header, count);
    wizard_.workFile().append(header);
    wizard_.toIntersections();
}

void TForm1::Button4Click()
{
    // close() runs closeEvent, which emits closed, before it returns, so the file is discarded
    // first.
    wizard_.workFile().discard();
    close();
}

void TForm1::Button1Click()
{
    wizard_.showHelp();
}

void TForm1::Button2Click()
{
    wizard_.applyCaptions(EnglishCaptions);
}

void TForm1::Button5Click()
{
    wizard_.applyCaptions(RussianCaptions);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closed();
}
