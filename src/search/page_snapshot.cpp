#include "search/page_snapshot.h"

#include <QVariantList>
#include <QVariantMap>

namespace {

// Anchors looked at: far more than any results page holds, few enough that a page of
// endless links stays quick. A page with more is read as incomplete.
constexpr int kAnchorScanLimit = 20000;

// The DOM methods are called through their prototypes: a form's named controls shadow its
// own properties (an <input name="getAttribute"> would hide form.getAttribute).
const char *const kScript = R"JS((function () {
  var LINK_LIMIT = %1, SCAN_LIMIT = %2, TITLE_LIMIT = %3, BLOCK_TEXT_LIMIT = %4, LABEL_LIMIT = %5, LABEL_LENGTH = %6;
  var HEADING = 'h1,h2,h3,h4,h5,h6,[role="heading"]';
  var AD_MARKS = ['googleadservices.', 'doubleclick.net', 'googlesyndication.', '/aclk?', '/pagead/', 'adurl='];
  var empty = { bodyRead: false, text: '', siteText: '', complete: true, links: [], recaptcha: false, consentForm: false,
                challengeWidget: false };
  var out = { bodyRead: false, text: '', siteText: '', complete: true, links: [], recaptcha: false, consentForm: false,
              challengeWidget: false };
  try {
    var body = document.body;
    if (body && typeof body.innerText === 'string') {
      out.bodyRead = true;
      out.text = body.innerText;
    }
    var hasAttr = Element.prototype.hasAttribute, getAttr = Element.prototype.getAttribute;
    var closest = Element.prototype.closest, find = Element.prototype.querySelector;
    var contains = Node.prototype.contains, findAll = Element.prototype.querySelectorAll;
    var position = Node.prototype.compareDocumentPosition;
    var styleOf = function (element) {
      try {
        return window.getComputedStyle(element);
      } catch (e) {
        return null;
      }
    };
    var shown = function (element) {
      var t = element.innerText;
      if (typeof t !== 'string')
        t = element.textContent;
      return typeof t === 'string' ? t.replace(/\s+/g, ' ').trim() : '';
    };
    var px = function (value) {
      var n = parseFloat(value);
      return isNaN(n) ? null : n;
    };
    // Whether an element itself keeps its content from being drawn: not displayed, see-through,
    // placed far off the page, or folded to nothing. The browser pane may be a pixel wide, so
    // nothing here goes by the width the page was laid out at.
    var hides = function (element) {
      var st = styleOf(element);
      if (!st)
        return false;
      if (st.display === 'none' || st.opacity === '0' || st.contentVisibility === 'hidden')
        return true;
      if (st.position === 'absolute' || st.position === 'fixed') {
        var left = px(st.left), top = px(st.top);
        if ((left !== null && left < -999) || (top !== null && top < -999))
          return true;
      }
      // Folded to no height (an answer not opened). Not by its width: in a pane a pixel wide,
      // a flexible box may well be laid out zero wide.
      var folds = st.overflow !== 'visible' || st.overflowY !== 'visible';
      if (folds && (px(st.height) === 0 || px(st.maxHeight) === 0))
        return true;
      var clip = st.clip || '';
      if (st.position === 'absolute' && /rect\(\s*0(px)?[ ,]+0(px)?[ ,]+0(px)?[ ,]+0(px)?\s*\)/.test(clip))
        return true;
      return false;
    };
    var rendered = function (element) {
      var st = styleOf(element);
      if (st && st.visibility !== 'visible')
        return false;
      for (var e = element; e && e.nodeType === 1; e = e.parentElement)
        if (hides(e))
          return false;
      return true;
    };
    var here = document.location.host;
    var addressOf = function (href) {
      try {
        return new URL(href, document.baseURI);
      } catch (e) {
        return null;
      }
    };
    // The site's own redirects: Google's "/url?q=", Bing's "/ck/a?u=a1<base64url>".
    var isRedirect = function (u) {
      return u.pathname === '/url' || u.pathname === '/ck/a';
    };
    // A title that leads off this host, or through the site's own redirect, is a result's.
    var isResultTitle = function (link) {
      var u = addressOf(link.href);
      return !!u && (u.host !== here || isRedirect(u));
    };
    var bingTarget = function (u) {
      var encoded = u.searchParams.get('u') || '';
      if (encoded.indexOf('a1') !== 0)
        return null;
      try {
        var b = encoded.slice(2).replace(/-/g, '+').replace(/_/g, '/');
        while (b.length % 4)
          b += '=';
        return addressOf(atob(b));
      } catch (e) {
        return null;
      }
    };
    // The host a title leads to, past the site's redirect, without "www.".
    var targetHost = function (href) {
      var u = addressOf(href);
      if (!u)
        return '';
      if (u.pathname === '/url') {
        var inner = addressOf(u.searchParams.get('q') || u.searchParams.get('url') || '');
        if (inner)
          u = inner;
      } else if (u.pathname === '/ck/a') {
        var target = bingTarget(u);
        if (target)
          u = target;
      }
      return u.host.replace(/^www\./, '');
    };
    var isSiteSearch = function (a) {
      var u = addressOf(a.href);
      return !!u && u.host === here && u.pathname === '/search';
    };
    var SKIP = { SCRIPT: 1, STYLE: 1, NOSCRIPT: 1, TEMPLATE: 1, TEXTAREA: 1, INPUT: 1, SELECT: 1, OPTION: 1,
                 BUTTON: 1, IFRAME: 1, OBJECT: 1, HEAD: 1, TITLE: 1 };
    var BREAK = { block: 1, 'list-item': 1, table: 1, 'table-row': 1, 'table-cell': 1, flex: 1, grid: 1,
                  'table-caption': 1, 'flow-root': 1 };
    // The text a reader sees in an element, blanks collapsed: without what is hidden, form
    // controls, questions that unfold an answer, links to another search of the site, and
    // the elements in skip. Returns null when it would pass limit characters.
    var readText = function (root, skip, limit) {
      var parts = [], size = 0, over = false;
      var add = function (t) {
        parts.push(t);
        size += t.length;
        if (limit > 0 && size > limit * 2 + 1000)
          over = true;
      };
      var walk = function (node, visible) {
        if (over)
          return;
        if (node.nodeType === 3) {
          if (visible)
            add(node.nodeValue);
          return;
        }
        if (node.nodeType !== 1)
          return;
        if (SKIP[node.tagName] || (skip && skip(node)))
          return;
        if (node.tagName === 'A' && isSiteSearch(node))
          return;
        if (hasAttr.call(node, 'aria-expanded'))
          return;
        if (hides(node))
          return;
        var st = styleOf(node);
        if (st)
          visible = st.visibility === 'visible';
        var breaks = node.tagName === 'BR' || (st && BREAK[st.display]);
        if (breaks)
          add('\n');
        for (var c = node.firstChild; c; c = c.nextSibling)
          walk(c, visible);
        if (breaks)
          add('\n');
      };
      walk(root, true);
      if (over)
        return null;
      var text = parts.join('').replace(/\s+/g, ' ').trim();
      return limit > 0 && text.length > limit ? null : text;
    };
    // Short texts and labels where the site marks an advertisement: the block's own short
    // texts (never emphasis inside a snippet), and aria-labels in it and around it.
    var labelsOf = function (block) {
      var labels = [];
      var push = function (t) {
        t = (t || '').replace(/\s+/g, ' ').trim();
        if (t !== '' && t.length <= LABEL_LENGTH && labels.length < LABEL_LIMIT && labels.indexOf(t) < 0)
          labels.push(t);
      };
      for (var up = block; up && up.nodeType === 1 && up !== document.documentElement; up = up.parentElement)
        push(getAttr.call(up, 'aria-label'));
      var all = findAll.call(block, '*');
      for (var i = 0; i < all.length && labels.length < LABEL_LIMIT; ++i) {
        var e = all[i];
        push(getAttr.call(e, 'aria-label'));
        if (e.children.length === 0 && !closest.call(e, 'b,strong,em,i,mark,' + HEADING))
          push(e.textContent);
      }
      return labels;
    };
    var namesAdService = function (element) {
      var attributes = element.attributes;
      for (var i = 0; attributes && i < attributes.length; ++i) {
        var value = String(attributes[i].value).toLowerCase();
        for (var m = 0; m < AD_MARKS.length; ++m)
          if (value.indexOf(AD_MARKS[m]) >= 0)
            return true;
      }
      return false;
    };
    var adAddressIn = function (block, link) {
      for (var e = link; e && e.nodeType === 1; e = e.parentElement) {
        if (namesAdService(e))
          return true;
        if (e === block)
          break;
      }
      var all = findAll.call(block, '*');
      for (var i = 0; i < all.length; ++i)
        if (namesAdService(all[i]))
          return true;
      return false;
    };
    var isHeading = function (element) {
      try {
        return Element.prototype.matches.call(element, HEADING);
      } catch (e) {
        return false;
      }
    };
    // Whether the heading heads the list item around it, and each list item around that:
    // nothing of an item before it but links (the site's name and address line), addresses
    // (cite), controls and what is not drawn; no other heading, no text of its own. A card
    // of a section (its own item under the section's heading) heads nothing, nor does an
    // item of the page's aside (the panel beside the results).
    var headedBy = function (item, heading) {
      var state = 0; // 1: the heading was reached first; 2: something came before it
      var walk = function (node) {
        if (node === heading) {
          state = 1;
          return;
        }
        if (node.nodeType === 3) {
          if (/\S/.test(node.nodeValue))
            state = 2;
          return;
        }
        if (node.nodeType !== 1 || SKIP[node.tagName] || node.tagName === 'CITE' || hides(node))
          return;
        var holds = contains.call(node, heading);
        if (!holds && (node.tagName === 'A' || node.tagName === 'svg'))
          return;
        if (!holds && isHeading(node)) {
          state = 2;
          return;
        }
        for (var c = node.firstChild; c && !state; c = c.nextSibling)
          walk(c);
      };
      walk(item);
      return state === 1;
    };
    var headsItem = function (heading) {
      var item = closest.call(heading, 'li');
      if (!item || closest.call(item, 'aside'))
        return false;
      for (; item; item = item.parentElement ? closest.call(item.parentElement, 'li') : null)
        if (!headedBy(item, heading))
          return false;
      return true;
    };
    var follows = function (a, b) { // b comes after a in the document
      return (position.call(a, b) & 4) !== 0;
    };
    // Each result's block: from its title up to the largest element that holds no other
    // result title (but the same site's links after it: its sitelinks) and no heading after
    // it ("People also ask", "Related searches"). A heading without a link before the title
    // is the label of its section or the answer of a featured snippet: it stays in. Found by
    // the page's structure alone, so a new look of the site does not lose it.
    var readBlocks = function (titled) {
      var results = [];
      for (var r = 0; r < titled.length; ++r)
        if (isResultTitle(titled[r])) {
          titled[r].host = targetHost(titled[r].href);
          results.push(titled[r]);
        }
      var headings = document.body ? findAll.call(document.body, HEADING) : [];
      var holdsOther = function (element, mine) {
        var own = mine.start, sitelinks = [];
        for (var s = 0; s < results.length; ++s) {
          var other = results[s];
          if (other === mine || !contains.call(element, other.start))
            continue;
          if (other.host !== '' && other.host === mine.host && follows(own, other.start)) {
            sitelinks.push(other.start);
            continue;
          }
          return true;
        }
        var ofSitelink = function (heading) {
          for (var l = 0; l < sitelinks.length; ++l)
            if (contains.call(heading, sitelinks[l]) || contains.call(sitelinks[l], heading))
              return true;
          return false;
        };
        for (var h = 0; h < headings.length; ++h) {
          var heading = headings[h];
          if (contains.call(own, heading) || contains.call(heading, own) || !contains.call(element, heading))
            continue;
          if (!follows(own, heading) && !find.call(heading, 'a[href]'))
            continue;
          if (ofSitelink(heading))
            continue;
          return true;
        }
        return false;
      };
      var blocks = [];
      for (var b = 0; b < results.length; ++b) {
        var node = results[b].start;
        try {
          while (node.parentElement && node.parentElement !== document.body &&
                 node.parentElement !== document.documentElement && !holdsOther(node.parentElement, results[b]))
            node = node.parentElement;
        } catch (e) {
          // the block is the title alone
        }
        blocks.push(node);
      }
      // A block that holds the same site's results under it (its sitelinks) reads without
      // their blocks: each has its own.
      var blockSet = new Set(blocks);
      for (var c = 0; c < results.length; ++c) {
        var mine = results[c], own = blocks[c];
        try {
          var text = readText(own, function (node) { return node !== own && blockSet.has(node); }, BLOCK_TEXT_LIMIT);
          if (text === null) {
            out.complete = false;
            text = '';
          }
          mine.blockText = text;
          mine.rendered = rendered(mine.anchor);
          mine.adAddress = adAddressIn(own, mine.anchor);
          mine.labels = labelsOf(own);
        } catch (e) {
          mine.blockText = ''; // the result still counts, without its block
        }
      }
      return blocks;
    };
    var anchors = document.getElementsByTagName('a');
    var titled = [], plain = [];
    var i = 0;
    for (; i < anchors.length && i < SCAN_LIMIT; ++i) {
      var a = anchors[i];
      // An SVG anchor's href is no string; an anchor without the attribute links nowhere.
      if (!hasAttr.call(a, 'href') || typeof a.href !== 'string' || a.href === '')
        continue;
      var outer = closest.call(a, HEADING), inner = outer ? null : find.call(a, HEADING);
      if (outer || inner) {
        var t = '';
        try {
          t = (inner ? shown(inner) : shown(a));
          if (t === '' && outer)
            t = shown(outer);
          t = t.slice(0, TITLE_LIMIT);
        } catch (e) {
          t = ''; // the link still counts, without its title
        }
        var heads = false;
        try {
          heads = headsItem(outer || inner);
        } catch (e) {
          heads = false;
        }
        titled.push({ href: a.href, inHeading: true, title: t, start: outer || a, anchor: a,
                      blockText: '', rendered: true, adAddress: false, labels: [], headsListItem: heads });
      } else if (plain.length < LINK_LIMIT) {
        plain.push({ href: a.href, inHeading: false, title: '' });
      }
    }
    if (i < anchors.length || titled.length > LINK_LIMIT)
      out.complete = false;
    var blocks = readBlocks(titled);
    if (body) {
      var blockSet = new Set(blocks);
      var site = readText(body, function (node) { return blockSet.has(node); }, 0);
      out.siteText = site === null ? '' : site;
    }
    for (var k = 0; k < titled.length; ++k) {
      delete titled[k].start;
      delete titled[k].anchor;
      delete titled[k].host;
    }
    out.links = titled.concat(plain).slice(0, LINK_LIMIT);
    out.recaptcha = !!document.querySelector(
      '.g-recaptcha, #recaptcha, [data-sitekey], form#captcha-form, iframe[title="reCAPTCHA"], ' +
      'iframe[src*="recaptcha"], script[src*="recaptcha"]');
    out.challengeWidget = !!document.querySelector(
      'iframe[src*="/turing/captcha"], form#b_captcha, #b_captcha, iframe[src*="challenges.cloudflare.com"], ' +
      '.cf-turnstile');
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
    return empty;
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
        .arg(kBlockTextLimit)
        .arg(kLabelLimit)
        .arg(kLabelLength);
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
    const QVariant siteText = map.value(QStringLiteral("siteText"));
    const QVariant complete = map.value(QStringLiteral("complete"));
    const QVariant challengeWidget = map.value(QStringLiteral("challengeWidget"));
    if (!Is(bodyRead, QMetaType::Bool) || !Is(text, QMetaType::QString) ||
        !Is(links, QMetaType::QVariantList) || !Is(recaptcha, QMetaType::Bool) ||
        !Is(consentForm, QMetaType::Bool) || (siteText.isValid() && !Is(siteText, QMetaType::QString)) ||
        (complete.isValid() && !Is(complete, QMetaType::Bool)) ||
        (challengeWidget.isValid() && !Is(challengeWidget, QMetaType::Bool)))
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
        const QVariant rendered = link.value(QStringLiteral("rendered"));
        const QVariant adAddress = link.value(QStringLiteral("adAddress"));
        const QVariant labels = link.value(QStringLiteral("labels"));
        const QVariant headsListItem = link.value(QStringLiteral("headsListItem"));
        if (!Is(href, QMetaType::QString) || href.toString().isEmpty() || !Is(inHeading, QMetaType::Bool) ||
            (title.isValid() && !Is(title, QMetaType::QString)) ||
            (blockText.isValid() && !Is(blockText, QMetaType::QString)) ||
            (rendered.isValid() && !Is(rendered, QMetaType::Bool)) ||
            (adAddress.isValid() && !Is(adAddress, QMetaType::Bool)) ||
            (labels.isValid() && !Is(labels, QMetaType::QVariantList)) ||
            (headsListItem.isValid() && !Is(headsListItem, QMetaType::Bool)))
            return {};
        if (page.links.size() >= kSnapshotLinkLimit) {
            page.complete = false;
            continue;
        }
        PageLink read{href.toString(), inHeading.toBool(), CleanLine(title.toString(), kLinkTitleLimit),
                      CleanLine(blockText.toString(), kBlockTextLimit)};
        if (blockText.toString().simplified().size() > kBlockTextLimit)
            page.complete = false; // a block read in part
        read.rendered = !rendered.isValid() || rendered.toBool();
        read.adAddress = adAddress.toBool();
        read.headsListItem = !headsListItem.isValid() || headsListItem.toBool();
        for (const QVariant &label : labels.toList()) {
            if (!Is(label, QMetaType::QString))
                return {};
            if (read.labels.size() < kLabelLimit)
                read.labels.append(CleanLine(label.toString(), kLabelLength));
        }
        page.links.append(read);
    }
    page.bodyRead = bodyRead.toBool();
    if (page.bodyRead)
        page.text = text.toString();
    if (siteText.isValid()) {
        page.siteText = siteText.toString();
        page.siteTextRead = true;
    }
    if (complete.isValid() && !complete.toBool())
        page.complete = false;
    page.recaptcha = recaptcha.toBool();
    page.consentForm = consentForm.toBool();
    page.challengeWidget = challengeWidget.toBool();
    return page;
}
