#pragma once

#include "WizardState.h"

#include "netfile/Conversions.h"
#include "netfile/Records.h"
#include "netfile/WorkFile.h"

#include "CaptionSet.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLineEdit;
class TForm1;
class TForm2;
class TForm3;
class TForm4;

namespace ui {

class UserDialogs;

// The regional decimal separator's first character, "." when the setting gives none.
QString systemDecimalSeparator();

// The error box's text: a "." is added when the message does not end in "." or in a character
// whose code is below it (".", "!", ",", "-", ")", quotes, blanks end a sentence already).
QString errorBoxText(const QString& message);

// Everything a run of the program holds: the work file, the record buffers, the list flags,
// the decimal separator and the four windows, created in start-up order and kept hidden until
// asked for. The program makes one; tests make one per case with their own dialogs, in a
// temporary working directory.
//
// It also owns the steps between the windows: a window's handler does its own window's work and
// then asks for the next step here, so no window shows, hides or clears another.
class Wizard final : public QObject {
    Q_OBJECT
public:
    using SeparatorSource = std::function<QString()>;

    explicit Wizard(UserDialogs& dialogs, SeparatorSource separatorSource = systemDecimalSeparator);
    ~Wizard() override;

    TForm1* form1() const { return form1_.get(); }
    TForm2* form2() const { return form2_.get(); }
    TForm3* form3() const { return form3_.get(); }
    TForm4* form4() const { return form4_.get(); }
    QList<QWidget*> windows() const;

    UserDialogs& dialogs() { return dialogs_; }
    netfile::WorkFile& workFile() { return workFile_; }
    netfile::RecordBuffers& buffers() { return *buffers_; }
    WizardState& state() { return state_; }

    // UTF-8, as the conversions take it.
    const std::string& decimalSeparator() const { return decimalSeparator_; }
    void readDecimalSeparator();
    // The speed factor the windows propose, 13.3 written with the separator in force.
    QString speedFactorProposal() const;

    // Conversions of an edit box's text; they throw netfile::Error with the box's text.
    std::int32_t intField(const QLineEdit* edit) const;
    netfile::Extended floatField(const QLineEdit* edit) const;

    // Runs one event handler. A failure abandons it and ends in the error box; nothing escapes
    // into the event loop.
    void run(const std::function<void()>& handler);

    // The steps of a run, in the order a run takes them.
    // Shows the start window, as start-up does, and tells once where the records of a run that
    // ended without saving were kept.
    void start();
    // The header is written: the start window makes way for the intersection window.
    void toIntersections();
    // The intersection window makes way for the additional-points window.
    void toAdditionalPoints();
    // After "Finish", whether saved (savedAs holds the name) or cancelled: back to the start
    // window with the work file emptied and both lists cleared for a new run. Throws when the
    // work file cannot be made ready again, saying first that the file was saved.
    void resetAfterSave(const std::optional<QString>& savedAs);

    // The help window in front; its "Exit" brings the start window back, whichever window the
    // run is in.
    void showHelp();
    void backToStartWindow();

    // Sets the captions of all four windows, shown or hidden.
    void applyCaptions(CaptionSet set);

signals:
    // The start window was closed: the program ends.
    void finished();
    // The separator changed: a box still holding the previous proposal takes the current one.
    void speedFactorProposalChanged(const QString& previous, const QString& current);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UserDialogs& dialogs_;
    SeparatorSource separatorSource_;
    std::string decimalSeparator_;
    netfile::WorkFile workFile_;
    std::unique_ptr<netfile::RecordBuffers> buffers_;
    WizardState state_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm4> form4_;
};

// Wraps a form's handler for connect(): the handler runs through Wizard::run.
template <class Form>
auto guarded(Form* form, void (Form::*handler)())
{
    return [form, handler] { form->wizard().run([form, handler] { (form->*handler)(); }); };
}

} // namespace ui
