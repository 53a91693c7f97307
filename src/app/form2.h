#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
#include <QStringList>

// The certificate-details dialog: four title lines and the author's name. It lives as
// long as the program, so its fields keep what was typed last. "Ok" hands the five lines
// to whoever listens and closes the dialog; Escape and the close box reject it.
class TForm2 final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm2)

public:
    explicit TForm2(QWidget *parent = nullptr);

    void Button1Click(); // "Ok"

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QPushButton *Button1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

signals:
    // The four title lines and the name, in that order.
    void Accepted(const QStringList &lines);
};
