"""The errors of pevo_catalog: every failure but a miss (which is None) and
a wrong argument type (TypeError) raises a subclass of CatalogError, with
the library's or the tool's message."""


class CatalogError(Exception):
    """A query or an engine could not do its work.

    ``message`` is the library's status message (for a query) or the tool's
    message (for the engines), ``advice`` what to do about it where the tool
    says so ("nothing was written"), else empty.
    """

    kind = "error"

    def __init__(self, message, advice=""):
        super().__init__(message)
        self.message = message
        self.advice = advice


class NoCatalogError(CatalogError):
    """No catalogue, source or file where one was named (a file or the directory is not there)."""

    kind = "no catalog"


class UnreadableError(CatalogError):
    """A file of the catalogue is there but cannot be opened or read."""

    kind = "unreadable"


class DamagedError(CatalogError):
    """A file's content is damaged, of another kind or version, or built with another dictionary."""

    kind = "damaged"


class BusyError(CatalogError):
    """A publish of the catalogue took longer than a reader waits; asking again later may succeed."""

    kind = "busy"


class BadArgumentError(CatalogError, ValueError):
    """An argument that no catalogue can answer, or a call that names no key or several."""

    kind = "bad argument"


class RefusedError(CatalogError):
    """A source that a build refuses (each error on a line of the message), or an output it cannot write."""

    kind = "refused"


class NotDurableError(CatalogError):
    """The catalogue was built, but may not survive a crash of the system."""

    kind = "not durable"


class InternalError(CatalogError):
    """A fault of the module, the tool's engines or the add-in itself."""

    kind = "internal"


__all__ = [
    "CatalogError",
    "NoCatalogError",
    "UnreadableError",
    "DamagedError",
    "BusyError",
    "BadArgumentError",
    "RefusedError",
    "NotDurableError",
    "InternalError",
]
