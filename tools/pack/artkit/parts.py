"""The part registry: every part a kit sheet can name, with its parameters.

A part is a function taking keyword parameters and returning an svg.Pic. `@part` records it with a declared
parameter list, so that a sheet entry with an unknown parameter or a value out of range is refused with its line.
"""

from .palette import colour as _colour

PARTS = {}


class Param:
    """One parameter: kind is 'choice', 'colour', 'num', 'int', 'text', 'bool', 'list' (of choices) or 'nums'."""

    def __init__(self, kind, default=None, choices=None, lo=None, hi=None, n=None, doc=""):
        self.kind, self.default, self.choices, self.lo, self.hi, self.n, self.doc = \
            kind, default, choices, lo, hi, n, doc

    def check(self, value):
        """The value in the form the part wants; ValueError with a plain message when it does not fit."""
        k = self.kind
        if k == "choice":
            if value not in self.choices:
                raise ValueError(f"{value!r} is not one of: {', '.join(map(str, self.choices))}")
            return value
        if k == "list":
            items = [value] if isinstance(value, str) else value
            if not isinstance(items, list):
                raise ValueError(f"wants a name or a list of names, not {value!r}")
            for v in items:
                if v not in self.choices:
                    raise ValueError(f"{v!r} is not one of: {', '.join(map(str, self.choices))}")
            return [v for v in items if v != "none"]
        if k == "colour":
            return _colour(value)
        if k in ("num", "int"):
            if isinstance(value, bool) or not isinstance(value, (int, float)):
                raise ValueError(f"wants a number, not {value!r}")
            if k == "int" and not isinstance(value, int):
                raise ValueError(f"wants a whole number, not {value!r}")
            if (self.lo is not None and value < self.lo) or (self.hi is not None and value > self.hi):
                raise ValueError(f"{value} is outside {self.lo}..{self.hi}")
            return value
        if k == "nums":
            if not (isinstance(value, list) and all(isinstance(v, (int, float)) and not isinstance(v, bool)
                                                    for v in value) and (self.n is None or len(value) == self.n)):
                raise ValueError(f"wants a list of {self.n or 'some'} numbers, not {value!r}")
            return value
        if k == "bool":
            if not isinstance(value, bool):
                raise ValueError(f"wants true or false, not {value!r}")
            return value
        if k == "text":
            if not isinstance(value, (str, int, float)) or isinstance(value, bool):
                raise ValueError(f"wants a text, not {value!r}")
            return str(value)
        raise AssertionError(k)

    def describe(self):
        if self.kind in ("choice", "list"):
            return ("one of " if self.kind == "choice" else "a name or list from ") + ", ".join(map(str, self.choices))
        if self.kind in ("num", "int"):
            return ("number" if self.kind == "num" else "whole number") + f" {self.lo}..{self.hi}"
        return {"colour": "palette name or #rrggbb", "bool": "true / false", "text": "text"}.get(self.kind, self.kind)


class Part:
    def __init__(self, name, fn, params, family, doc):
        self.name, self.fn, self.params, self.family, self.doc = name, fn, params, family, doc

    def build(self, given):
        """given: parameter -> raw value (already checked for unknown names by the caller). Returns a Pic."""
        args = {}
        for key, p in self.params.items():
            if key in given:
                args[key] = p.check(given[key])
            else:
                args[key] = p.check(p.default) if p.default is not None else None
        return self.fn(**args)


def part(name, family, **params):
    """Register a part function under `name` with its parameters (Param objects)."""
    def deco(fn):
        if name in PARTS:
            raise AssertionError(f"part {name} registered twice")
        PARTS[name] = Part(name, fn, params, family, (fn.__doc__ or "").strip().split("\n")[0])
        return fn
    return deco


def choice(options, default=None, doc=""):
    options = list(options)
    return Param("choice", default if default is not None else options[0], options, doc=doc)


def colour(default, doc=""):
    return Param("colour", default, doc=doc)


def num(default, lo=None, hi=None, doc=""):
    return Param("num", default, lo=lo, hi=hi, doc=doc)


def integer(default, lo=None, hi=None, doc=""):
    return Param("int", default, lo=lo, hi=hi, doc=doc)


def text(default="", doc=""):
    return Param("text", default, doc=doc)


def flag(default=False, doc=""):
    return Param("bool", default, doc=doc)


def names(options, default="none", doc=""):
    return Param("list", default, list(options), doc=doc)
