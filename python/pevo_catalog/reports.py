"""What the engines answer, as objects: each is read from the tool's own
JSON (docs/cli.md), which ``to_dict()`` gives back unchanged."""

from dataclasses import dataclass, field
from typing import List, Optional


@dataclass(frozen=True)
class Problem:
    """One problem that lint found, with its place."""

    severity: str  # "error" or "warning"
    message: str
    file: str  # the source or directory as given
    line: Optional[int]  # in a source file, from 1; None for a directory
    column: Optional[int]  # characters, from 1
    pointer: str  # JSON pointer into the document ("" for the document itself)
    record: Optional[str]  # the id of the record or item it is in
    code_path: Optional[str]  # that item's code path ("HVAC/AIR/FAN")

    def __str__(self):
        place = self.file + (f":{self.line}:{self.column}" if self.line is not None else "")
        return f"{place}: {self.severity}: {self.message}"


@dataclass(frozen=True)
class LintReport:
    """Every problem of a source or catalogue, in the order lint reports them; iterates over them."""

    source: str
    errors: int  # all errors found, kept or not
    warnings: int
    omitted: int  # found beyond those kept
    problems: List[Problem] = field(default_factory=list)
    _json: dict = field(default_factory=dict, repr=False, compare=False)

    @classmethod
    def from_json(cls, data):
        problems = [Problem(p["severity"], p["message"], data["source"], p["line"], p["column"], p["pointer"],
                            p["record"], p["codePath"]) for p in data["diagnostics"]]
        return cls(data["source"], data["errors"], data["warnings"], data["omitted"], problems, data)

    @property
    def ok(self):
        """True when nothing a build refuses was found (warnings may remain)."""
        return self.errors == 0

    def __iter__(self):
        return iter(self.problems)

    def __len__(self):
        return len(self.problems)

    def to_dict(self):
        """The report as ``pevo-catalog lint --json`` prints it."""
        return self._json


@dataclass(frozen=True)
class Change:
    """One difference between two catalogues."""

    kind: str  # "added", "removed", "changed"
    what: str  # "discipline", "category", "property use", "property", "value", "unit"
    id: Optional[str]
    path: Optional[str]  # how a person names the item: a code path, a property's key, ...
    member: Optional[str]  # the property used, or the value's number
    field: Optional[str]  # for a change: "name", "standardCode", ...
    old: Optional[str]
    new: Optional[str]
    # As a person reads them: properties by name, narrowed lists by value texts.
    name: Optional[str] = None
    member_name: Optional[str] = None
    member_id: Optional[str] = None  # the id of the property a use names
    old_name: Optional[str] = None
    new_name: Optional[str] = None


@dataclass(frozen=True)
class DiffReport:
    """What changed between two catalogues, in the tool's order; iterates over the changes."""

    same: bool
    old: str
    new: str
    summary: dict  # {"added": n, "removed": n, "changed": n}
    changes: List[Change] = field(default_factory=list)
    _json: dict = field(default_factory=dict, repr=False, compare=False)

    @classmethod
    def from_json(cls, data):
        changes = [Change(c["kind"], c["what"], c["id"], c["path"], c["member"], c["field"], c["old"], c["new"],
                          c["name"], c["memberName"], c["memberId"], c["oldName"], c["newName"])
                   for c in data["changes"]]
        return cls(data["same"], data["old"], data["new"], data["summary"], changes, data)

    def __iter__(self):
        return iter(self.changes)

    def __len__(self):
        return len(self.changes)

    def to_dict(self):
        """The comparison as ``pevo-catalog diff --json`` prints it."""
        return self._json


@dataclass(frozen=True)
class Hit:
    """One item that a search found, with the text that placed it."""

    kind: str  # "category", "property", "value"
    path: str  # a category's code path, a property's key, a value's "key#number"
    id: str
    field: str  # the text that matched: "code", "name", "standardCode", ...
    text: str
    match: str  # "exactCode", "prefix", "word", "description"
    number: Optional[int] = None  # a value's number


@dataclass(frozen=True)
class SearchReport:
    """The hits of a search, best first; iterates over them."""

    query: str
    total: int  # how many items matched in all
    hits: List[Hit] = field(default_factory=list)
    _json: dict = field(default_factory=dict, repr=False, compare=False)

    @classmethod
    def from_json(cls, data):
        hits = [Hit(h["kind"], h["path"], h["id"], h["field"], h["text"], h["match"], h.get("number"))
                for h in data["hits"]]
        return cls(data["query"], data["total"], hits, data)

    def __iter__(self):
        return iter(self.hits)

    def __len__(self):
        return len(self.hits)

    def to_dict(self):
        """The search as ``pevo-catalog search --json`` prints it."""
        return self._json


@dataclass(frozen=True)
class BuildReport:
    """What a build put in place."""

    directory: str
    source: str
    disciplines: int
    categories: int
    properties: int
    units: int
    warnings: List[str]  # the build's warnings, as the tool prints them after "warning: "
    left_behind: str  # why names were left beside the catalogue; "" when none were
