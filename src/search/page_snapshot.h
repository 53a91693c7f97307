#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>

// What the program knows about the page the browser shows once a load has ended: enough to
// tell a results page from a no-results page, a robot check, a cookie question or an error,
// without keeping the page itself.

struct PageLink
{
    QString href;           // absolute address, as the document resolved it
    bool inHeading = false; // the anchor holds a heading or sits inside one, as result titles do
    QString title = {};     // a heading link's visible text, blanks collapsed, at most kLinkTitleLimit
    // For a heading link that leads off the page's host (a result's title): the visible text
    // of its result block, blanks collapsed, at most kBlockTextLimit. The block is the
    // largest element around the title that holds no other such title and no other heading;
    // the text of links in it that lead to another search of the site is left out.
    QString blockText = {};
};

struct PageSnapshot
{
    QUrl url;                 // address of the page as shown (set by the browser adapter)
    int httpStatus = 0;       // the error status the browser reported; 0 when it reported none
    bool loadFailed = false;  // the load ended without any page: refused, closed, no answer
    bool bodyRead = false;    // the body text could be read
    QString text;             // document.body.innerText
    QList<PageLink> links;    // heading links first, at most kSnapshotLinkLimit in all
    bool recaptcha = false;   // a reCAPTCHA widget, script, iframe or form is on the page
    bool consentForm = false; // a form that posts to consent.google.* (the cookie question)
};

// A results page has a few dozen anchors; this keeps a page with thousands cheap to hand over.
inline constexpr int kSnapshotLinkLimit = 200;
// Longer than any result title the site shows; a page cannot hand over a book as one.
inline constexpr int kLinkTitleLimit = 300;
// Longer than any result's snippet, its title and its address line together.
inline constexpr int kBlockTextLimit = 2000;
// Result blocks read per page: more than a page of results lists.
inline constexpr int kResultBlockLimit = 40;

// One JavaScript expression to run on the page in an isolated world (so the page's own
// scripts cannot change what it sees). It evaluates to a plain object
// {bodyRead, text, links: [{href, inHeading, title, blockText}], recaptcha, consentForm} and never throws,
// also on a document without a body.
QString SnapshotScript();

// Reads what runJavaScript handed back for SnapshotScript(). The url, httpStatus and
// loadFailed fields are the adapter's and stay at their defaults. Anything that is not the
// object the script builds gives an empty snapshot, with bodyRead false. A link without a
// title reads as one with an empty title; titles are trimmed, their blanks collapsed and
// cut to kLinkTitleLimit here as well, and block texts the same way to kBlockTextLimit.
PageSnapshot SnapshotFromScriptResult(const QVariant &result);
