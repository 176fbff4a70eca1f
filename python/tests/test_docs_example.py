"""The worked example of docs/python.md runs as it stands, beside a copy of
the sample source."""

import re
import runpy
import shutil

from conftest import REPO


def test_worked_example_runs(tmp_path, sample_dir, sample_source, monkeypatch, capsys):
    text = (REPO / "docs/python.md").read_text(encoding="utf-8")
    code = re.search(r"<!-- python-example: begin -->\n```python\n(.*?)```\n<!-- python-example: end -->", text,
                     re.S).group(1)
    (tmp_path / "example.py").write_text(code, encoding="utf-8")
    shutil.copy(sample_source, tmp_path / "catalog.json")
    monkeypatch.chdir(tmp_path)
    monkeypatch.setenv("PEVO_CATALOG_DIR", str(sample_dir))
    runpy.run_path(str(tmp_path / "example.py"), run_name="__main__")
    out = capsys.readouterr().out
    assert "27 below, as HVAC/AIR/DAMP" in out and "Round duct (23-30 10 11 12)" in out
    assert 'error: unknown parameter type "Lenght"' in out and "refused, nothing was written" in out
    assert "changed category HVAC/AIR name: 'Air distribution' -> 'Air distribution (revised)'" in out
    assert out.endswith("Air distribution (revised)\n")
