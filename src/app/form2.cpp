#include "app/form2.h"


#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm2::TForm2(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Korvex"));
    setFixedSize(300, 237);
    QFont base(QStringLiteral("MS Sans Serif"));
    base.setPixelSize(11);
    setFont(base);

    auto makeLabel = [this](const QString &text, int x, int y, int w, int h, int px) {
        auto *l = new QLabel(text, this);
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPixelSize(px);
        f.setBold(true);
        l->setFont(f);
        l->setGeometry(x, y, w, h);
        return l;
    };
    auto makeEdit = [this](int y, int limit) {
        auto *e = new QLineEdit(this);
        e->setGeometry(16, y, 270, 21);
        e->setMaxLength(limit);
        return e;
    };
    Label1 = makeLabel(QStringLiteral("Wpisz tytuł pracy"), 16, 8, 195, 29, 23);
    Edit1 = makeEdit(48, 55);
    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setGeometry(104, 208, 105, 25);
    Button1->setAutoDefault(false);
    Button1->setDefault(false);
    Edit2 = makeEdit(80, 55);
    Edit3 = makeEdit(112, 55);
    Edit4 = makeEdit(144, 55);
    Label2 = makeLabel(QStringLiteral("Imię i nazwisko"), 16, 168, 105, 16, 13);
    Edit5 = makeEdit(184, 40);
    // Down the lines as they stand, then the button: a Tab from the first line must not land
    // on "Ok", where a space would make the certificate with the other lines left out.
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit5);
    setTabOrder(Edit5, Button1);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

void TForm2::Button1Click()
{
    emit Accepted({Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text()});
    accept(); // closes it; Escape and the close box reject it instead
}

void TForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each time from the first line, however it was left: a field reached by Tab has its
    // text selected, and the next key typed would replace it.
    Edit1->setFocus();
}
