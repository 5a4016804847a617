#pragma once

#include <QByteArrayView>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The help window: the Russian help text, a picture and credits; "Exit" puts it away and asks
// for the start window (exitPressed). Created hidden at start-up, after the start window.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Button1 = nullptr;

    void Button1Click();

    // Where the help text and the picture are built into the program.
    static inline const QString HelpTextResource = QStringLiteral(":/help_ru.txt");
    static inline const QString PictureResource = QStringLiteral(":/help.jpg");

    // Puts a JPEG into Image1 at its top-left corner; data that does not decode leaves the box
    // empty. Returns whether a picture is shown.
    bool showPicture(QByteArrayView jpeg);

protected:
    void showEvent(QShowEvent* event) override;

signals:
    // "Exit": the start window is wanted in front, whichever window the run is in.
    void exitPressed();

private:
    void createControls();
    void loadContent();

    // The picture is decoded when the window is first shown: most runs never open the help, and
    // the start window should not wait for a JPEG decode.
    bool pictureShown_ = false;
};
