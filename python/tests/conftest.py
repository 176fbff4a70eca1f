"""What the module's tests share: the tool of the same build, run as a
process, whose --json answers the module must give too; the sample
catalogue; and scratch catalogues built from it."""

import json
import os
import pathlib
import shutil
import subprocess

import pytest

REPO = pathlib.Path(__file__).resolve().parents[2]
TOOL = os.environ.get("PEVO_TOOL", str(REPO / "build/default/bin/pevo-catalog"))
SAMPLE_SOURCE = pathlib.Path(os.environ.get("PEVO_SAMPLE_SOURCE", REPO / "catalog/sample/catalog.json"))
SAMPLE_DIR = pathlib.Path(os.environ.get("PEVO_SAMPLE_DIR", REPO / "build/default/catalog/sample"))


@pytest.fixture(scope="session", autouse=True)
def quiet_environment(tmp_path_factory):
    """No catalogue named by the environment, and a search cache of the tests' own."""
    os.environ.pop("PEVO_CATALOG_DIR", None)
    os.environ["PEVO_CACHE_DIR"] = str(tmp_path_factory.mktemp("cache"))


def run_tool(*args, catalog=None):
    """The tool's exit status and its standard output and error."""
    command = [TOOL] + (["--catalog", str(catalog)] if catalog is not None else []) + [str(a) for a in args]
    done = subprocess.run(command, capture_output=True, text=True, check=False)
    return done.returncode, done.stdout, done.stderr


def tool_json(*args, catalog=None):
    """The tool's --json answer."""
    status, out, err = run_tool(*args, "--json", catalog=catalog)
    assert out, f"{args}: no output (status {status}): {err}"
    return json.loads(out)


@pytest.fixture(scope="session")
def sample_dir():
    return SAMPLE_DIR


@pytest.fixture(scope="session")
def sample_source():
    return SAMPLE_SOURCE


@pytest.fixture
def sample_copy(tmp_path):
    """A copy of the built sample, for a test to change or damage."""
    copy = tmp_path / "catalog"
    shutil.copytree(SAMPLE_DIR, copy)
    return copy


def edited_source(tmp_path, edit, name="edited.json"):
    """The sample source changed by `edit` (a function of the document), written to a file."""
    document = json.loads(SAMPLE_SOURCE.read_text(encoding="utf-8"))
    edit(document)
    path = tmp_path / name
    path.write_text(json.dumps(document, ensure_ascii=False, indent=1), encoding="utf-8")
    return path
