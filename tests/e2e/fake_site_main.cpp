// The fake search site as a program of its own, for runs of the real korvex in a private
// network namespace where the search hosts resolve to 127.0.0.1.
#include "support/fake_site.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

// Sets up a fake search site from the command line and serves it until the process is ended.
// Rules, routes and the log file are all in place before the site listens, so the first request
// already meets the full setup. Bad input ends the program with 2 and a failure to listen with 3,
// each with a line on stderr. Once the port is open, one line on stdout tells the starter that
// requests may come.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fake search site for whole-program tests"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("TCP port (0: any free)."),
                                        QStringLiteral("port"), QStringLiteral("80"));
    const QCommandLineOption addressOption(QStringLiteral("listen"), QStringLiteral("Address to listen on."),
                                           QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption logOption(QStringLiteral("log"), QStringLiteral("Request log file."),
                                       QStringLiteral("file"));
    const QCommandLineOption rulesOption(QStringLiteral("rules"), QStringLiteral("Search rules file."),
                                         QStringLiteral("file"));
    const QCommandLineOption cookieOption(QStringLiteral("home-cookie"),
                                          QStringLiteral("A cookie (name=value) the home page sets for a day."),
                                          QStringLiteral("cookie"));
    const QCommandLineOption sourceOption(QStringLiteral("source"),
                                          QStringLiteral("A page (PATH=FILE) answered with the HTML of FILE."),
                                          QStringLiteral("page"));
    parser.addOptions({portOption, addressOption, logOption, rulesOption, cookieOption, sourceOption});
    // Handles --help and unknown options by itself and exits the program then, so the code below
    // sees only options that parsed.
    parser.process(app);

    FakeSite site;
    if (parser.isSet(rulesOption)) {
        QFile file(parser.value(rulesOption));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            return 2;
        }
        QString error;
        const auto rules = FakeSite::ParseRules(QString::fromUtf8(file.readAll()), &error);
        if (!rules) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file.fileName()), qPrintable(error));
            return 2;
        }
        // Added in the order of the file, as the browser tests do when they put a rule for one
        // phrase before the catch-all one.
        for (const FakeSiteRule &rule : *rules)
            site.AddRule(rule);
    }
    if (parser.isSet(cookieOption)) {
        // Only the first home page of the international site sets it: a later program run
        // must bring it from its own profile.
        site.SetRoute(QStringLiteral("/"), "text/html; charset=utf-8", FakeSite::HomePageHtml(), 0,
                      {"Set-Cookie: " + parser.value(cookieOption).toLatin1() + "; Max-Age=86400; Path=/"});
        QObject::connect(&site, &FakeSite::RequestReceived, &site, [&site, served = 0](const FakeRequest &r) mutable {
            if (r.path == QLatin1String("/") && r.host.startsWith(QLatin1String("www.google.com")) && ++served == 2)
                site.SetRoute(QStringLiteral("/"), "text/html; charset=utf-8", FakeSite::HomePageHtml());
        });
    }
    // The option may be given several times, one page each.
    for (const QString &page : parser.values(sourceOption)) {
        const qsizetype equals = page.indexOf(QLatin1Char('='));
        QFile file(page.mid(equals + 1));
        // Splits at the first equals sign, so /a=/tmp/x=1.html serves /tmp/x=1.html at /a. A
        // missing sign gives -1 and an empty path gives 0; both are refused before the file is
        // opened.
        if (equals <= 0 || !file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "bad --source %s\n", qPrintable(page));
            return 2;
        }
        site.SetRoute(page.left(equals), "text/html; charset=utf-8", file.readAll());
    }
    if (parser.isSet(logOption) && !site.SetLogFile(parser.value(logOption))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(parser.value(logOption)));
        return 2;
    }
    // Only a loopback address: this site must never answer anyone but this machine.
    const QHostAddress address(parser.value(addressOption));
    // Text that is not an IP address, a host name included, gives a null address, which is not
    // loopback and is refused here too.
    if (!address.isLoopback()) {
        std::fprintf(stderr, "refusing to listen on %s: loopback only\n", qPrintable(address.toString()));
        return 2;
    }
    if (!site.Listen(address, quint16(parser.value(portOption).toUInt()))) {
        std::fprintf(stderr, "cannot listen on %s:%s\n", qPrintable(address.toString()),
                     qPrintable(parser.value(portOption)));
        return 3;
    }
    // Prints the port really in use, which differs from the option when that is 0.
    std::printf("listening on %s:%u\n", qPrintable(address.toString()), unsigned(site.Port()));
    // Output to a pipe is buffered and exec() does not return while the site runs, so without the
    // flush a waiting script would not see the line.
    std::fflush(stdout);
    return app.exec();
}
