"""Reproducible zip bundles, written only when their content changed.

Entries are sorted, carry a fixed time and fixed permissions, and are compressed with a fixed level; pictures, sounds
and fonts are stored as they are. A bundle's digest covers its entry names and contents, so an unchanged bundle is
recognised without building it; a changed one is built in a temporary file and renamed over the old.
"""

import hashlib
import os
import zipfile
from pathlib import Path

STORED_SUFFIXES = (".png", ".ogg", ".ttf", ".ttc", ".otf", ".jpg")
FIXED_TIME = (1980, 1, 1, 0, 0, 0)


class Entry:
    """One file of a bundle: its name in the archive and either bytes or a path to read them from."""

    __slots__ = ("name", "data", "path", "_digest")

    def __init__(self, name, data=None, path=None):
        self.name, self.data, self.path = name, data, Path(path) if path is not None else None
        self._digest = None

    def read(self):
        return self.data if self.data is not None else self.path.read_bytes()

    def digest(self):
        if self._digest is None:
            h = hashlib.sha256()
            if self.data is not None:
                h.update(self.data)
            else:
                with open(self.path, "rb") as f:
                    for chunk in iter(lambda: f.read(1 << 20), b""):
                        h.update(chunk)
            self._digest = h.hexdigest()
        return self._digest


def stored(name):
    return name.lower().endswith(STORED_SUFFIXES)


def digest(entries):
    h = hashlib.sha256(b"bundle-1\n")
    for e in sorted(entries, key=lambda e: e.name):
        h.update(f"{e.name}\0{int(stored(e.name))}\0{e.digest()}\n".encode())
    return h.hexdigest()


def write(path, entries):
    """Writes the zip when its bytes differ from what is there. Returns True when the file was replaced."""
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    names = [e.name for e in entries]
    if len(set(names)) != len(names):
        raise ValueError(f"{path.name}: an entry name is given twice")
    tmp = path.with_name(f".{path.name}.{os.getpid()}.tmp")
    try:
        with zipfile.ZipFile(tmp, "w") as archive:
            for e in sorted(entries, key=lambda e: e.name):
                info = zipfile.ZipInfo(e.name, FIXED_TIME)
                info.create_system = 3
                info.external_attr = 0o100644 << 16
                if stored(e.name):
                    info.compress_type = zipfile.ZIP_STORED
                    archive.writestr(info, e.read())
                else:
                    info.compress_type = zipfile.ZIP_DEFLATED
                    archive.writestr(info, e.read(), compresslevel=9)
        if path.is_file() and _same(tmp, path):
            tmp.unlink()
            return False
        with open(tmp, "rb+") as f:
            os.fsync(f.fileno())
        os.replace(tmp, path)
        return True
    finally:
        if tmp.exists():
            tmp.unlink()


def _same(a, b):
    if a.stat().st_size != b.stat().st_size:
        return False
    with open(a, "rb") as fa, open(b, "rb") as fb:
        while True:
            x, y = fa.read(1 << 20), fb.read(1 << 20)
            if x != y:
                return False
            if not x:
                return True
