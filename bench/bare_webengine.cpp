// The floor for the start-up and memory figures: the least a Qt WebEngine window program can
// be, one view showing the international search site's home page. It loads a search host, so
// it is only ever started inside scripts/e2e-sandbox.sh, where that host is the fake site.
#include <QApplication>
#include <QUrl>
#include <QWebEngineView>

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWebEngineView view;
    view.resize(784, 670);
    view.setUrl(QUrl(QStringLiteral("http://www.google.com/")));
    view.show();
    return app.exec();
}
