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
    // largest element around the title that holds no other such title (but the same site's
    // sitelinks below it) and no heading that follows the title. Left out of it: links that
    // lead to another search of the site, form controls (the search box), questions that
    // open an answer ("People also ask"), and whatever the page does not render.
    QString blockText = {};
    bool rendered = true;   // the title is drawn: not inside an element hidden, folded away or off the page
    bool adAddress = false; // the link or its block names the site's ad service in an attribute
    // Short texts of the block and labels around it (aria-label), where the site labels an
    // advertisement; at most kLabelLimit, each at most kLabelLength characters.
    QStringList labels = {};
    // The title heads a list item: an "li" stands around it, outside the page's aside, and
    // nothing of that item, nor of any item around it, comes before the title's heading but
    // links (the site's name and address line) and what is not drawn: no other heading, no
    // text. A section's own list item ("People also ask", videos, news) begins with the
    // section's heading or text, and so do the cards in it; an answer begins with its text;
    // the panel beside the results is an aside.
    bool headsListItem = true;
};

struct PageSnapshot
{
    QUrl url;                // address of the page as shown (set by the browser adapter)
    int httpStatus = 0;      // the error status the browser reported; 0 when it reported none
    bool loadFailed = false; // the load ended without any page: refused, closed, no answer
    bool bodyRead = false;   // the body text could be read
    QString text;            // document.body.innerText
    // The text the page renders outside every result block: the site's own words, whole.
    // siteTextRead is false when the reader did not give it (a page made up by hand), and
    // the site's words are then told from the results' by counting.
    QString siteText;
    bool siteTextRead = false;
    // Everything on the page was read: no cap was reached. A page read in part is never
    // taken for what it says.
    bool complete = true;
    QList<PageLink> links;    // heading links first, at most kSnapshotLinkLimit in all
    bool recaptcha = false;   // a reCAPTCHA widget, script, iframe or form is on the page
    bool consentForm = false; // a form that posts to consent.google.* (the cookie question)
    // Another engine's robot check: a frame or form of Bing's challenge ("/turing/captcha/",
    // "b_captcha"), or a Turnstile widget.
    bool challengeWidget = false;
};

// A results page has a few dozen anchors; this keeps a page with thousands cheap to hand
// over. Heading links come first and are never left out: a page with more of them than
// this is read as incomplete.
inline constexpr int kSnapshotLinkLimit = 1000;
// Longer than any result title the site shows; a page cannot hand over a book as one.
inline constexpr int kLinkTitleLimit = 300;
// Far longer than any result block a real page holds; a block cut here makes the page
// incomplete.
inline constexpr int kBlockTextLimit = 100000;
// Where the site labels an advertisement: a word or two.
inline constexpr int kLabelLimit = 40;
inline constexpr int kLabelLength = 40;

// One JavaScript expression to run on the page in an isolated world (so the page's own
// scripts cannot change what it sees). It evaluates to a plain object
// {bodyRead, text, siteText, complete, links: [{href, inHeading, title, blockText, rendered,
// adAddress, labels, headsListItem}], recaptcha, consentForm, challengeWidget} and never
// throws, also on a document without a body.
QString SnapshotScript();

// Reads what runJavaScript handed back for SnapshotScript(). The url, httpStatus and
// loadFailed fields are the adapter's and stay at their defaults. Anything that is not the
// object the script builds gives an empty snapshot, with bodyRead false. A link without a
// title reads as one with an empty title; titles are trimmed, their blanks collapsed and
// cut to kLinkTitleLimit here as well, and block texts the same way to kBlockTextLimit (a
// cut makes the snapshot incomplete). The fields the script adds since its first version
// (siteText, complete, rendered, adAddress, labels, headsListItem, challengeWidget) may be
// missing: then siteTextRead is false and the others keep their defaults.
PageSnapshot SnapshotFromScriptResult(const QVariant &result);
