// The site's style sheet (SiteAssets.h).

#include "tools/pevo-catalog/site/SiteAssets.h"

namespace pevo::catalog::site {

// The literal opens directly with @charset because that rule counts only as the very first bytes
// of a style sheet, so nothing may be put before it. Colours go through the variables on :root,
// which the dark and print blocks redefine; print comes last and so wins over dark at equal
// specificity. The phone block likewise has to follow the 40rem block, since both match a narrow
// screen and both set the padding of main. Card rows take their labels from the data-label
// attribute that SiteTable writes, through attr(). Print shows collapsed tree branches and needs
// !important to drop the arrows, whose selectors are more specific.
const std::string_view kSiteStyleSheet = R"css(@charset "utf-8";
/* pevo-catalog site */
:root {
  color-scheme: light dark;
  --text: #1d232a; --muted: #5b6570; --back: #ffffff; --panel: #f3f5f7; --line: #d5dae0;
  --link: #0b5cad; --focus: #f0a500; --new: #1a7f37; --changed: #9a6700; --removed: #cf222e;
  --mono: ui-monospace, "Cascadia Mono", "DejaVu Sans Mono", Consolas, monospace;
  --sans: system-ui, -apple-system, "Segoe UI", "DejaVu Sans", Roboto, sans-serif;
}
@media (prefers-color-scheme: dark) {
  :root {
    --text: #e3e7eb; --muted: #9aa5b1; --back: #14181c; --panel: #1e242a; --line: #364049;
    --link: #6cb6ff; --focus: #f0c040; --new: #57d47a; --changed: #e3b341; --removed: #ff7b72;
  }
}
* { box-sizing: border-box; }
html { font-family: var(--sans); color: var(--text); background: var(--back); line-height: 1.45; }
body { margin: 0; }
a { color: var(--link); }
a:focus-visible, [role="treeitem"]:focus-visible, input:focus-visible { outline: 3px solid var(--focus); outline-offset: 1px; }
code, kbd { font-family: var(--mono); font-size: 0.92em; }
td code, .facts code { white-space: nowrap; }
kbd { border: 1px solid var(--line); border-radius: 3px; padding: 0 0.3em; }
.skip { position: absolute; left: -999px; }
.skip:focus { left: 0.5rem; top: 0.5rem; background: var(--back); padding: 0.3rem; z-index: 10; }
.site-header { display: flex; flex-wrap: wrap; align-items: center; gap: 0.6rem 1.2rem; padding: 0.6rem 1rem;
  background: var(--panel); border-bottom: 1px solid var(--line); position: sticky; top: 0; z-index: 5; }
/* A linked section or row stops below the sticky header, not under it. */
[id] { scroll-margin-top: 4.5rem; }
.home { font-weight: 700; text-decoration: none; color: var(--text); }
.search { position: relative; flex: 1 1 18rem; max-width: 40rem; }
.search input { width: 100%; font: inherit; padding: 0.35rem 0.6rem; border: 1px solid var(--line);
  border-radius: 4px; background: var(--back); color: var(--text); }
.search-results { position: absolute; left: 0; right: 0; margin: 0.2rem 0 0; padding: 0; list-style: none;
  background: var(--back); border: 1px solid var(--line); border-radius: 4px; max-height: 70vh; overflow-y: auto;
  box-shadow: 0 4px 16px rgba(0, 0, 0, 0.25); }
.search-results li { padding: 0.35rem 0.6rem; border-bottom: 1px solid var(--line); }
.search-results li[aria-selected="true"] { background: var(--panel); }
.search-results .path, .search-results .why { color: var(--muted); font-size: 0.85em; }
.search-results .status { color: var(--muted); }
.site-nav { display: flex; gap: 1rem; }
main { padding: 1rem; max-width: 80rem; margin: 0 auto; }
h1 { font-size: 1.6rem; margin: 0.4rem 0 0.6rem; }
h2 { font-size: 1.2rem; margin: 1.6rem 0 0.5rem; border-bottom: 1px solid var(--line); }
.lead, .description { color: var(--muted); }
.count { color: var(--muted); font-size: 0.85em; font-weight: normal; }
.count::before { content: "("; } .count::after { content: ")"; }
.breadcrumb ol { list-style: none; padding: 0; margin: 0; display: flex; flex-wrap: wrap; }
.breadcrumb li + li::before { content: "/"; padding: 0 0.4em; color: var(--muted); }
.facts { display: grid; grid-template-columns: max-content 1fr; gap: 0.2rem 1rem; margin: 0.8rem 0; }
.facts dt { color: var(--muted); }
.facts dd { margin: 0; }
.flag { display: inline-block; font-size: 0.8em; border: 1px solid var(--line); border-radius: 3px;
  padding: 0 0.35em; margin: 0.05em 0; white-space: nowrap; }
.mark { display: inline-block; font-size: 0.75rem; font-weight: 600; border-radius: 3px; padding: 0 0.4em;
  margin-left: 0.4em; color: var(--back); vertical-align: middle; }
.mark-added { background: var(--new); } .mark-changed { background: var(--changed); }
.mark-removed { background: var(--removed); margin-left: 0; }
.changes { border-left: 4px solid var(--changed); padding-left: 0.8rem; }
.table-scroll { overflow-x: auto; }
table { border-collapse: collapse; width: 100%; }
th, td { text-align: left; vertical-align: top; padding: 0.3rem 0.5rem; border-bottom: 1px solid var(--line); }
thead th { background: var(--panel); position: sticky; top: 0; }
td.number { text-align: right; font-variant-numeric: tabular-nums; }
tr:target { background: var(--panel); outline: 2px solid var(--focus); }
ul.values { list-style: none; margin: 0; padding: 0; }
ul.values .number { display: inline-block; min-width: 1.8em; color: var(--muted); }
.tree, .tree ul { list-style: none; margin: 0; padding-left: 1.2rem; }
.tree { padding-left: 0; }
.tree [role="treeitem"] { padding: 0.1rem 0; }
.tree [role="treeitem"][aria-expanded]::before { content: "▸"; display: inline-block; width: 1em; cursor: pointer;
  color: var(--muted); }
.tree [role="treeitem"][aria-expanded="true"]::before { content: "▾"; }
.tree [role="treeitem"][aria-expanded="false"] > ul { display: none; }
.tree [role="treeitem"]:focus { outline: none; }
.tree [role="treeitem"]:focus > a { outline: 3px solid var(--focus); outline-offset: 1px; }
.tree .name { color: var(--muted); }
.pager ol { list-style: none; padding: 0; display: flex; flex-wrap: wrap; gap: 0.4rem; }
.pager [aria-current] { font-weight: 700; }
.site-footer { color: var(--muted); font-size: 0.85em; padding: 1rem; text-align: center; }
@media (max-width: 40rem) {
  main { padding: 0.6rem; }
  .facts { grid-template-columns: 1fr; }
  .facts dd { margin-bottom: 0.4rem; }
  h1 { font-size: 1.3rem; }
  th, td { padding: 0.25rem 0.3rem; }
}
/* A phone: a header of two short lines (the links, then the search box at
   the full width), and each row of a table of cards as a card of labelled
   lines, the label column aligned inside the card. */
@media (max-width: 599.98px) {
  .site-header { display: grid; grid-template-columns: auto 1fr; gap: 0.2rem 0.8rem; padding: 0.25rem 0.6rem; }
  .site-header > .home, .site-nav { line-height: 1.2; font-size: 0.9rem; }
  .site-nav { justify-self: end; gap: 0.8rem; }
  .search { grid-row: 2; grid-column: 1 / -1; max-width: none; }
  .search input { padding: 0.2rem 0.5rem; line-height: 1.2; }
  main { overflow-wrap: anywhere; }  /* a word longer than a line breaks rather than widens the page */
  .table-scroll { overflow-x: visible; }
  table.cards, table.cards > tbody { display: block; }
  table.cards > thead { position: absolute; width: 1px; height: 1px; overflow: hidden; clip-path: inset(50%); }
  table.cards > tbody > tr { display: table; table-layout: fixed; width: 100%; border-collapse: separate;
    border-spacing: 0; border: 1px solid var(--line); border-radius: 4px; margin: 0 0 0.5rem; padding: 0.2rem 0.5rem; }
  table.cards > tbody > tr > * { display: table-row; border: 0; padding: 0; text-align: left; }
  table.cards > tbody > tr > :empty { display: none; }
  table.cards > tbody > tr > *::before { content: attr(data-label); display: table-cell; width: 7.5rem;
    padding: 0.1rem 0.6rem 0.1rem 0; color: var(--muted); font-weight: normal; font-size: 0.9em; }
  /* A code stays whole on a line when it fits one, and breaks only when it
     is longer than a line. */
  table.cards code, .facts code { display: inline-block; max-width: 100%; white-space: normal; }
}
@media print {
  :root { --text: #000; --muted: #444; --back: #fff; --panel: #eee; --line: #999; --link: #000; }
  .site-header, .skip, .pager, .site-footer { display: none; }
  main { max-width: none; padding: 0; }
  a { text-decoration: none; }
  .tree [role="treeitem"][aria-expanded="false"] > ul { display: block; }
  .tree [role="treeitem"]::before { content: none !important; }
  thead th { position: static; }
  table, tr { page-break-inside: avoid; }
  .mark { color: #000; border: 1px solid #000; background: none; }
}
)css";

}  // namespace pevo::catalog::site
