#include "Wizard.h"

#include "AccessibleNames.h"
#include "Controls.h"
#include "Look.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "UserDialogs.h"

#include "netfile/Error.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QLocale>

#include <exception>
#include <new>

namespace ui {

QString systemDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    if (point.isEmpty())
        return QStringLiteral(".");
    // One character, which may take two UTF-16 units.
    return point.left(point.at(0).isHighSurrogate() && point.size() > 1 ? 2 : 1);
}

QString errorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

Wizard::Wizard(UserDialogs& dialogs, SeparatorSource separatorSource)
    : dialogs_(dialogs),
      separatorSource_(std::move(separatorSource)),
      buffers_(std::make_unique<netfile::RecordBuffers>())
{
    readDecimalSeparator();
    // The start window opens the work file while it is created, before the other windows exist.
    form1_ = std::make_unique<TForm1>(*this);
    connect(form1_.get(), &TForm1::closed, this, &Wizard::finished);
    form2_ = std::make_unique<TForm2>(*this);
    form3_ = std::make_unique<TForm3>(*this);
    form4_ = std::make_unique<TForm4>();
    connect(form4_.get(), &TForm4::exitPressed, this, &Wizard::backToStartWindow);
    // Qt announces a changed regional setting with LocaleChange to the application and windows.
    QCoreApplication::instance()->installEventFilter(this);
}

Wizard::~Wizard()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

QList<QWidget*> Wizard::windows() const
{
    return {form1_.get(), form2_.get(), form3_.get(), form4_.get()};
}

void Wizard::readDecimalSeparator()
{
    QString separator = separatorSource_ ? separatorSource_() : QString();
    if (separator.isEmpty())
        separator = QStringLiteral(".");
    if (separator.toStdString() == decimalSeparator_)
        return;
    const QString previous = speedFactorProposal();
    decimalSeparator_ = separator.toStdString();
    emit speedFactorProposalChanged(previous, speedFactorProposal());
}

QString Wizard::speedFactorProposal() const
{
    // The stored value is the same under every separator: 13.3 rounded to float32.
    return QStringLiteral("13") + QString::fromStdString(decimalSeparator_) + QStringLiteral("3");
}

std::int32_t Wizard::intField(const QLineEdit* edit) const
{
    return netfile::parseIntField(edit->text().toStdString());
}

netfile::Extended Wizard::floatField(const QLineEdit* edit) const
{
    return netfile::parseFloatField(edit->text().toStdString(), decimalSeparator_);
}

void Wizard::run(const std::function<void()>& handler)
{
    QString failure;
    try {
        handler();
        return;
    } catch (const std::bad_alloc&) {
        failure = QStringLiteral("Out of memory");
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("Unexpected failure");
    }
    // Shown only now that the handler has been left.
    dialogs_.showError(errorBoxText(failure));
}

void Wizard::start()
{
    form1_->show();
    // Once, over the start window: the records a crashed run left were moved aside.
    if (const std::optional<std::string>& kept = workFile_.recoveredPath())
        dialogs_.showInfo(QStringLiteral("The records of an unfinished run were kept in \"%1\". The file can be opened "
                                         "with Zarn.bin Editor (zarn-editor) or with zarn check.")
                              .arg(QFile::decodeName(QByteArray::fromStdString(*kept))));
}

void Wizard::toIntersections()
{
    form1_->hide();
    // Its show handler fills the intersection list.
    form2()->show();
}

void Wizard::toAdditionalPoints()
{
    form2()->hide();
    form3()->show();
}

void Wizard::resetAfterSave(const std::optional<QString>& savedAs)
{
    form1_->show();
    form3()->hide();
    std::optional<netfile::Error> restartFailure;
    try {
        workFile_.restart();
    } catch (const netfile::Error& error) {
        // The windows are reset all the same; the failure is shown once they are.
        restartFailure = error;
    }
    form2()->clearCrossList();
    form3()->startOver();
    if (!restartFailure)
        return;
    if (!savedAs)
        throw *restartFailure;
    // The save itself went through: the box must not read as if it had failed.
    const QString saved = QStringLiteral("The file was saved as \"%1\".\n").arg(*savedAs);
    throw netfile::Error((saved + QStringLiteral("The next run cannot start: ")
                          + QString::fromUtf8(restartFailure->what())).toStdString());
}

void Wizard::showHelp()
{
    TForm4* help = form4();
    help->show();
    help->raise();
    help->activateWindow();
}

void Wizard::backToStartWindow()
{
    form1_->show();
    form1_->raise();
    form1_->activateWindow();
}

void Wizard::applyCaptions(CaptionSet set)
{
    applyCaptionSet(set, windows());
    // The help window's captions have room to spare. A window not shown yet is fitted, with the
    // captions it has then, when it first shows.
    for (QWidget* window : {static_cast<QWidget*>(form1_.get()), static_cast<QWidget*>(form2()),
                            static_cast<QWidget*>(form3())}) {
        if (!labelsWaitForShow(window))
            fitCaptions(window);
    }
    // Screen readers say what the windows now show.
    for (QWidget* window : windows())
        nameControls(window);
}

bool Wizard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        readDecimalSeparator();
    return QObject::eventFilter(watched, event);
}

} // namespace ui
