#pragma once

// A wizard created exactly as start-up creates it, in a fresh temporary working folder, with
// its boxes and save dialog answered by the test.

#include "ui/Look.h"
#include "ui/NumberList.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/UserDialogs.h"
#include "ui/Wizard.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

namespace uitest {

class FakeDialogs final : public ui::UserDialogs {
public:
    // Every box and dialog in the order they came up: "info:<text>", "error:<text>", "save?".
    QStringList log;
    QStringList infos;
    QStringList errors;
    // Answers for the save dialog, used in order; a missing answer is a cancel.
    QList<std::optional<QString>> saveAnswers;
    // Runs while an information box is up.
    std::function<void()> onInfo;

    void showInfo(const QString& text) override
    {
        infos << text;
        log << QStringLiteral("info:") + text;
        if (onInfo)
            onInfo();
    }
    void showError(const QString& text) override
    {
        errors << text;
        log << QStringLiteral("error:") + text;
    }
    std::optional<QString> askSaveFileName(QWidget*) override
    {
        log << QStringLiteral("save?");
        return saveAnswers.isEmpty() ? std::nullopt : saveAnswers.takeFirst();
    }
    void forget()
    {
        log.clear();
        infos.clear();
        errors.clear();
    }
};

// The working directory is a fresh temporary folder while this lives.
class TempWorkDir {
public:
    TempWorkDir() : previous_(QDir::currentPath())
    {
        QDir::setCurrent(dir_.path());
    }
    ~TempWorkDir() { QDir::setCurrent(previous_); }
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

// Setup that must happen before a wizard's folder exists, e.g. blocking the work file's name.
using FolderSetup = std::function<void(const TempWorkDir&)>;

class WizardRun {
public:
    explicit WizardRun(const QString& separator = QStringLiteral("."), const FolderSetup& setup = {})
        : separator_(separator), wizard_(prepare(setup), [this] { return separator_; })
    {
        wizard_.start();
    }

    ui::Wizard& wizard() { return wizard_; }
    FakeDialogs& dialogs() { return dialogs_; }
    TForm1* form1() const { return wizard_.form1(); }
    TForm2* form2() const { return wizard_.form2(); }
    TForm3* form3() const { return wizard_.form3(); }
    const TempWorkDir& folder() const { return folder_; }

    // What the regional setting reports from now on (announced separately by a LocaleChange).
    void setSystemSeparator(const QString& separator) { separator_ = separator; }

    QByteArray workFileBytes() const { return readFile(folder_.filePath(QStringLiteral("zarn.tmp"))); }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    FakeDialogs& prepare(const FolderSetup& setup)
    {
        ui::installDesignedFont();
        if (setup)
            setup(folder_);
        return dialogs_;
    }

    TempWorkDir folder_;
    FakeDialogs dialogs_;
    QString separator_;
    ui::Wizard wizard_;
};

// Replaces an edit box's text by typing, as a user would.
inline void typeInto(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

inline void typeInto(QComboBox* box, const QString& text)
{
    typeInto(box->lineEdit(), text);
}

inline void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Selects an entry with the mouse, scrolling to it first.
inline void selectEntry(ui::NumberList* list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

} // namespace uitest
