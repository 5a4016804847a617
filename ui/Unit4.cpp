#include "Unit4.h"

#include "AccessibleNames.h"
#include "HelpPicture.h"
#include "Look.h"

#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Credits are fixed texts of the window, untouched by the caption sets.
const QString CreditText = QStringLiteral("Команда Zarn");
const QString ThanksText = QStringLiteral("Отдельное спасибо");
const QString NamesText = QStringLiteral("всем тестерам");

QByteArray readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

TForm4::TForm4(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Help"));
    // The close box only puts the help away; it must never count as closing the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    ui::applyWindowLook(this);
    // Created hidden: its labels are measured when it first shows.
    ui::sizeLabelsWhenShown(this);
    move(263, 180);
    resize(617, 369);

    createControls();

    setTabOrder(Memo1, Button1);
    ui::describeBy(Memo1, {this});
    // The picture has no caption; the credits beside it are texts of their own.
    Image1->setAccessibleName(QStringLiteral("Help picture"));
    ui::nameControlsWhenShown(this);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
}

void TForm4::createControls()
{
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(16, 16, 417, 337);
    // The text goes in before the font: a font set on the empty memo lays out its one empty
    // block at once, loading the 12 px face while the window is still hidden, whereas over a
    // text of many blocks the layout is only dropped and redone when the window first shows.
    loadContent();
    Memo1->setFont(ui::designedFont(12));
    Memo1->setReadOnly(true);
    // Read-only still lets the user select with mouse or keyboard and copy.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(448, 16, 161, 233);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setScaledContents(false);

    Label1 = ui::makeLabel(this, "Label1", CreditText, 480, 248, 16);
    Label2 = ui::makeLabel(this, "Label2", ThanksText, 448, 272, 16);
    Label3 = ui::makeLabel(this, "Label3", NamesText, 464, 296, 16);

    Button1 = new QPushButton(QStringLiteral("Exit"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(456, 320, 145, 33);
}

void TForm4::loadContent()
{
    Memo1->setPlainText(QString::fromUtf8(readResource(HelpTextResource)));
}

void TForm4::showEvent(QShowEvent* event)
{
    if (!pictureShown_)
        showPicture(readResource(PictureResource));
    QWidget::showEvent(event);
}

bool TForm4::showPicture(QByteArrayView jpeg)
{
    pictureShown_ = true;
    const QImage picture = ui::decodeJpeg(jpeg);
    if (picture.isNull()) {
        Image1->clear();
        return false;
    }
    Image1->setPixmap(QPixmap::fromImage(picture));
    return true;
}

void TForm4::Button1Click()
{
    emit exitPressed();
    hide();
}
