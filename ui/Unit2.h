#pragma once

#include "netfile/Records.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class NumberList;
class Wizard;
}

// The intersection window: a CrossHeader per intersection, then a PointInteraction for each of
// its four connection points.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(ui::Wizard& wizard);

    ui::Wizard& wizard() const { return wizard_; }

    QLabel* Label1 = nullptr;
    ui::NumberList* ListBox1 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QGroupBox* GroupBox7 = nullptr;
    QPushButton* Button2 = nullptr;

    // Cross properties
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QLineEdit* Edit12 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QLineEdit* Edit13 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QLineEdit* Edit14 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* Button1 = nullptr;

    // Interaction with other crosses
    QComboBox* ComboBox5 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QGroupBox* GroupBox8 = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLabel* Label9 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QLabel* Label11 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* Edit10 = nullptr;
    QLabel* Label13 = nullptr;
    QComboBox* ComboBox4 = nullptr;
    QLabel* Label12 = nullptr;
    QLineEdit* Edit11 = nullptr;
    QPushButton* Button5 = nullptr;

    void FormShow();
    void Button1Click();
    void Button5Click();
    void Button2Click();
    void CheckBox6Click();

    // End of a run: the list is filled anew from the next header.
    void clearCrossList();

    // The state a line box shows: the item whose text it shows exactly, none for typed text.
    static std::optional<netfile::LineState> lineState(const QComboBox* box);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createCrossProperties();
    void createInteraction();
    void createLines();
    void setTabOrders();
    void describeControls();
    void connectHandlers();

    ui::Wizard& wizard_;
};
