"""collect() on the shipped art and on small broken trees."""

import pathlib
import sys
import tempfile
import textwrap
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2]))
import artkit  # noqa: E402

ART = pathlib.Path(__file__).resolve().parents[4] / "content" / "art"


class ShippedArt(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sprites = artkit.collect(ART)

    def test_every_sprite_is_an_svg_with_a_size(self):
        self.assertGreater(len(self.sprites), 150)
        for name, s in self.sprites.items():
            with self.subTest(name):
                root = ET.fromstring(s["svg"])
                self.assertEqual(root.tag, "{http://www.w3.org/2000/svg}svg")
                _, _, w, h = map(float, root.get("viewBox").split())
                self.assertGreater(w, 0)
                self.assertGreater(h, 0)
                self.assertEqual(s["bundle"], "textures")
                self.assertRegex(s["source"], r"\.(yaml|svg):\d+$")

    def test_names_the_game_asks_for_are_there(self):
        wanted = ["icons/" + n for n in ("Student", "LearnPoint", "ClassCommittee", "HeartPoint", "StarPoint",
                                         "AnswerTimes", "PreparePoint", "Time", "Arrow", "Key", "gear", "close",
                                         "play", "lock", "check", "back", "music", "sound", "gift")]
        wanted += [f"students/s{i:02d}{v}" for i in range(1, 37) for v in ("", "_sleep", "_fast")]
        wanted += ["people/teacher_pointer", "students/empty", "widgets/frame", "widgets/ribbon", "widgets/close"]
        wanted += [f"widgets/button_{c}{p}" for c in ("green", "blue", "gold", "grey") for p in ("", "_pressed")]
        self.assertEqual([n for n in wanted if n not in self.sprites], [])

    def test_seat_states_share_one_box(self):
        size = lambda n: ET.fromstring(self.sprites[n]["svg"]).get("viewBox")  # noqa: E731
        self.assertEqual({size(n) for n in ("students/s01", "students/s01_sleep", "students/s07_fast",
                                            "students/empty")}, {size("students/s01")})

    def test_folder_settings_apply(self):
        self.assertEqual(self.sprites["widgets/button_green"]["border"], [20, 24, 20, 18])
        self.assertFalse(self.sprites["setting/classroom"]["atlas"])
        self.assertTrue(self.sprites["icons/Key"]["atlas"])
        self.assertIsNone(self.sprites["icons/Key"]["border"])


def tree(files):
    """A temporary art root holding the given files (path -> text)."""
    tmp = tempfile.TemporaryDirectory()
    root = pathlib.Path(tmp.name)
    for rel, text in files.items():
        p = root / rel
        p.parent.mkdir(parents=True, exist_ok=True)
        p.write_text(textwrap.dedent(text), encoding="utf-8")
    return tmp, root


GOOD_SVG = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'/>"


class Faults(unittest.TestCase):
    CASES = [
        ("unknown part", "a.yaml", "sprites:\n  x: {part: desk}\n  y:\n    part: sofa\n", 4, "unknown part"),
        ("unknown parameter", "a.yaml", "sprites:\n  x:\n    part: icon\n    colour: red\n", 4, "no parameter"),
        ("bad value", "a.yaml", "sprites:\n  x:\n    part: person\n\n    hair: mohawk\n", 5, "mohawk"),
        ("bad number", "a.yaml", "sprites:\n  x: {part: icon, size: big}\n", 2, "number"),
        ("fault in defaults", "a.yaml", "defaults:\n  part: icon\n  tint: red\nsprites:\n  x: {}\n", 3, "tint"),
        ("bad yaml", "a.yaml", "sprites:\n  x: {part: icon\n  y: 1\n", 3, "bad YAML"),
        ("key twice", "a.yaml", "sprites:\n  x: {part: icon}\n  x: {part: desk}\n", 3, "twice"),
        ("unknown sheet key", "a.yaml", "sprites: {}\nsprits: {}\n", 2, "sheet key"),
        ("unknown variant", "a.yaml", "variants: {a: {}}\nsprites:\n  x: {part: icon, variants: [b]}\n", 3,
         "variants"),
        ("bad border", "_sprites.yaml", "x: {border: [1, 2]}\n", 1, "border"),
        ("pattern matching nothing", "_sprites.yaml", "x: {atlas: false}\nnone_*: {atlas: false}\n", 2, "matches"),
        ("broken svg", "b.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1 1'>\n<g>\n</svg>\n", 3,
         "not valid"),
        ("svg without size", "b.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>\n", 1, "viewBox"),
    ]

    def test_faults_name_file_and_line(self):
        for what, fname, text, line, words in self.CASES:
            with self.subTest(what):
                files = {"textures/f/" + fname: text}
                if fname == "_sprites.yaml":
                    files["textures/f/x.svg"] = GOOD_SVG
                tmp, root = tree(files)
                with tmp, self.assertRaises(artkit.ArtError) as cm:
                    artkit.collect(root)
                e = cm.exception
                self.assertTrue(e.file.endswith(fname), e)
                self.assertEqual(e.line, line, e)
                self.assertIn(words, e.message)

    def test_a_name_given_twice_across_bundles_is_refused(self):
        tmp, root = tree({"textures/icons/Key.svg": GOOD_SVG,
                          "other/icons.yaml": "sprites:\n  Key: {part: icon, shape: Key}\n"})
        with tmp, self.assertRaises(artkit.ArtError) as cm:
            artkit.collect(root)
        self.assertIn("already given", cm.exception.message)

    def test_sheet_names_variants_and_settings(self):
        tmp, root = tree({
            "ui/w/kit.yaml": """\
                defaults: {part: button}
                variants: {down: {pressed: true}}
                sprites:
                  ok: {colour: green}
                  plain: {part: icon, variants: false, border: [1, 1, 1, 1]}
                """,
            "ui/w/_sprites.yaml": "kit/*: {border: [20, 24, 20, 18], pivot: [0.5, 0]}\n",
            "ui/w/pic.svg": GOOD_SVG})
        with tmp:
            got = artkit.collect(root)
        self.assertEqual(sorted(got), ["w/kit/ok", "w/kit/ok_down", "w/kit/plain", "w/pic"])
        self.assertEqual(got["w/kit/ok_down"]["border"], [20, 24, 20, 18])
        self.assertEqual(got["w/kit/plain"]["border"], [1, 1, 1, 1])
        self.assertEqual(got["w/kit/plain"]["pivot"], [0.5, 0])
        self.assertEqual(got["w/pic"]["svg"], GOOD_SVG)
        self.assertEqual(got["w/pic"]["bundle"], "ui")
        self.assertNotEqual(got["w/kit/ok"]["svg"], got["w/kit/ok_down"]["svg"])


if __name__ == "__main__":
    unittest.main()
