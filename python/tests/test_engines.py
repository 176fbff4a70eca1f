"""build, lint, diff and search: the tool's engines, with its rules and
messages; each answer is the tool's --json."""

import json

import pytest

import pevo_catalog as pc
from conftest import edited_source, run_tool, tool_json


def rename_duct(document):
    hvac = next(d for d in document["disciplines"] if d["code"] == "HVAC")
    air = next(c for c in hvac["categories"] if c["code"] == "AIR")
    next(c for c in air["categories"] if c["code"] == "DUCT")["name"] = "Air ducts"


def test_build_then_query(tmp_path, sample_source):
    report = pc.build(sample_source, tmp_path / "built")
    assert (report.directory, report.source) == (str(tmp_path / "built"), str(sample_source))
    assert report.categories > 20 and report.properties > 10 and report.units > 10 and report.warnings == []
    _, out, _ = run_tool("build", sample_source, "-o", tmp_path / "by-tool")
    assert f"{report.disciplines} disciplines, {report.categories} categories" in out
    for name in ("Category.ddq", "Category.qpd", "Property.qpd", "ProductDbToPEVO.qpd"):
        assert (tmp_path / "built" / name).read_bytes() == (tmp_path / "by-tool" / name).read_bytes()
    assert pc.Catalog(tmp_path / "built").category(path="HVAC/AIR/DUCT").name == "Ductwork"


def test_build_refuses_a_list_the_readers_must_repair_unless_forced(tmp_path, sample_dir):
    records = json.loads(run_tool("dump", sample_dir)[1])
    parent = next(r for r in records["stores"]["category"] if r["class"] == "CAT" and r["attrs"].get("1603"))
    parent["attrs"]["1603"].append(parent["id"])
    source = tmp_path / "cycle.json"
    source.write_text(json.dumps(records), encoding="utf-8")
    with pytest.raises(pc.RefusedError, match="lists itself") as refused:
        pc.build(source, tmp_path / "out")
    _, _, err = run_tool("build", source, "-o", tmp_path / "out")
    assert f"pevo-catalog: {refused.value.message}\n" in err and not (tmp_path / "out").exists()
    forced = pc.build(source, tmp_path / "out", force=True)
    _, _, err = run_tool("build", source, "-o", tmp_path / "by-tool", "--force")
    assert len(forced.warnings) == 1 and f"pevo-catalog: {forced.warnings[0]}\n" in err
    assert pc.Catalog(tmp_path / "out").category(parent["id"]) is not None


def test_lint_a_clean_and_a_broken_source(tmp_path, sample_source):
    clean = pc.lint(sample_source)
    assert clean.ok and clean.to_dict() == tool_json("lint", sample_source)
    broken = edited_source(tmp_path, lambda d: d["properties"][0].update(parameterType="NoSuchType"))
    report = pc.lint(broken)
    assert not report.ok and report.to_dict() == tool_json("lint", broken)
    problem = next(p for p in report if p.severity == "error")
    assert problem.file == str(broken) and problem.line > 1 and problem.column >= 1
    assert "NoSuchType" in problem.message and problem.pointer.startswith("/properties/0")
    assert str(problem).startswith(f"{broken}:{problem.line}:{problem.column}: error: ")


def test_lint_a_directory(sample_dir):
    report = pc.lint(sample_dir)
    assert report.to_dict() == tool_json("lint", sample_dir)
    assert all(p.line is None for p in report)


def test_diff_two_versions(tmp_path, sample_source, sample_dir):
    same = pc.diff(sample_source, sample_dir)
    assert same.same and len(same) == 0 and same.to_dict() == tool_json("diff", sample_source, sample_dir)
    renamed = edited_source(tmp_path, rename_duct)
    changed = pc.diff(sample_dir, renamed)
    assert changed.to_dict() == tool_json("diff", sample_dir, renamed)
    assert not changed.same and changed.summary["changed"] == 1
    (change,) = changed.changes
    assert (change.kind, change.what, change.path, change.field) == ("changed", "category", "HVAC/AIR/DUCT", "name")
    assert (change.old, change.new) == ("Ductwork", "Air ducts")


@pytest.mark.parametrize("text, kind, limit", [
    ("duct", None, 20), ("duct", "category", 3), ("rohr", None, 0), ("23-30 20", None, 5), ("material", "value", 20),
    ("zzzzqq", None, 20),
])
def test_search(sample_dir, text, kind, limit):
    report = pc.Catalog(sample_dir).search(text, kind=kind, limit=limit)
    args = ["search", text, "--limit", limit] + (["--kind", kind] if kind else [])
    assert report.to_dict() == tool_json(*args, catalog=sample_dir)
    assert len(report) <= (limit or report.total) and all(kind in (None, hit.kind) for hit in report)


def test_search_a_source_and_the_default_catalogue(tmp_path, sample_dir, monkeypatch):
    renamed = edited_source(tmp_path, rename_duct)
    assert [hit.text for hit in pc.search("air ducts", source=renamed)][:1] == ["Air ducts"]
    monkeypatch.setenv("PEVO_CATALOG_DIR", str(sample_dir))
    assert pc.search("duct", limit=1).hits[0].path == "HVAC/AIR/DUCT"
