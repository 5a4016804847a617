// Placeholder until the help window is built.
#include "Unit4.h"

TForm4::TForm4(QWidget* form1, QWidget* parent) : QWidget(parent, Qt::Window), form1_(form1)
{
    setObjectName(QStringLiteral("Form4"));
}

void TForm4::Button1Click()
{
    form1_->show();
    hide();
}
