"""The catalogue from Python.

``Catalog`` makes the library's queries through its factory, as a C++ host
does; ``build``, ``lint``, ``diff`` and ``search`` are the maintainer's
engines, with the tool's rules and messages. A query that finds nothing
returns None; every other failure raises a subclass of ``CatalogError``
(pevo_catalog.errors). The library works with the interpreter's lock
released, so threads may query at once. See docs/python.md.
"""

import os

from . import _native
from ._native import Category, Discipline, Property
from .errors import (BadArgumentError, BusyError, CatalogError, DamagedError, InternalError, NoCatalogError,
                     NotDurableError, RefusedError, UnreadableError)
from .reports import BuildReport, Change, DiffReport, Hit, LintReport, Problem, SearchReport

import json as _json

# The library takes no value number above this one; a larger one is
# refused by the library itself (BadArgumentError) and must fit its int.
_VALUE_CEILING = 32768


def _path_bytes(path, what):
    """A path argument as the bytes the library and the engines take."""
    if isinstance(path, (bytes, str)) or hasattr(path, "__fspath__"):
        path = os.fsencode(path)
    else:
        raise TypeError(f"{what} must be a path (str, bytes or os.PathLike), not {type(path).__name__}")
    if path == b"-":
        raise BadArgumentError(f"{what}: the module reads no standard input; name a file or directory")
    return path


def _one_key(operation, **keys):
    """The one key given of `keys`, as (name, value)."""
    given = [(name, value) for name, value in keys.items() if value is not None]
    if len(given) != 1:
        names = ", ".join(keys)
        raise BadArgumentError(f"{operation}() takes exactly one of {names}")
    return given[0]


class Catalog:
    """The catalogue of one directory, queried through the library.

    ``Catalog()`` reads the catalogue the library resolves for any host
    (PEVO_CATALOG_DIR, else the default catalogue beside the library);
    ``Catalog(directory)`` that of the directory. Nothing is read until a
    query asks: every query opens the files, reads and closes them.

    The library's directory setting is one for the whole process: catalogues
    of different directories take turns. Queries on the same directory run
    at once on any number of threads; a query on another directory waits
    until those running have returned. No answer ever mixes two catalogues.
    """

    def __init__(self, directory=None):
        self._queries = _native.Queries(None if directory is None else _path_bytes(directory, "directory"))

    @property
    def directory(self):
        """The directory the queries read now (resolved at each access when none was given)."""
        return os.fsdecode(self._queries.directory())

    def __repr__(self):
        return f"Catalog({self.directory!r})"

    def disciplines(self):
        """Every discipline with a name, with its categories: a dict from code to Discipline, in code order."""
        return {discipline.code: discipline for discipline in self._queries.disciplines()}

    def discipline(self, code):
        """The first discipline with this code, with its categories, or None."""
        return self._queries.discipline(code)

    def category(self, id=None, *, mapped_name=None, standard_code=None, path=None):
        """The category with this id, mapped name, standard code or code path ("HVAC/AIR/DUCT"), with its
        whole sub-tree and its properties, or None. Give exactly one."""
        key, value = _one_key("category", id=id, mapped_name=mapped_name, standard_code=standard_code, path=path)
        if key == "id":
            return self._queries.category_by_id(value)
        if key == "mapped_name":
            return self._queries.category_by_mapped_name(value)
        if key == "standard_code":
            return self._queries.category_by_standard_code(value)
        return self._queries.category_by_path(value)

    def property(self, standard_code=None, *, id=None):
        """The property with this standard code, or this id, or None. Give exactly one."""
        key, value = _one_key("property", standard_code=standard_code, id=id)
        if key == "standard_code":
            return self._queries.property_by_standard_code(value)
        return self._queries.property_by_id(value)

    def code(self, category=None, *, property=None, value=None):
        """The standard code of the category with this GUID, or of the property with this GUID, or of its
        value number ``value``; None when there is none."""
        key, guid = _one_key("code", category=category, property=property)
        if key == "category":
            if value is not None:
                raise BadArgumentError("code(): value is given with property only")
            return self._queries.code_of_category(guid)
        if value is None:
            return self._queries.code_of_property(guid, -1)
        if not isinstance(value, int) or isinstance(value, bool):
            raise TypeError(f"value must be an int, not {type(value).__name__}")
        if value < 0:
            raise BadArgumentError(f"code(): value must be a value number (0 or more), not {value}")
        return self._queries.code_of_property(guid, min(value, _VALUE_CEILING))

    def units(self):
        """The unit table: a dict from unit text to unit number, in text order."""
        return dict(self._queries.units())

    def search(self, text, kind=None, limit=20):
        """Categories, properties and values whose words begin with each word of ``text``, best first:
        as ``pevo-catalog search``. ``kind``: "category", "property" or "value"; ``limit``: 0 for all."""
        return _search(text, kind, limit, None, self._queries)


def _search(text, kind, limit, source, queries):
    if not isinstance(limit, int) or isinstance(limit, bool):
        raise TypeError(f"limit must be an int, not {type(limit).__name__}")
    if limit < 0:
        raise BadArgumentError(f"search(): limit must be 0 (all) or more, not {limit}")
    data = _native.search_json(text, kind, limit, source, queries)
    return SearchReport.from_json(_json.loads(data))


def search(text, kind=None, limit=20, source=None):
    """As Catalog.search, over the catalogue the library resolves, or over ``source`` (a catalogue directory
    or a source document)."""
    queries = Catalog()._queries
    return _search(text, kind, limit, None if source is None else _path_bytes(source, "source"), queries)


def lint(source):
    """Every problem of a source document or catalogue directory, as ``pevo-catalog lint``: a LintReport."""
    return LintReport.from_json(_json.loads(_native.lint_json(_path_bytes(source, "source"))))


def diff(old, new):
    """What changed between two catalogues (directories or source documents, in any mix), as
    ``pevo-catalog diff``: a DiffReport."""
    data = _native.diff_json(_path_bytes(old, "old"), _path_bytes(new, "new"))
    return DiffReport.from_json(_json.loads(data))


def build(source, out, force=False, allow_empty=False):
    """Builds the catalogue directory ``out`` from a source document, as ``pevo-catalog build``. Nothing is
    written when the source is refused (RefusedError, each error on a line). ``force`` builds a source
    whose sub-category lists the readers must repair, as written; ``allow_empty`` replaces a catalogue
    that holds records with one that holds none. Returns a BuildReport."""
    counts = _native.build(_path_bytes(source, "source"), _path_bytes(out, "out"), bool(force), bool(allow_empty))
    return BuildReport(os.fsdecode(os.fspath(out)), counts["source"], counts["disciplines"], counts["categories"],
                       counts["properties"], counts["units"], counts["warnings"], counts["leftBehind"])


__all__ = [
    "Catalog", "Discipline", "Category", "Property",
    "build", "lint", "diff", "search",
    "LintReport", "Problem", "DiffReport", "Change", "SearchReport", "Hit", "BuildReport",
    "CatalogError", "NoCatalogError", "UnreadableError", "DamagedError", "BusyError", "BadArgumentError",
    "RefusedError", "NotDurableError", "InternalError",
]
