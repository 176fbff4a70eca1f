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



def test_directories_take_turns_in_the_order_their_calls_come(tmp_path, sample_copy):
    # A call on the sample's copy waits inside the library while a publish
    # holds a data file's turn lock. A call on another directory then waits
    # for its turn, and a later call on the copy waits behind it: it may not
    # join the copy's turn that is still going on, or calls on one busy
    # directory could keep another out for as long as they come. The test
    # moves on when the module's turn counts show each call in place.
    from pevo_catalog import _native

    def await_turns(holding, waiting):
        deadline = time.monotonic() + 30
        while _native._directory_turns() != (holding, waiting):
            assert time.monotonic() < deadline, _native._directory_turns()
            time.sleep(0.005)

    pc.build(edited_source(tmp_path, lambda document: None), tmp_path / "other")
    copy, other = pc.Catalog(sample_copy), pc.Catalog(tmp_path / "other")
    finished = []

    def ask(name, catalog):
        catalog.units()
        finished.append(name)

    with open(sample_copy / "ProductDbToPEVO.qpd", "rb") as held:
        fcntl.flock(held.fileno(), fcntl.LOCK_EX)
        threads = []
        calls = (("first on the copy", copy), ("other", other), ("second on the copy", copy))
        for waiting, (name, catalog) in enumerate(calls):
            threads.append(threading.Thread(target=ask, args=(name, catalog)))
            threads[-1].start()
            await_turns(1, waiting)
        fcntl.flock(held.fileno(), fcntl.LOCK_UN)
    for thread in threads:
        thread.join()
    assert finished == ["first on the copy", "other", "second on the copy"]
