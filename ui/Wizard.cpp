#include "Wizard.h"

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
    form4_ = std::make_unique<TForm4>(form1_.get());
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
    decimalSeparator_ = separator.toStdString();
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
                                         "with Zarn.bin Viewer (zarn-viewer) or with zarn check.")
                              .arg(QFile::decodeName(QByteArray::fromStdString(*kept))));
}

bool Wizard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        readDecimalSeparator();
    return QObject::eventFilter(watched, event);
}

} // namespace ui
