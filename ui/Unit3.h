#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class NumberList;
class Wizard;
}

// The additional-points window: the AdPointsHeader, an AdPointRecord per point, and "Finish",
// which saves the work file and starts the wizard over.
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(ui::Wizard& wizard);

    ui::Wizard& wizard() const { return wizard_; }

    QPushButton* Button2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button3 = nullptr;
    ui::NumberList* ListBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QPushButton* Button4 = nullptr;

    void Button3Click();
    void Button4Click();
    void Button2Click();

    // End of a run: the list is cleared and "Set>" enabled for the next one.
    void startOver();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createHeaderBox();
    void createParameters();
    void setTabOrders();
    void describeControls();
    void connectHandlers();

    ui::Wizard& wizard_;
};
