#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class Wizard;
}

// The start window: the intersection count, the file's header, Exit, Help and the language.
// Closing it ends the program.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(ui::Wizard& wizard);

    ui::Wizard& wizard() const { return wizard_; }

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button5 = nullptr;

    void FormCreate();
    void Button3Click();
    void Button4Click();
    void Button1Click();
    void Button2Click();
    void Button5Click();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void connectHandlers();

    ui::Wizard& wizard_;
};
