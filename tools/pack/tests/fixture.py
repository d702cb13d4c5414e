"""Small content trees in a temporary folder."""

import tempfile
import textwrap
import unittest
from pathlib import Path


def svg(width, height, fill="#ef6351"):
    return (f"<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 {width} {height}'>"
            f"<rect x='0' y='0' width='{width}' height='{height}' fill='{fill}'/></svg>\n")


class ContentCase(unittest.TestCase):
    """Gives each test a fresh folder and a `write(relpath, text)` that dedents YAML."""

    def setUp(self):
        self._tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self._tmp.cleanup)
        self.root = Path(self._tmp.name)
        self.content = self.root / "content"
        self.content.mkdir()

    def write(self, rel, text):
        path = self.content / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(textwrap.dedent(text).lstrip("\n"), encoding="utf-8")
        return path

    def write_files(self, files):
        for rel, text in files.items():
            self.write(rel, text)
