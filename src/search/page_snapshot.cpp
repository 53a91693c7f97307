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
  var LINK_LIMIT = %1, SCAN_LIMIT = %2, TITLE_LIMIT = %3;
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
    var anchors = document.getElementsByTagName('a');
    var titled = [], plain = [];
    for (var i = 0; i < anchors.length && i < SCAN_LIMIT && titled.length < LINK_LIMIT; ++i) {
      var a = anchors[i];
      // An SVG anchor's href is no string; an anchor without the attribute links nowhere.
      if (!hasAttr.call(a, 'href') || typeof a.href !== 'string' || a.href === '')
        continue;
      var outer = closest.call(a, HEADING), inner = outer ? null : find.call(a, HEADING);
      if (outer || inner)
        titled.push({ href: a.href, inHeading: true, title: titleOf(a, inner, outer) });
      else if (plain.length < LINK_LIMIT)
        plain.push({ href: a.href, inHeading: false, title: '' });
    }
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

// One line of at most kLinkTitleLimit characters, never ending in half a surrogate pair.
QString CleanTitle(const QString &title)
{
    QString line = title.simplified();
    if (line.size() > kLinkTitleLimit)
        line.truncate(kLinkTitleLimit);
    if (!line.isEmpty() && line.back().isHighSurrogate())
        line.chop(1);
    return line.trimmed();
}

} // namespace

QString SnapshotScript()
{
    return QString::fromLatin1(kScript).arg(kSnapshotLinkLimit).arg(kAnchorScanLimit).arg(kLinkTitleLimit);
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
        if (!Is(href, QMetaType::QString) || href.toString().isEmpty() || !Is(inHeading, QMetaType::Bool) ||
            (title.isValid() && !Is(title, QMetaType::QString)))
            return {};
        if (page.links.size() < kSnapshotLinkLimit)
            page.links.append({href.toString(), inHeading.toBool(), CleanTitle(title.toString())});
    }
    page.bodyRead = bodyRead.toBool();
    if (page.bodyRead)
        page.text = text.toString();
    page.recaptcha = recaptcha.toBool();
    page.consentForm = consentForm.toBool();
    return page;
}
