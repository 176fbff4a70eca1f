"""Every query of the module on the sample, against the tool's --json for
the same question: the same records, the same misses."""

import pytest

import pevo_catalog as pc
from conftest import tool_json


@pytest.fixture(scope="module")
def catalog(sample_dir):
    return pc.Catalog(sample_dir)


def walk(categories, path):
    """(code path, category) of each category of the tree, depth first."""
    for category in categories:
        here = f"{path}/{category.code}"
        yield here, category
        yield from walk(category.categories, here)


@pytest.fixture(scope="module")
def every_category(catalog):
    return [(path, category) for code, discipline in catalog.disciplines().items()
            for path, category in walk(discipline.categories, code)]


@pytest.fixture(scope="module")
def every_property(every_category):
    found = {}
    for _, category in every_category:
        for prop in category.properties:
            found.setdefault(prop.id, prop)
    return list(found.values())


def test_disciplines_and_each_discipline(catalog, sample_dir):
    disciplines = catalog.disciplines()
    assert [d.to_dict() for d in disciplines.values()] == tool_json("disciplines", catalog=sample_dir)["disciplines"]
    assert list(disciplines) == sorted(disciplines) and "HVAC" in disciplines
    for code in disciplines:
        assert catalog.discipline(code).to_dict() == tool_json("discipline", code, catalog=sample_dir)["discipline"]


def test_each_category_by_every_key(catalog, sample_dir, every_category):
    assert len(every_category) > 20
    for path, listed in every_category:
        expected = tool_json("category", listed.id, catalog=sample_dir)["category"]
        assert catalog.category(listed.id).to_dict() == expected
        assert catalog.category(path=path).to_dict() == expected
        if listed.mapped_id:
            assert catalog.category(mapped_name=listed.mapped_id).to_dict() == \
                tool_json("category", "--mapped-name", listed.mapped_id, catalog=sample_dir)["category"]
        if listed.standard_code:
            assert catalog.category(standard_code=listed.standard_code).to_dict() == \
                tool_json("category", "--standard-code", listed.standard_code, catalog=sample_dir)["category"]


def test_each_property_and_the_codes(catalog, sample_dir, every_category, every_property):
    assert len(every_property) > 10
    for prop in every_property:
        by_id = tool_json("property", "--id", prop.id, catalog=sample_dir)["property"]
        assert catalog.property(id=prop.id).to_dict() == by_id
        if prop.standard_code:
            assert catalog.property(prop.standard_code).to_dict() == \
                tool_json("property", "--standard-code", prop.standard_code, catalog=sample_dir)["property"]
        assert catalog.code(property=prop.id) == \
            (tool_json("code", "--property", prop.id, catalog=sample_dir)["code"] or None)
        for number in prop.values:
            answer = tool_json("code", "--property", prop.id, "--value", number, catalog=sample_dir)
            assert catalog.code(property=prop.id, value=number) == (answer["code"] if answer["result"] else None)
    for _, category in every_category[:10]:
        assert catalog.code(category=category.id) == tool_json("code", "--category", category.id,
                                                               catalog=sample_dir)["code"]


def test_units(catalog, sample_dir):
    units = catalog.units()
    assert [{"text": t, "number": n} for t, n in units.items()] == tool_json("units", catalog=sample_dir)["units"]
    assert units["mm"] == 1


@pytest.mark.parametrize("ask, tool_args", [
    (lambda c: c.discipline("NOPE"), ["discipline", "NOPE"]),
    (lambda c: c.discipline(""), ["discipline", ""]),
    (lambda c: c.category("no-such-id"), ["category", "no-such-id"]),
    (lambda c: c.category(mapped_name="NO.SUCH"), ["category", "--mapped-name", "NO.SUCH"]),
    (lambda c: c.category(standard_code="99-99"), ["category", "--standard-code", "99-99"]),
    (lambda c: c.category(path="HVAC/NOPE"), ["category", "--path", "HVAC/NOPE"]),
    (lambda c: c.category(standard_code="49-11 01"), ["category", "--standard-code", "49-11 01"]),  # a property's
    (lambda c: c.property("99-99"), ["property", "--standard-code", "99-99"]),
    (lambda c: c.property(id="no-such-id"), ["property", "--id", "no-such-id"]),
    (lambda c: c.code(category="no-such-guid"), ["code", "--category", "no-such-guid"]),
    (lambda c: c.code(property="no-such-guid", value=3), ["code", "--property", "no-such-guid", "--value", "3"]),
])
def test_misses_are_none(catalog, sample_dir, ask, tool_args):
    assert ask(catalog) is None
    assert tool_json(*tool_args, catalog=sample_dir)["result"] is False


def test_records_have_typed_attributes_and_a_repr(catalog):
    duct = catalog.category(standard_code="23-30 10 11 12")
    assert (duct.code, duct.name, duct.standard_code) == ("ROUND", "Round duct", "23-30 10 11 12")
    assert isinstance(duct.order, int) and isinstance(duct.technical_curve, bool)
    assert "ROUND" in [sub.code for sub in catalog.category(path="HVAC/AIR/DUCT").categories]
    assert "Round duct" in repr(duct) and "14 properties" in repr(duct)
    width = catalog.property("49-11 01")
    assert (width.name, width.parameter_type, width.group_name) == ("Width", "Length", "Dimensions")
    assert catalog.units()["mm"] == width.unit_type
    assert isinstance(width.visible_in_pp, bool) and isinstance(width.storage_type, int)
    assert repr(width).startswith("Property(standard_code='49-11 01', name='Width'")
    listed = [p for p in catalog.category(path="HVAC/AIR/DUCT/ROUND").properties if p.parameter_type == "ValueList"]
    assert listed and all(isinstance(n, int) and isinstance(t, str) for n, t in listed[0].values.items())
    hvac = catalog.discipline("HVAC")
    assert hvac.code == "HVAC" and repr(hvac).startswith("Discipline(code='HVAC'")
    # Texts outside ASCII arrive whole.
    assert any("·" in c.desc for c in hvac.categories)


def test_catalog_without_directory_reads_what_the_library_resolves(sample_dir, monkeypatch):
    monkeypatch.setenv("PEVO_CATALOG_DIR", str(sample_dir))
    catalog = pc.Catalog()
    assert catalog.directory == str(sample_dir)
    assert catalog.category(path="HVAC/AIR/DUCT").code == "DUCT"
