"""Each failure class, with the library's message, where the tool fails for
the same reason; a damaged catalogue, whichever road reads it."""

import pytest

import pevo_catalog as pc
from conftest import run_tool

# Every road into the catalogue: the query operations and the lookups that
# read it whole.
QUERIES = {
    "disciplines": lambda c: c.disciplines(),
    "discipline": lambda c: c.discipline("HVAC"),
    "category": lambda c: c.category(standard_code="23-30 10 11 12"),
    "category by path": lambda c: c.category(path="HVAC/AIR/DUCT"),
    "property": lambda c: c.property("49-11 01"),
    "property by id": lambda c: c.property(id="x"),
    "code": lambda c: c.code(category="x"),
    "units": lambda c: c.units(),
}


def damage(path, at):
    """Overwrites 64 bytes of a file at `at` (a share of its size)."""
    with open(path, "r+b") as file:
        file.seek(int(path.stat().st_size * at))
        file.write(b"\xa5" * 64)


@pytest.mark.parametrize("file", ["Category.ddq", "Category.qpd", "Property.qpd", "ProductDbToPEVO.qpd"])
def test_damaged_catalogue(sample_copy, file):
    damage(sample_copy / file, 0)
    catalog = pc.Catalog(sample_copy)
    # A category by standard code opens every file: it fails as damaged,
    # with the library's message, which the tool tells too.
    with pytest.raises(pc.DamagedError) as raised:
        catalog.category(standard_code="23-30 10 11 12")
    assert file in raised.value.message
    status, _, err = run_tool("category", "--standard-code", "23-30 10 11 12", catalog=sample_copy)
    assert status == 4 and raised.value.message in err
    # Every other road either does not need the file or fails the same way.
    for query in QUERIES.values():
        try:
            query(catalog)
        except pc.DamagedError:
            pass


def test_damage_inside_a_file_fails_what_reads_it(sample_copy):
    damage(sample_copy / "Category.qpd", 0.5)
    with pytest.raises(pc.DamagedError, match="Category.qpd"):
        pc.Catalog(sample_copy).category(path="HVAC/AIR/DUCT/ROUND")  # reads the catalogue whole
    with pytest.raises(pc.DamagedError, match="Category.qpd"):
        pc.lint(sample_copy)
    with pytest.raises(pc.DamagedError, match="Category.qpd"):
        pc.diff(sample_copy, sample_copy)


def test_unreadable_catalogue(sample_copy):
    (sample_copy / "Category.qpd").unlink()
    (sample_copy / "Category.qpd").mkdir()
    with pytest.raises(pc.UnreadableError) as raised:
        pc.Catalog(sample_copy).category(standard_code="23-30 10 11 12")
    _, _, err = run_tool("category", "--standard-code", "23-30 10 11 12", catalog=sample_copy)
    assert raised.value.message in err


@pytest.mark.parametrize("kind, error", [
    ("NoCatalog", pc.NoCatalogError), ("Unreadable", pc.UnreadableError), ("Damaged", pc.DamagedError),
    ("Busy", pc.BusyError), ("BadArgument", pc.BadArgumentError), ("NoRecord", pc.InternalError),
])
def test_each_status_raises_its_class(kind, error):
    # A publish that keeps replacing the catalogue while a query opens it
    # (Busy) or a factory that gives no record cannot be made from outside:
    # the status is set as the library sets it, and read back as a query's is.
    with pytest.raises(error, match="^the reason$") as raised:
        pc._native._raise_for_status(kind, "the reason")
    assert raised.value.message == "the reason" and isinstance(raised.value, pc.CatalogError)


@pytest.mark.parametrize("ask", [
    lambda c: c.code(property="x", value=40000),
    lambda c: c.code(property="x", value=2**40),
    lambda c: c.code(property="x", value=-1),
    lambda c: c.code(category="x", value=1),
    lambda c: c.category(),
    lambda c: c.category("x", path="HVAC"),
    lambda c: c.property(),
    lambda c: c.code(),
    lambda c: c.search("duct", kind="discipline"),
    lambda c: c.search("duct", limit=-1),
    lambda c: c.search("--- ..."),
])
def test_bad_arguments(sample_dir, ask):
    with pytest.raises(pc.BadArgumentError) as raised:
        ask(pc.Catalog(sample_dir))
    assert isinstance(raised.value, ValueError) and raised.value.message


def test_library_refuses_a_value_number_beyond_what_a_store_holds(sample_dir):
    with pytest.raises(pc.BadArgumentError, match="32767"):
        pc.Catalog(sample_dir).code(property="x", value=40000)


def test_wrong_types_are_type_errors(sample_dir):
    catalog = pc.Catalog(sample_dir)
    with pytest.raises(TypeError):
        catalog.category(standard_code=12)
    with pytest.raises(TypeError):
        pc.Catalog(3.5)


def test_refused_source(tmp_path):
    source = tmp_path / "bad.json"
    source.write_text('{"format": "pevo-catalog-authoring/1", "disciplines": [{"code": 7}]}')
    with pytest.raises(pc.RefusedError) as raised:
        pc.build(source, tmp_path / "out")
    status, _, err = run_tool("build", source, "-o", tmp_path / "out2")
    assert status == 1
    for line in raised.value.message.splitlines():
        assert "pevo-catalog: " + line in err
    assert raised.value.advice == "nothing was written" and not (tmp_path / "out").exists()


def test_missing_source_and_standard_input(tmp_path):
    with pytest.raises(pc.NoCatalogError, match="no source document"):
        pc.build(tmp_path / "none.json", tmp_path / "out")
    with pytest.raises(pc.NoCatalogError):
        pc.lint(tmp_path / "none.json")
    with pytest.raises(pc.BadArgumentError, match="standard input"):
        pc.lint("-")
