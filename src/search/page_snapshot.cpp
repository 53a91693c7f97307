#include "search/page_snapshot.h"

#include <QVariantList>
#include <QVariantMap>

namespace {

// Anchors looked at before giving up on finding more result titles: far more than any
// results page holds, few enough that a page of endless links stays quick.
constexpr int kAnchorScanLimit = 5000;

// The DOM methods are called through their prototypes: a form's named controls shadow its
// own properties (an <input name="getAttribute"> would hide form.getAttribute).
const char *const kScript = R"JS((function () {
  var LINK_LIMIT = %1, SCAN_LIMIT = %2, TITLE_LIMIT = %3, BLOCK_LIMIT = %4, BLOCK_TEXT_LIMIT = %5;
  var HEADING = 'h1,h2,h3,h4,h5,h6,[role="heading"]';
  var out = { bodyRead: false, text: '', links: [], recaptcha: false, consentForm: false };
  try {
    var body = document.body;
    if (body && typeof body.innerText === 'string') {
      out.bodyRead = true;
      out.text = body.innerText;
    }
    var hasAttr = Element.prototype.hasAttribute, getAttr = Element.prototype.getAttribute;
    var closest = Element.prototype.closest, find = Element.prototype.querySelector;
    var contains = Node.prototype.contains, findAll = Element.prototype.querySelectorAll;
    var shown = function (element) {
      var t = element.innerText;
      if (typeof t !== 'string')
        t = element.textContent;
      return typeof t === 'string' ? t.replace(/\s+/g, ' ').trim() : '';
    };
    // A result's title is its heading when the anchor holds one (the anchor holds the
    // site's address line too), otherwise the anchor's own text inside the heading.
    var titleOf = function (a, inner, outer) {
      try {
        var t = inner ? shown(inner) : shown(a);
        if (t === '' && outer)
          t = shown(outer);
        return t.slice(0, TITLE_LIMIT);
      } catch (e) {
        return ''; // the link still counts, without its title
      }
    };
    var here = document.location.host;
    var addressOf = function (href) {
      try {
        return new URL(href, document.baseURI);
      } catch (e) {
        return null;
      }
    };
    // A title that leads off this host, or through the site's own redirect, is a result's.
    var isResultTitle = function (link) {
      var u = addressOf(link.href);
      return !!u && (u.host !== here || u.pathname === '/url');
    };
    // Each result's block: from its title up to the largest element that holds no other
    // result title and no other heading ("Search results", "People also ask", ads). Found
    // by the page's structure alone, so a new look of the site does not lose it.
    var readBlocks = function (titled) {
      var results = [];
      for (var r = 0; r < titled.length && results.length < BLOCK_LIMIT; ++r)
        if (isResultTitle(titled[r]))
          results.push(titled[r]);
      var headings = document.body ? findAll.call(document.body, HEADING) : [];
      var holdsOther = function (element, own) {
        for (var s = 0; s < results.length; ++s) {
          var start = results[s].start;
          if (start !== own && contains.call(element, start))
            return true;
        }
        for (var h = 0; h < headings.length; ++h) {
          var heading = headings[h];
          if (!contains.call(own, heading) && !contains.call(heading, own) && contains.call(element, heading))
            return true;
        }
        return false;
      };
      for (var b = 0; b < results.length; ++b) {
        try {
          var own = results[b].start, node = own;
          while (node.parentElement && node.parentElement !== document.body &&
                 node.parentElement !== document.documentElement && !holdsOther(node.parentElement, own))
            node = node.parentElement;
          var text = shown(node);
          // "Search instead for ...", "Similar": another search of the site, not the result.
          var inner = node.getElementsByTagName('a');
          for (var l = 0; l < inner.length; ++l) {
            var u = addressOf(inner[l].href);
            if (u && u.host === here && u.pathname === '/search') {
              var skip = shown(inner[l]);
              var at = skip === '' ? -1 : text.indexOf(skip);
              if (at >= 0)
                text = (text.slice(0, at) + ' ' + text.slice(at + skip.length)).replace(/\s+/g, ' ').trim();
            }
          }
          results[b].blockText = text.slice(0, BLOCK_TEXT_LIMIT);
        } catch (e) {
          results[b].blockText = ''; // the result still counts, without its block
        }
      }
    };
    var anchors = document.getElementsByTagName('a');
    var titled = [], plain = [];
    for (var i = 0; i < anchors.length && i < SCAN_LIMIT && titled.length < LINK_LIMIT; ++i) {
      var a = anchors[i];
      // An SVG anchor's href is no string; an anchor without the attribute links nowhere.
      if (!hasAttr.call(a, 'href') || typeof a.href !== 'string' || a.href === '')
        continue;
      var outer = closest.call(a, HEADING), inner = outer ? null : find.call(a, HEADING);
      if (outer || inner)
        titled.push({ href: a.href, inHeading: true, title: titleOf(a, inner, outer), start: outer || a });
      else if (plain.length < LINK_LIMIT)
        plain.push({ href: a.href, inHeading: false, title: '' });
    }
    readBlocks(titled);
    for (var k = 0; k < titled.length; ++k)
      delete titled[k].start;
    out.links = titled.concat(plain).slice(0, LINK_LIMIT);
    out.recaptcha = !!document.querySelector(
      '.g-recaptcha, #recaptcha, [data-sitekey], form#captcha-form, iframe[title="reCAPTCHA"], ' +
      'iframe[src*="recaptcha"], script[src*="recaptcha"]');
    var forms = document.getElementsByTagName('form');
    for (var f = 0; f < forms.length && !out.consentForm; ++f) {
      var action = getAttr.call(forms[f], 'action');
      if (action === null)
        continue;
      try {
        out.consentForm = new URL(action, document.baseURI).hostname.indexOf('consent.google.') === 0;
      } catch (e) {
        // an action that is no address posts nowhere
      }
    }
  } catch (e) {
    return { bodyRead: false, text: '', links: [], recaptcha: false, consentForm: false };
  }
  return out;
})())JS";

bool Is(const QVariant &value, QMetaType::Type type)
{
    return value.typeId() == type;
}

// One line of at most limit characters, never ending in half a surrogate pair.
QString CleanLine(const QString &text, int limit)
{
    QString line = text.simplified();
    if (line.size() > limit)
        line.truncate(limit);
    if (!line.isEmpty() && line.back().isHighSurrogate())
        line.chop(1);
    return line.trimmed();
}

} // namespace

QString SnapshotScript()
{
    return QString::fromLatin1(kScript)
        .arg(kSnapshotLinkLimit)
        .arg(kAnchorScanLimit)
        .arg(kLinkTitleLimit)
        .arg(kResultBlockLimit)
        .arg(kBlockTextLimit);
}

PageSnapshot SnapshotFromScriptResult(const QVariant &result)
{
    if (!Is(result, QMetaType::QVariantMap))
        return {};
    const QVariantMap map = result.toMap();
    const QVariant bodyRead = map.value(QStringLiteral("bodyRead"));
    const QVariant text = map.value(QStringLiteral("text"));
    const QVariant links = map.value(QStringLiteral("links"));
    const QVariant recaptcha = map.value(QStringLiteral("recaptcha"));
    const QVariant consentForm = map.value(QStringLiteral("consentForm"));
    if (!Is(bodyRead, QMetaType::Bool) || !Is(text, QMetaType::QString) ||
        !Is(links, QMetaType::QVariantList) || !Is(recaptcha, QMetaType::Bool) ||
        !Is(consentForm, QMetaType::Bool))
        return {};

    PageSnapshot page;
    const QVariantList list = links.toList();
    for (const QVariant &item : list) {
        if (!Is(item, QMetaType::QVariantMap))
            return {};
        const QVariantMap link = item.toMap();
        const QVariant href = link.value(QStringLiteral("href"));
        const QVariant inHeading = link.value(QStringLiteral("inHeading"));
        const QVariant title = link.value(QStringLiteral("title"));
        const QVariant blockText = link.value(QStringLiteral("blockText"));
        if (!Is(href, QMetaType::QString) || href.toString().isEmpty() || !Is(inHeading, QMetaType::Bool) ||
            (title.isValid() && !Is(title, QMetaType::QString)) ||
            (blockText.isValid() && !Is(blockText, QMetaType::QString)))
            return {};
        if (page.links.size() < kSnapshotLinkLimit)
            page.links.append({href.toString(), inHeading.toBool(),
                               CleanLine(title.toString(), kLinkTitleLimit),
                               CleanLine(blockText.toString(), kBlockTextLimit)});
    }
    page.bodyRead = bodyRead.toBool();
    if (page.bodyRead)
        page.text = text.toString();
    page.recaptcha = recaptcha.toBool();
    page.consentForm = consentForm.toBool();
    return page;
}
