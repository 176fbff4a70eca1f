#!/usr/bin/python3
"""The catalogue site in headless Chromium: the start page, a search followed
to a category page, the keyboard in the tree, the hostile-names site and the
compare page. Writes the screenshots of docs/images/.

Usage: site_browser_test.py TOOL SAMPLE_SOURCE HOSTILE_SOURCE SCREENSHOT_DIR WORK_DIR
"""

import json
import pathlib
import signal
import subprocess
import sys

from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

TOOL, SAMPLE, HOSTILE, SHOTS, WORK = (pathlib.Path(a) for a in sys.argv[1:6])
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def tool(*args):
    done = subprocess.run([str(TOOL), *map(str, args)], capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"pevo-catalog {' '.join(map(str, args))} failed: {done.stderr}")
    return done.stdout


def catalogue_site(source, name, compare=None):
    """Builds `source` and writes its site; returns (catalogue dir, site dir)."""
    built, site = WORK / name, WORK / (name + "-site")
    tool("build", source, "-o", built)
    tool("site", built, "-o", site, *(["--compare", compare] if compare else []))
    return built, site


def open_browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1280,900",
                     "--disable-dev-shm-usage", "--force-color-profile=srgb"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def problems(driver):
    """An open alert and the console's warnings and errors since the last call."""
    found = []
    try:
        found.append("alert: " + driver.switch_to.alert.text)
        driver.switch_to.alert.dismiss()
    except NoAlertPresentException:
        pass
    found += [entry["message"] for entry in driver.get_log("browser") if entry["level"] in ("SEVERE", "WARNING")]
    return found


def wait(driver, condition, seconds=10):
    return WebDriverWait(driver, seconds).until(condition)


def search_hits(driver, text):
    box = driver.find_element(By.ID, "search")
    box.clear()
    box.send_keys(text)
    wait(driver, lambda d: d.find_elements(By.CSS_SELECTOR, "#search-results li[role=option]"))
    return driver.find_elements(By.CSS_SELECTOR, "#search-results li[role=option]")


def main():
    # A timeout's SIGTERM ends the test through its finally clauses, which
    # close the browser.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("the browser test was stopped"))
    WORK.mkdir(parents=True, exist_ok=True)
    SHOTS.mkdir(parents=True, exist_ok=True)
    sample = json.loads(SAMPLE.read_text(encoding="utf-8"))
    sample_dir, sample_site = catalogue_site(SAMPLE, "sample")

    # The compare site: the sample with one category renamed and one added.
    planted = json.loads(SAMPLE.read_text(encoding="utf-8"))
    renamed = planted["disciplines"][0]["categories"][0]
    renamed["name"] = "Air distribution (planted change)"
    planted["disciplines"][0]["categories"].append({"code": "PLANTED", "name": "A planted category"})
    (WORK / "planted.json").write_text(json.dumps(planted, ensure_ascii=False), encoding="utf-8")
    _, compare_site = catalogue_site(WORK / "planted.json", "planted", compare=sample_dir)
    _, hostile_site = catalogue_site(HOSTILE, "hostile")

    driver = open_browser()
    try:
        # The start page lists the disciplines.
        driver.get((sample_site / "index.html").as_uri())
        codes = [c.text for c in driver.find_elements(By.CSS_SELECTOR, "table.disciplines tbody th code")]
        check(codes == [d["code"] for d in sample["disciplines"]], f"the start page lists the disciplines {codes}")
        driver.save_screenshot(str(SHOTS / "site-start.png"))
        check(problems(driver) == [], "the start page runs without console errors")

        # "pump": the page's first hit is the search command's, and it leads
        # to a category page with the right breadcrumb and property table.
        expected = json.loads(tool("--catalog", sample_dir, "search", "pump", "--json", "--limit", "1"))["hits"][0]
        hits = search_hits(driver, "pump")
        first_path = hits[0].find_element(By.CSS_SELECTOR, ".path").text
        check(first_path == expected["kind"] + " " + expected["path"],
              f"the first hit for pump is the tool's ({first_path!r} against {expected['path']!r})")
        driver.find_element(By.ID, "search").send_keys(Keys.ENTER)
        wait(driver, lambda d: "/categories/" in d.current_url)
        first_hit_page = driver.current_url
        crumbs = [li.text for li in driver.find_elements(By.CSS_SELECTOR, ".breadcrumb li")]
        check(crumbs == ["Catalogue"] + expected["path"].split("/"), f"the breadcrumb is {crumbs}")
        category = find_category(sample, expected["path"].split("/"))
        properties = {p["key"]: p for p in sample["properties"]}
        uses = [u if isinstance(u, str) else u["property"] for u in category.get("properties", [])]
        names = [th.text for th in driver.find_elements(By.CSS_SELECTOR, "table.properties tbody th")]
        check(names == [properties[u]["name"] for u in uses], f"the property table lists {names}")
        units = [td.text for td in driver.find_elements(By.CSS_SELECTOR, "table.properties tbody td:nth-child(4)")]
        check(units == [unit_text(sample, properties[u]) for u in uses], f"the property table's units are {units}")
        check(problems(driver) == [], "the category page runs without console errors")
        # The screenshot shows a category with value lists narrowed for it.
        search_hits(driver, "rectangular duct")
        driver.find_element(By.ID, "search").send_keys(Keys.ENTER)
        wait(driver, lambda d: d.current_url != first_hit_page)
        narrowed_page = driver.current_url
        driver.save_screenshot(str(SHOTS / "site-category.png"))

        # A search can be linked.
        driver.get((sample_site / "index.html").as_uri() + "#search=pump")
        wait(driver, lambda d: d.find_elements(By.CSS_SELECTOR, "#search-results li[role=option] .path"))
        linked = driver.find_element(By.CSS_SELECTOR, "#search-results li[role=option] .path").text
        check(linked == first_path, f"index.html#search=pump shows the same first hit ({linked!r})")

        # More queries: the page ranks its first ten hits as the tool does.
        for query in ("duct", "luftkanale", "23-30 10", "23-30 10 11 11", "waermepumpe", "fire damper",
                      "STEEL", "风管", "ＤＵＣＴ", "LUFTKANÄLE", "\ufb01re", "Pre\u00dfure", "管件"):
            driver.get((sample_site / "index.html").as_uri())
            wanted = json.loads(tool("--catalog", sample_dir, "search", query, "--json", "--limit", "10"))["hits"]
            shown = [h.find_element(By.CSS_SELECTOR, ".path").text for h in search_hits(driver, query)][:10]
            check(shown == [h["kind"] + " " + h["path"] for h in wanted], f"the page ranks {query!r} as the tool does")

        # On a desktop the property table is a table, its head shown.
        driver.get(first_hit_page)
        check(driver.execute_script(CARD_SHAPE)["head"] > 1, "on a desktop the property table keeps its head")
        check(driver.execute_script(CARD_SHAPE)["rowDisplay"] == "table-row", "on a desktop the rows are table rows")

        phone_pages = [sample_site / "index.html", sample_site / "properties.html", sample_site / "units.html",
                       sorted((sample_site / "properties").glob("*.html"))[0],
                       sorted((sample_site / "disciplines").glob("*.html"))[0], compare_site / "changes.html"]
        phone_checks(driver, first_hit_page, narrowed_page, phone_pages + sorted(hostile_site.rglob("*.html")))

        # The print style leaves the header out; the dark theme follows the system.
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
        check(driver.find_element(By.CSS_SELECTOR, ".site-header").value_of_css_property("display") == "none",
              "the print style leaves out the header and search")
        background = lambda: driver.execute_script("return getComputedStyle(document.documentElement).backgroundColor")
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "", "features": [
            {"name": "prefers-color-scheme", "value": "light"}]})
        light = background()
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "", "features": [
            {"name": "prefers-color-scheme", "value": "dark"}]})
        dark = background()
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "", "features": []})
        check(light != dark, f"the dark theme follows the system ({light} in light, {dark} in dark)")

        # The keyboard in the start page's tree.
        driver.get((sample_site / "index.html").as_uri())
        first = driver.find_element(By.CSS_SELECTOR, "[role=tree] > [role=treeitem]")
        driver.execute_script("arguments[0].focus()", first)
        active = driver.switch_to.active_element
        active.send_keys(Keys.ARROW_RIGHT)
        check(first.get_attribute("aria-expanded") == "true", "Right opens a discipline")
        driver.switch_to.active_element.send_keys(Keys.ARROW_DOWN)
        child = driver.switch_to.active_element
        top_code = sample["disciplines"][0]["categories"][0]["code"]
        check(child.find_element(By.CSS_SELECTOR, "code").text == top_code, "Down moves to its first category")
        child.send_keys(Keys.ARROW_LEFT)
        check(driver.switch_to.active_element == first, "Left moves back to the discipline")
        driver.switch_to.active_element.send_keys(Keys.ARROW_LEFT)
        check(first.get_attribute("aria-expanded") == "false", "Left closes the discipline")
        driver.switch_to.active_element.send_keys(Keys.ARROW_DOWN)
        second_code = sample["disciplines"][1]["code"]
        check(driver.switch_to.active_element.find_element(By.CSS_SELECTOR, "code").text == second_code,
              "Down skips a closed discipline's categories")
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        wait(driver, lambda d: "/disciplines/" in d.current_url)
        check(driver.find_element(By.CSS_SELECTOR, "h1 code").text == second_code, "Enter follows the item's link")

        # The hostile names show as text and run nothing, on every page.
        pages = sorted(p for p in hostile_site.rglob("*.html"))
        for page in pages:
            driver.get(page.as_uri())
            found = problems(driver)
            check(found == [], f"{page.relative_to(hostile_site)} runs no script and logs no error {found}")
        driver.get((hostile_site / "index.html").as_uri())
        body = driver.find_element(By.TAG_NAME, "body").text
        check("<script>alert(1)</script>" in body, "the start page shows <script>alert(1)</script> as text")
        hits = search_hits(driver, "alert")
        check(any("<img src=x onerror=alert(4)>" in h.text for h in hits), "search hits show hostile names as text")
        check(problems(driver) == [], "searching the hostile site runs no script")
        driver.find_element(By.CSS_SELECTOR, "table.disciplines a").click()
        wait(driver, lambda d: "/disciplines/" in d.current_url)
        check(pathlib.Path(driver.current_url.removeprefix("file://")).parent == hostile_site / "disciplines",
              "a discipline coded <script>... has its page inside the site")

        # The compare page shows the planted changes.
        driver.get((compare_site / "changes.html").as_uri())
        text = driver.find_element(By.TAG_NAME, "main").text
        check("HVAC/AIR" in text and "Air distribution (planted change)" in text, "the summary shows the rename")
        check("HVAC/PLANTED" in text, "the summary shows the added category")
        driver.save_screenshot(str(SHOTS / "site-compare.png"))
        driver.find_element(By.XPATH, "//main//a[code='HVAC/AIR']").click()
        wait(driver, lambda d: "/categories/" in d.current_url)
        check(driver.find_elements(By.CSS_SELECTOR, "h1 .mark-changed"), "the category's page marks it changed")
        check(problems(driver) == [], "the compare pages run without console errors")
    finally:
        driver.quit()
    print(f"{len(failures)} of the checks failed" if failures else "every check passed")
    return 1 if failures else 0


# The shape of the page's property table: its head's height, how its rows
# show, and each row as a card: its height, the height of its shown cells,
# and each shown cell's label and whether that label is visible.
CARD_SHAPE = """
const table = document.querySelector("table.properties");
const rows = [...table.tBodies[0].rows].map(function (row) {
  const shown = [...row.cells].filter(function (cell) { return getComputedStyle(cell).display !== "none"; });
  return {
    height: row.getBoundingClientRect().height,
    cells: shown.reduce(function (sum, cell) { return sum + cell.getBoundingClientRect().height; }, 0),
    labels: shown.map(function (cell) {
      const before = getComputedStyle(cell, "::before");
      return { wanted: cell.dataset.label || "", shown: before.content, display: before.display,
               visible: before.visibility === "visible" && parseFloat(before.width) > 0 };
    }),
  };
});
return { head: table.tHead.getBoundingClientRect().height, rowDisplay: getComputedStyle(table.tBodies[0].rows[0]).display,
         columns: [...table.tHead.rows[0].cells].map(function (th) { return th.textContent; }), rows: rows };
"""


PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 1, "mobile": True}


def phone_checks(driver, category_page, screenshot_page, pages):
    """A phone's screen, 390 x 844: no page wider than it (the hostile
    site's words are too long for a line) and a compact header on each, the
    property table as cards of labelled lines with no blank space, the
    search at work; a screenshot of screenshot_page's property cards."""
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", PHONE)
    try:
        tallest = 0
        for page in [category_page, screenshot_page] + [p.as_uri() for p in pages]:
            driver.get(page)
            # Against the screen's width: a phone's browser widens its
            # viewport to what overflows.
            overflow = driver.execute_script("return document.documentElement.scrollWidth") - PHONE["width"]
            name = page.rsplit("/", 3)[-3:]
            check(overflow <= 0, f"{'/'.join(name)} fits a phone's width (overflow {overflow}px)")
            tallest = max(tallest, driver.execute_script(
                "return document.querySelector('.site-header').getBoundingClientRect().height"))
        check(tallest <= 64, f"the header on a phone is compact (at most {tallest:.0f}px high)")

        driver.get(category_page)
        shape = driver.execute_script(CARD_SHAPE)
        check(shape["head"] <= 1 and shape["rowDisplay"] != "table-row", "the property table shows as cards")
        labels_right = all(label["shown"] == json.dumps(label["wanted"]) and label["wanted"] in shape["columns"]
                           and label["visible"] and label["display"] != "none"
                           for row in shape["rows"] for label in row["labels"])
        check(labels_right, "each card's lines are labelled with their column's header, visibly")
        blank = max(row["height"] - row["cells"] for row in shape["rows"])
        check(blank <= 12, f"the cards hold no blank space ({blank:.0f}px beyond their lines)")

        box = driver.find_element(By.ID, "search")
        width = box.rect["width"]
        check(box.is_displayed() and width >= 300, f"the search box is there at the phone's width ({width:.0f}px)")
        hits = search_hits(driver, "pump")
        right = driver.execute_script("return document.getElementById('search-results').getBoundingClientRect().right")
        check(hits and right <= PHONE["width"], f"the search's hits show inside the screen (right edge {right:.0f}px)")

        # The screenshot: a deep link to the property cards, which the
        # header must not cover.
        driver.get(screenshot_page.split("#")[0] + "#properties")
        covered = driver.execute_script(
            "return document.querySelector('.site-header').getBoundingClientRect().bottom"
            " - document.getElementById('properties').getBoundingClientRect().top")
        check(covered <= 0, f"the header covers no part of a linked section ({covered:.0f}px)")
        driver.save_screenshot(str(SHOTS / "site-category-phone.png"))
    finally:
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def find_category(catalog, path):
    items = next(d for d in catalog["disciplines"] if d["code"] == path[0])["categories"]
    for code in path[1:]:
        category = next(c for c in items if c["code"] == code)
        items = category.get("categories", [])
    return category


def unit_text(catalog, prop):
    unit = prop.get("unitType", "")
    if isinstance(unit, int):
        return next((u["text"] for u in catalog["units"] if u["number"] == unit), str(unit))
    return unit


if __name__ == "__main__":
    sys.exit(main())
