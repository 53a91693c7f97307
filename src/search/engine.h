#pragma once

#include "search/page_snapshot.h"
#include "search/page_verdict.h"

#include <QList>
#include <QString>
#include <QStringList>

// A search engine as a value: its hosts, its exact-phrase search address for a site's
// language, and the reading of its result pages (notices, challenge and block pages).
// Every engine's page is read by its structure with the same evidence rule.
enum class Engine : quint8 {
    Google = 0,
    Bing = 1,
};
inline constexpr int kEngineCount = 2;

// The engines a check asks: the user's choice beside the site selector.
enum class EngineChoice : quint8 {
    GoogleAlone = 0, // the default
    GoogleAndBing = 1,
};

// The engines of a choice, in the order they take sentences.
QList<Engine> EnginesOf(EngineChoice choice);
// A choice kept as a number (settings, a kept check); anything unknown is Google alone.
EngineChoice EngineChoiceFromInt(int value);

// The engine's name as the user reads it: "Google", "Bing".
QString EngineName(Engine engine);
// The engine a search address belongs to, by its host; Google for anything else.
Engine EngineOfAddress(const QString &address);
// The engine's home page for the site's language (site index 0..6, clamped).
QString EngineHomePage(Engine engine, int site);
// The exact-phrase search address of a sentence (as the text holds it) on the engine, in
// the language of the site at index site.
QString EngineSearchAddress(Engine engine, int site, const QString &sentence);
// Reads the page that came back for the exact-phrase search of phrase on the engine, with
// the notices of the site's language (see ReadPage).
PageReading ReadEnginePage(Engine engine, const PageSnapshot &page, int site, const QString &phrase);
// The challenge messages of a page of the engine that answers no search of ours.
QStringList EngineChallengeMessagesOf(Engine engine, const PageSnapshot &page, int site);
// The page's first web results as the engine lists them (see WebResultSources).
QList<Source> EngineWebResultSources(Engine engine, const PageSnapshot &page, int site,
                                     int max = kSourcesKept);
