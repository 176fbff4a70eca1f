"""Threads querying at once: the interpreter's lock released while the
library works, and catalogues of two directories never mixed."""

import fcntl
import threading
import time
from concurrent.futures import ThreadPoolExecutor

import pevo_catalog as pc
from conftest import edited_source


def test_threads_query_one_catalogue_at_once(sample_dir):
    catalog = pc.Catalog(sample_dir)
    expected = catalog.category(standard_code="23-30 10 11 12").to_dict()
    units = catalog.units()

    def ask(i):
        if i % 3 == 0:
            return catalog.units() == units
        return catalog.category(standard_code="23-30 10 11 12").to_dict() == expected

    with ThreadPoolExecutor(8) as pool:
        assert all(pool.map(ask, range(400)))


def test_catalogues_of_two_directories_take_turns(tmp_path, sample_dir):
    def rename(document):
        hvac = next(d for d in document["disciplines"] if d["code"] == "HVAC")
        next(c for c in hvac["categories"] if c["code"] == "AIR")["name"] = "Air (renamed)"

    pc.build(edited_source(tmp_path, rename), tmp_path / "renamed")
    catalogs = {"Air (renamed)": pc.Catalog(tmp_path / "renamed"), "Air distribution": pc.Catalog(sample_dir)}
    names = list(catalogs)
    code = catalogs[names[1]].category(path="HVAC/AIR").standard_code

    def ask(i):
        # Both ways read AIR of the thread's own catalogue, whatever the others read.
        name = names[i % 2]
        found = catalogs[name].category(path="HVAC/AIR") if i % 3 == 0 else \
            catalogs[name].category(standard_code=code)
        return found.name == name

    with ThreadPoolExecutor(8) as pool:
        assert all(pool.map(ask, range(300)))


def test_the_interpreter_runs_while_the_library_waits(sample_copy):
    # A publish holding the turn lock of a data file keeps a reader waiting
    # (for two seconds at most); meanwhile other Python threads go on.
    catalog = pc.Catalog(sample_copy)
    with open(sample_copy / "ProductDbToPEVO.qpd", "rb") as held:
        fcntl.flock(held.fileno(), fcntl.LOCK_EX)
        answers = []
        reader = threading.Thread(target=lambda: answers.append(catalog.units()))
        reader.start()
        time.sleep(0.2)
        ran_meanwhile = reader.is_alive()
        fcntl.flock(held.fileno(), fcntl.LOCK_UN)
    reader.join()
    assert ran_meanwhile and answers[0]["mm"] == 1
