#include "UserDialogs.h"

#include "Look.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace ui {
namespace {

QScreen* activeScreen()
{
    if (QWidget* window = QApplication::activeWindow())
        return window->screen();
    return QGuiApplication::primaryScreen();
}

// A message box without icon whose text wraps at half the screen's width. QMessageBox picks
// its own wrap width, so the box is built here.
class InfoBox : public QDialog {
public:
    explicit InfoBox(const QString& text)
    {
        setWindowTitle(ProgramTitle);
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

        QScreen* screen = activeScreen();
        const int maxTextWidth = screen ? screen->availableGeometry().width() / 2 : 640;

        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("InfoText"));
        label->setFont(QApplication::font("QMessageBox"));
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Wrap only when the text does not fit on one line at the limit.
        if (label->sizeHint().width() > maxTextWidth) {
            label->setWordWrap(true);
            label->setFixedWidth(maxTextWidth);
        }

        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("OkButton"));
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);

        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addStretch();

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label);
        layout->addLayout(buttons);
        layout->setSizeConstraint(QLayout::SetFixedSize);

    }
    // Esc already rejects a QDialog, so "OK" is both the default and the cancel button.

protected:
    void showEvent(QShowEvent* event) override
    {
        // Centred once its size is final, i.e. polished and laid out.
        if (QScreen* screen = activeScreen())
            move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
        QDialog::showEvent(event);
    }
};

// The save dialog of "Finish". Qt's own dialog reads double quotes in the typed name as a list
// of names ("a" "b") and would save q"u'o.bin as u'o.bin, possibly in another folder, without a
// word; such a name is refused here with a box that says why, and the dialog stays open.
class SaveDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        // "fileNameEdit" is the name field of Qt's own dialog; a native dialog has none and
        // takes the name as typed.
        const auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name && name->text().contains(u'"')) {
            QMessageBox box(QMessageBox::Warning, windowTitle(),
                            QStringLiteral("The name %1 contains a double quote (\"), which a file name cannot "
                                           "have here. Please choose a name without it.")
                                .arg(name->text()),
                            QMessageBox::Ok, this);
            box.exec();
            return;
        }
        QFileDialog::accept();
    }
};

// Runs a box modally over every window and gives the keyboard back to the window and the
// control that had it.
void runModal(QDialog& box)
{
    const QPointer<QWidget> window = QApplication::activeWindow();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (window && window->isVisible()) {
        window->activateWindow();
        if (focus && focus->window() == window)
            focus->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace

void SystemDialogs::showInfo(const QString& text)
{
    InfoBox box(text);
    runModal(box);
}

void SystemDialogs::showError(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, ProgramTitle, text, QMessageBox::Ok);
    runModal(box);
}

std::optional<QString> SystemDialogs::askSaveFileName(QWidget* parent)
{
    SaveDialog dialog(parent, QStringLiteral("Saving Zarn.bin"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("zarn.bin(*.bin)"));
    dialog.setDefaultSuffix(QStringLiteral("bin"));
    dialog.selectFile(QStringLiteral("zarn"));
    // Replacing an existing file is what the user asked for: no question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty())
        return std::nullopt;
    return files.first();
}

} // namespace ui
