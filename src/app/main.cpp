#include "app/form2.h"
#include "app/korvex_window.h"
#include "app/termination.h"
#include "i18n/edition.h"
#include "intake/document_source.h"
#include "intake/pdf_source_child.h"
#include "search/run_settings.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QTimer>

int main(int argc, char *argv[])
{
    // Started by itself to read a PDF from the web, away from the window (see
    // pdf_source_child.h): nothing of the window is made.
    if (const int code = RunPdfSourceChild(argc, argv); code >= 0)
        return code;
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts); // Qt WebEngine needs it before the app
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvex"));
    QApplication::setApplicationVersion(QStringLiteral(KORVEX_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/korvex/korvex.svg")));
    QuitOnTerminationSignals(app);

    // The run's clock is the program's own unless the user's settings file sets it.
    KorvexServices services;
    const QSettings settings(SettingsFilePath(), QSettings::IniFormat);
    services.timing = RunTimingFromSettings(settings);
    services.sourceReading = SourceReadingFromSettings(settings);
    TKorvex1 korvex(std::move(services));
    korvex.CheckBox2 = EnglishEditionFor(QLocale::system().uiLanguages());
    TForm2 form2(&korvex);
    korvex.SetForm2(&form2);
    korvex.show();

    // An unfinished check of an earlier session is offered first; "korvex FILE", as a file
    // manager starts it, loads the file unless that check was taken up. Both wait until the
    // window is up, so that their messages have a window to stand on.
    const QString document = DocumentArgument(QApplication::arguments().mid(1), QDir::currentPath());
    QObject::connect(&korvex, &TKorvex1::ResumeOffered, &korvex, [&korvex, document](bool resumed) {
        if (!document.isEmpty() && !resumed)
            korvex.LoadDocument(document);
    });
    QTimer::singleShot(0, &korvex, [&korvex] { korvex.OfferResume(); });
    return app.exec();
}
