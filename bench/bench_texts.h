#pragma once

// The public-domain texts of bench/data, read as the benchmarks need them.
#include "base/line_list.h"
#include "sentences/sentences.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#ifndef KORVEX_BENCH_DATA
#error "KORVEX_BENCH_DATA names the folder of the benchmarks' texts"
#endif

inline QString ReadBenchText(const char *name)
{
    QFile file(QStringLiteral(KORVEX_BENCH_DATA) + QLatin1Char('/') + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", name);
        std::exit(2);
    }
    return QString::fromUtf8(file.readAll());
}

// The phrases the program would search for a text, as the preparation cuts them, each once.
inline QStringList SearchPhrases(const QString &text)
{
    LineList queue;
    QString marker;
    QString joined = text;
    joined.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    PrepareQueue(joined, queue, marker);
    QStringList out;
    for (const QString &line : queue.Lines())
        if (!out.contains(line))
            out.append(line);
    return out;
}
