// The site's script (SiteAssets.h). It puts catalogue text into the page
// only through textContent and attributes, never as markup.

#include "tools/pevo-catalog/site/SiteAssets.h"

namespace pevo::catalog::site {

// Drives the search box and the trees in the browser. Search files are scripts that call
// window.pevoSearch, which stores their data in `loaded`; load() shares one promise per file, so
// repeated requests add no second script element. A search normalizes the text, reads the shards
// of its longest word, keeps the best-ranked entry per item, sorts, and then fetches item chunks
// for the hits shown. run() numbers its searches, and a slower, older one is dropped when its
// number is out of date. In a tree, one item at a time has tabIndex 0, and keys move that focus.
const std::string_view kSiteScript = R"js(/* pevo-catalog site */
"use strict";
(function () {
  const root = document.body.dataset.root || "";

  /* ---- Loading the search files: script elements, which a page opened from a file may load. ---- */
  const waiting = new Map();
  const loaded = new Map();
  function load(name) {
    if (loaded.has(name)) return Promise.resolve(loaded.get(name));
    if (!waiting.has(name)) {
      waiting.set(name, new Promise(function (resolve, reject) {
        const script = document.createElement("script");
        script.src = root + "search/" + name + ".js";
        script.onload = function () { loaded.has(name) ? resolve(loaded.get(name)) : reject(new Error(name)); };
        script.onerror = function () { reject(new Error("cannot load " + name)); };
        document.head.appendChild(script);
      }));
    }
    return waiting.get(name);
  }
  window.pevoSearch = {
    manifest: function (data) { loaded.set("manifest", data); },
    shard: function (file, part, entries) { loaded.set(file + "-" + part, entries); },
    items: function (chunk, items) { loaded.set("items-" + chunk, items); }
  };

  /* ---- The search command's normalization and ranking (search/SearchIndex.h). ---- */
  // Compatibility decomposition, marks and default-ignorable characters
  // removed, case folded (lower case but for the letters where full case
  // folding differs), letters and digits kept as words, each ideograph and
  // kana a word of its own, everything else a separator.
  const ignorable = /[\p{M}\p{Default_Ignorable_Code_Point}]/gu;
  const wordCharacter = /[\p{L}\p{N}]/u;
  const ownWord = /[\u3040-\u30FF\u3400-\u4DBF\u4E00-\u9FFF\uF900-\uFAFF\u{20000}-\u{3FFFF}]/u;
  const folding = { "\u00df": "ss", "\u03c2": "\u03c3" };  // ß, final sigma
  function normalize(text) {
    const folded = text.normalize("NFKD").replace(ignorable, "").toLowerCase().replace(/[\u00df\u03c2]/g, function (c) {
      return folding[c];
    });
    let out = "";
    let separated = false;
    for (const c of folded) {
      if (!wordCharacter.test(c)) { separated = true; continue; }
      const alone = ownWord.test(c);
      if ((separated || alone) && out) out += " ";
      out += c;
      separated = alone;
    }
    return out;
  }
  // The folding of a tool built without Unicode tables (the manifest says
  // which folded the index): ASCII letters lowered, other ASCII characters
  // but digits separators, every other character a letter.
  function normalizeAscii(text) {
    return text.replace(/[A-Z]/g, function (c) { return c.toLowerCase(); })
      .replace(/[\x00-\x2f\x3a-\x40\x5b-\x60\x7b-\x7f]+/g, " ").trim();
  }
  const words = function (normalized) { return normalized ? normalized.split(" ") : []; };
  const FIELD_DESCRIPTION = 5;
  const isCodeField = function (field) { return field === 0 || field === 3 || field === 4; };
  const RANK_NAMES = ["exact code", "beginning", "word", "description"];
  const FIELD_NAMES = ["code", "name", "text", "standard code", "mapped name", "description"];

  function rankOf(field, normalized, entryWords, query) {
    if (query.codeLike) {
      if (!isCodeField(field) || !normalized.startsWith(query.normalized)) return -1;
      return normalized === query.normalized ? 0 : 1;
    }
    const all = query.words.every(function (w) { return entryWords.some(function (e) { return e.startsWith(w); }); });
    if (!all) return -1;
    if (field === FIELD_DESCRIPTION) return 3;
    if (isCodeField(field) && normalized === query.normalized) return 0;
    if (normalized.startsWith(query.normalized)) return 1;
    return 2;
  }

  // The shards that hold every word beginning with `word`.
  function shardsFor(manifest, word) {
    const files = [];
    for (const [key, exact, parts, file] of manifest.shards) {
      const needed = key.startsWith(word) || (!exact && word.startsWith(key));
      if (needed) for (let part = 0; part < parts; ++part) files.push(file + "-" + part);
    }
    return files;
  }

  function compare(a, b) {
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
  }

  // A German umlaut written as two letters: ae, oe and ue inside a word
  // read as a, o, u (search/Search.cpp).
  const withoutSpelledUmlauts = function (word) { return word.replace(/([aou])e(?=.)/g, "$1"); };
  async function indexHoldsWordBeginning(manifest, word) {
    const shards = await Promise.all(shardsFor(manifest, word).map(load));
    return shards.some(function (shard) {
      return shard.some(function (entry) { return words(entry[3]).some(function (e) { return e.startsWith(word); }); });
    });
  }
  // The word as typed when some indexed word begins with it, else with its
  // umlauts read from their two-letter spelling when that form begins one.
  async function readAsIndexed(manifest, word) {
    const plain = withoutSpelledUmlauts(word);
    if (plain === word || await indexHoldsWordBeginning(manifest, word)) return word;
    return await indexHoldsWordBeginning(manifest, plain) ? plain : word;
  }

  async function search(text, limit) {
    const manifest = await load("manifest");
    const typed = words(manifest.unicode === false ? normalizeAscii(text) : normalize(text));
    const query = { words: await Promise.all(typed.map(function (w) { return readAsIndexed(manifest, w); })) };
    query.normalized = query.words.join(" ");
    query.codeLike = query.words.length > 1 && query.words.every(function (w) { return /[0-9]/.test(w); });
    if (query.words.length === 0) return { hits: [], total: 0 };
    // Every matching entry holds a word beginning with each query word: the
    // longest word's shards hold them all.
    const longest = query.words.reduce(function (a, b) { return b.length > a.length ? b : a; });
    const shards = await Promise.all(shardsFor(manifest, longest).map(load));
    const seen = new Set();
    const best = new Map();  // item -> [rank, wordCount, entry, field]
    for (const shard of shards) {
      for (const [entry, item, field, normalized] of shard) {
        if (seen.has(entry)) continue;
        seen.add(entry);
        const entryWords = words(normalized);
        const rank = rankOf(field, normalized, entryWords, query);
        if (rank < 0) continue;
        const candidate = [rank, entryWords.length, entry, field];
        const held = best.get(item);
        if (!held || compare(candidate, held) < 0) best.set(item, candidate);
      }
    }
    const ordered = Array.from(best, function ([item, c]) { return { item: item, rank: c[0], words: c[1], field: c[3] }; });
    ordered.sort(function (a, b) { return compare([a.rank, a.words, a.item], [b.rank, b.words, b.item]); });
    const hits = ordered.slice(0, limit);
    const chunks = new Set(hits.map(function (hit) { return Math.floor(hit.item / manifest.itemChunk); }));
    await Promise.all(Array.from(chunks, function (chunk) { return load("items-" + chunk); }));
    for (const hit of hits) {
      const chunk = loaded.get("items-" + Math.floor(hit.item / manifest.itemChunk));
      const [kind, title, path, link] = chunk[hit.item % manifest.itemChunk];
      Object.assign(hit, { kind: kind, title: title, path: path, link: link });
    }
    return { hits: hits, total: ordered.length };
  }

  /* ---- The search box. ---- */
  const input = document.getElementById("search");
  const list = document.getElementById("search-results");
  const KIND_NAMES = ["category", "property", "value"];
  let selected = -1;
  let generation = 0;
  let running = Promise.resolve();  // the search that the box's text last started

  function select(index) {
    const items = list.querySelectorAll("li[role=option]");
    if (items.length === 0) return;
    selected = (index + items.length) % items.length;
    items.forEach(function (li, i) { li.setAttribute("aria-selected", i === selected ? "true" : "false"); });
    items[selected].scrollIntoView({ block: "nearest" });
    input.setAttribute("aria-activedescendant", items[selected].id);
  }

  function status(text) {
    list.replaceChildren();
    const li = document.createElement("li");
    li.className = "status";
    li.textContent = text;
    list.appendChild(li);
    list.hidden = false;
  }

  async function run() {
    const text = input.value;
    const mine = ++generation;
    selected = -1;
    input.removeAttribute("aria-activedescendant");
    if (!normalize(text)) { list.hidden = true; list.replaceChildren(); return; }
    let result;
    try {
      result = await search(text, 20);
    } catch (error) {
      if (mine === generation) status("The search index could not be loaded.");
      return;
    }
    if (mine !== generation) return;
    if (result.total === 0) { status("Nothing found."); return; }
    list.replaceChildren();
    result.hits.forEach(function (hit, i) {
      const li = document.createElement("li");
      li.setAttribute("role", "option");
      li.id = "search-hit-" + i;
      const a = document.createElement("a");
      a.href = root + hit.link;
      a.textContent = hit.title;
      const path = document.createElement("div");
      path.className = "path";
      path.textContent = KIND_NAMES[hit.kind] + " " + hit.path;
      const why = document.createElement("div");
      why.className = "why";
      why.textContent = "matched its " + FIELD_NAMES[hit.field] + " (" + RANK_NAMES[hit.rank] + ")";
      li.append(a, path, why);
      list.appendChild(li);
    });
    if (result.total > result.hits.length) {
      const more = document.createElement("li");
      more.className = "status";
      more.textContent = (result.total - result.hits.length) + " more; add words to narrow the search.";
      list.appendChild(more);
    }
    list.setAttribute("role", "listbox");
    list.hidden = false;
  }

  if (input && list) {
    let timer = 0;
    const start = function () { clearTimeout(timer); timer = 0; running = run(); return running; };
    input.addEventListener("input", function () {
      clearTimeout(timer);
      running = new Promise(function (resolve) { timer = setTimeout(function () { timer = 0; run().then(resolve); }, 80); });
    });
    input.addEventListener("keydown", function (event) {
      const count = list.querySelectorAll("li[role=option]").length;
      if (event.key === "ArrowDown" && count) { select(selected + 1); event.preventDefault(); }
      else if (event.key === "ArrowUp" && count) { select(selected - 1); event.preventDefault(); }
      else if (event.key === "Escape") { list.hidden = true; }
      else if (event.key === "Enter") {
        // Enter typed before the hits are shown follows the first of them.
        event.preventDefault();
        const pending = timer ? start() : running;
        pending.then(function () {
          const chosen = list.querySelectorAll("li[role=option] a")[Math.max(selected, 0)];
          if (chosen) window.location.href = chosen.href;
        });
      }
    });
    document.addEventListener("keydown", function (event) {
      const typing = /^(INPUT|TEXTAREA|SELECT)$/.test(document.activeElement.tagName);
      if (event.key === "/" && !typing) { event.preventDefault(); input.focus(); input.select(); }
    });
    document.addEventListener("click", function (event) {
      if (!event.target.closest(".search")) list.hidden = true;
    });
    // A search can be linked: PAGE#search=WORDS.
    const linked = /^#search=(.*)$/.exec(window.location.hash);
    if (linked) {
      try { input.value = decodeURIComponent(linked[1]); } catch (malformed) { input.value = linked[1]; }
      start();
    }
  }

  /* ---- The trees: arrows move, Right and Left open and close, Home and End, Enter follows. ---- */
  for (const tree of document.querySelectorAll("[role=tree]")) {
    const items = Array.from(tree.querySelectorAll("[role=treeitem]"));
    for (const item of items) {
      item.tabIndex = -1;
      if (item.querySelector(":scope > [role=group]")) item.setAttribute("aria-expanded", "false");
    }
    if (items.length) items[0].tabIndex = 0;
    const visible = function () { return items.filter(function (item) { return item.offsetParent !== null; }); };
    const focus = function (item) {
      for (const other of items) other.tabIndex = -1;
      item.tabIndex = 0;
      item.focus();
    };
    const parentOf = function (item) { const group = item.parentElement.closest("[role=treeitem]"); return tree.contains(group) ? group : null; };
    tree.addEventListener("click", function (event) {
      const item = event.target.closest("[role=treeitem]");
      if (!item || event.target.closest("a")) return;
      if (item.hasAttribute("aria-expanded")) {
        item.setAttribute("aria-expanded", item.getAttribute("aria-expanded") === "true" ? "false" : "true");
      }
      focus(item);
      event.stopPropagation();
    });
    tree.addEventListener("keydown", function (event) {
      const item = event.target.closest("[role=treeitem]");
      if (!item) return;
      const shown = visible();
      const at = shown.indexOf(item);
      const expanded = item.getAttribute("aria-expanded");
      let handled = true;
      switch (event.key) {
        case "ArrowDown": if (at + 1 < shown.length) focus(shown[at + 1]); break;
        case "ArrowUp": if (at > 0) focus(shown[at - 1]); break;
        case "Home": focus(shown[0]); break;
        case "End": focus(shown[shown.length - 1]); break;
        case "ArrowRight":
          if (expanded === "false") item.setAttribute("aria-expanded", "true");
          else if (expanded === "true") focus(item.querySelector(":scope > [role=group] > [role=treeitem]"));
          break;
        case "ArrowLeft":
          if (expanded === "true") item.setAttribute("aria-expanded", "false");
          else if (parentOf(item)) focus(parentOf(item));
          break;
        case "Enter": { const link = item.querySelector(":scope > a"); if (link) window.location.href = link.href; break; }
        default: handled = false;
      }
      if (handled) { event.preventDefault(); event.stopPropagation(); }
    });
  }
})();
)js";

}  // namespace pevo::catalog::site
