#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The help window: the Russian help text, a picture and credits; "Exit" brings the start
// window back. Created hidden at start-up, after the start window.
class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* form1, QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Button1 = nullptr;

    void Button1Click();

private:
    QWidget* form1_;
};
