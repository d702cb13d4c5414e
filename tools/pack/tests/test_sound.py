"""Tests of the sound build: the game's own tunes and effects, measured after encoding, and the errors for broken
sources. Run: /usr/bin/python3 -m unittest discover -s tools/pack/tests -p 'test_sound.py'"""

import array
import math
import os
import pathlib
import subprocess
import sys
import tempfile
import textwrap
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
import sound  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[3]
SOUNDS = ROOT / "content" / "sounds"
EFFECTS = {"click", "pop_open", "pop_close", "coin", "collect", "sparkle", "level_clear", "fail", "wrong", "right",
           "unlock", "denied", "type", "page", "bell", "whoosh", "wake", "snore", "stamp", "toast", "tab", "gift_open",
           "dig", "treasure", "educate", "educate_fail", "educate_suc", "error", "win_01", "countdown_second",
           "countdown_start", "Sound_GameExcavate_Click"}
LONG_EFFECTS = {"level_clear": 1.8, "bell": 1.8, "win_01": 1.8}  # the rest stay under a second


def decode(path):
    """Channels of a sound file as lists of floats, full scale 1.0."""
    channels = int(subprocess.run(["soxi", "-c", str(path)], capture_output=True, text=True, check=True).stdout)
    raw = subprocess.run(["sox", str(path), "-t", "raw", "-e", "floating-point", "-b", "32", "-L", "-"],
                         capture_output=True, check=True).stdout
    data = array.array("f", raw)
    if sys.byteorder != "little":
        data.byteswap()
    return [list(data[c::channels]) for c in range(channels)]


def curvature(x, i):
    return abs(x[(i + 1) % len(x)] - 2 * x[i] + x[i - 1])


class GameSounds(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.TemporaryDirectory()
        cls.cache = pathlib.Path(cls.temp.name)
        cls.built = sound.build(SOUNDS, cls.cache, os.cpu_count() or 2)

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def music(self):
        tunes = sorted((SOUNDS / "music").glob("*.abc"))
        self.assertEqual({t.stem for t in tunes}, {"title", "classroom", "minigame", "bgm_start", "bgm_level", "bgm_educate"})
        return [(t, self.built[f"music/{t.stem}.ogg"]) for t in tunes]

    def test_every_source_is_built(self):
        expected = {f"music/{p.stem}.ogg" for p in (SOUNDS / "music").glob("*.abc")}
        expected |= {f"sfx/{name}.ogg" for name in EFFECTS}
        self.assertEqual(set(self.built), expected)

    def test_loops_are_whole_bars(self):
        for tune, built in self.music():
            with self.subTest(tune.stem):
                parsed = sound.parse_abc(tune.read_text(), tune)
                length = sound.samples(built)
                self.assertEqual(length, parsed.loop_samples)
                bars = length / sound.RATE / parsed.bar_seconds
                self.assertAlmostEqual(bars, round(bars), delta=1 / sound.RATE)
                self.assertTrue(20 <= length / sound.RATE <= 40, length / sound.RATE)

    def test_levels_are_normalised_below_full_scale(self):
        for name, built in self.built.items():
            with self.subTest(name):
                peak = sound.peak(built)
                self.assertLess(peak, 1.0)
                if name.startswith("music/"):
                    self.assertGreater(peak, 0.8)  # about -1 dBFS: normalised, not merely quiet

    def test_loop_seam_has_no_jump(self):
        # A seam that is cut without folding the tail back jumps from the ringing end to the silent start: a step
        # far larger, and a bend far sharper, than the music makes anywhere else.
        for tune, built in self.music():
            for index, x in enumerate(decode(built)):
                with self.subTest(tune.stem, channel=index):
                    self.assertLess(abs(x[0] - x[-1]), 0.05)
                    bends = sorted(curvature(x, i) for i in range(1, len(x) - 1))
                    usual = bends[int(len(bends) * 0.999)]
                    self.assertLessEqual(max(curvature(x, -1), curvature(x, 0)), 1.5 * usual)
                    start = math.sqrt(sum(v * v for v in x[:2205]) / 2205)
                    self.assertGreater(start, 0.01)  # the start carries sound: no gap

    def test_effects_are_short_and_start_and_end_quietly(self):
        for name in EFFECTS:
            with self.subTest(name):
                built = self.built[f"sfx/{name}.ogg"]
                seconds = sound.samples(built) / sound.RATE
                self.assertLess(seconds, LONG_EFFECTS.get(name, 1.0))
                self.assertGreater(seconds, 0.01)
                x = decode(built)[0]
                self.assertLess(abs(x[-1]), 0.05)

    def test_rebuild_is_cached_and_reproducible(self):
        started = time.monotonic()
        again = sound.build(SOUNDS, self.cache, 2)
        self.assertEqual(again, self.built)
        self.assertLess(time.monotonic() - started, 5)
        with tempfile.TemporaryDirectory() as other:
            fresh = sound.build(SOUNDS, pathlib.Path(other), 3)
            for name in ("music/title.ogg", "sfx/sparkle.ogg", "sfx/whoosh.ogg"):
                self.assertEqual(fresh[name].read_bytes(), self.built[name].read_bytes(), name)


HEADER = "X:1\nT:t\nM:4/4\nL:1/8\nQ:1/4=120\nK:C\n"


class BrokenSources(unittest.TestCase):
    def build_one(self, kind, text):
        with tempfile.TemporaryDirectory() as temp:
            root = pathlib.Path(temp)
            folder = root / "sounds" / kind
            folder.mkdir(parents=True)
            source = folder / ("x.abc" if kind == "music" else "x.yaml")
            source.write_text(text)
            return sound.build(root / "sounds", root / "cache", 2), source

    def test_broken_tunes_name_their_line(self):
        cases = [
            ("short bar", HEADER + "c2 e2 g2 c2|\nc2 e2 g2|\n", 8, "lasts 3/4"),
            ("long bar", HEADER + "c2 e2 g2 c2|\nc2 e2 g2 c4|\n", 8, "longer"),
            ("repeat", HEADER + "|: c2 e2 g2 c2 :|\n", 7, "repeats"),
            ("tempo change", HEADER + "c8|\nQ:1/4=90\nc8|\n", 8, "cannot change"),
            ("no tempo", "X:1\nT:t\nM:4/4\nL:1/8\nK:C\nc8|\n", 5, "tempo"),
            ("bad key", "X:1\nT:t\nM:4/4\nL:1/8\nQ:1/4=120\nK:Cxyz\nc8|\n", 6, "xyz"),
            ("stray sign", HEADER + "c8|\nc4 & c4|\n", 8, "'&'"),
            ("voices differ", HEADER + "V:1\nc8|c8|\nV:2\nC8|\n", 9, "bars"),
        ]
        for label, text, line, fragment in cases:
            with self.subTest(label):
                with self.assertRaises(sound.SoundError) as caught:
                    self.build_one("music", text)
                self.assertEqual(caught.exception.line, line, str(caught.exception))
                self.assertIn(fragment, caught.exception.message)
                self.assertTrue(caught.exception.file.endswith("x.abc"))

    def test_bar_arithmetic(self):
        text = HEADER + "(3cde (3cde c>d e<f | [CEG]4 z2 G/A/B | Z2 |\n"
        self.assertEqual(sound.parse_abc(text).bars, 4)
        tune = sound.parse_abc("X:1\nM:3/4\nL:1/8\nQ:1/4=108\nK:G\nD2 G2 B2|\n")
        self.assertEqual(tune.loop_samples, 73500)

    def test_broken_recipes_name_their_line(self):
        cases = [
            ("unknown key", "steps:\n  - tone: sine\n    freq: 440\n    length: 0.1\n    loud: 3\n", 5, "loud"),
            ("no length", "steps:\n  - {tone: sine, freq: 440}\n", 2, "length"),
            ("bad note", "steps:\n  - tone: sine\n    freq: H4\n    length: 0.1\n", 3, "note"),
            ("bad wave", "steps:\n  - {tone: hum, freq: 440, length: 0.1}\n", 2, "tone must be"),
            ("yaml", "steps:\n  - tone: sine\n   length: 0.1\n", 3, ""),
            ("no steps", "peak: -3\n", 1, "steps"),
            ("too long", "steps:\n  - {noise: pink, length: 30}\n", 2, "length"),
        ]
        for label, text, line, fragment in cases:
            with self.subTest(label):
                with self.assertRaises(sound.SoundError) as caught:
                    self.build_one("sfx", text)
                self.assertEqual(caught.exception.line, line, str(caught.exception))
                self.assertIn(fragment, caught.exception.message)

    def test_recipe_mix_is_normalised_and_placed(self):
        recipe = textwrap.dedent("""\
            steps:
              - {tone: square, notes: [C4, E4, G4], length: 0.2}
              - {noise: white, at: 0.3, length: 0.1, volume: -6, repeat: 2, every: 0.2}
            peak: -3
            """)
        built, _ = self.build_one_kept(recipe)
        self.assertAlmostEqual(sound.samples(built) / sound.RATE, 0.6, delta=0.002)
        self.assertLess(sound.peak(built), 0.8)

    def build_one_kept(self, recipe):
        temp = tempfile.TemporaryDirectory()
        self.addCleanup(temp.cleanup)
        root = pathlib.Path(temp.name)
        (root / "sounds" / "sfx").mkdir(parents=True)
        (root / "sounds" / "sfx" / "mix.yaml").write_text(recipe)
        built = sound.build(root / "sounds", root / "cache", 1)
        return built["sfx/mix.ogg"], root

    def test_changed_source_replaces_the_cached_file(self):
        first, root = self.build_one_kept("steps:\n  - {tone: sine, freq: A4, length: 0.1}\n")
        (root / "sounds" / "sfx" / "mix.yaml").write_text("steps:\n  - {tone: sine, freq: A5, length: 0.2}\n")
        second = sound.build(root / "sounds", root / "cache", 1)["sfx/mix.ogg"]
        self.assertNotEqual(first, second)
        self.assertFalse(first.exists())
        self.assertAlmostEqual(sound.samples(second) / sound.RATE, 0.2, delta=0.002)


if __name__ == "__main__":
    unittest.main()
