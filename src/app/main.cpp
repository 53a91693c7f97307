#include "app/korvex_window.h"
#include "app/form2.h"
#include "app/termination.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // Qt WebEngine needs it before the app
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvex"));
    QApplication::setApplicationVersion(QStringLiteral(KORVEX_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/korvex/korvex.svg")));

    QuitOnTerminationSignals();

    TKorvex1 korvex;
    TForm2 form2(&korvex);
    korvex.SetForm2(&form2);
    korvex.show();
    return app.exec();
}
