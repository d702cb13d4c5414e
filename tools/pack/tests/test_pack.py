"""The whole packer, run as the build runs it, on small content trees."""

import contextlib
import io
import json
import os
import zipfile

from PIL import Image

import pack
from packer import art

from .fixture import ContentCase, svg

SCREEN = """
    rect: {anchor: stretch}
    children:
      - name: Icon
        Image: {sprite: icons/book}
      - name: Title
        Text: {text: 欢迎}
"""


class PackTest(ContentCase):
    def make_content(self):
        self.write("screens/Home.yaml", SCREEN)
        self.write("texts/T.yaml", "- {ID: 欢迎, en: Welcome}\n")
        self.write("tables/Config.yaml", "- {key: a, value: 1}\n")
        self.write("art/textures/icons/book.svg", svg(40, 30, "#4f9ddb"))
        self.write("art/textures/icons/star.svg", svg(17.5, 20))
        self.write("art/people/teacher.svg", svg(100, 200, "#a47bd1"))
        (self.content / "art" / "empty").mkdir()

    def run_pack(self, out, *extra):
        err = io.StringIO()
        with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
            code = pack.main(["--content", str(self.content), "--out", str(out), "--jobs", "2", *extra])
        return code, err.getvalue()

    def zips(self, out):
        return {p.name: p.read_bytes() for p in sorted(out.glob("*.zip"))}

    def test_bundles_are_complete_and_reproducible(self):
        self.make_content()
        first, second = self.root / "out1", self.root / "out2"
        self.assertEqual(self.run_pack(first), (0, ""))
        self.assertEqual(self.run_pack(second), (0, ""))
        self.assertEqual(set(self.zips(first)), {"prefabs.zip", "gamedatas.zip", "sounds.zip", "resources.zip", "font.zip",
                                                 "textures.zip", "people.zip", "empty.zip"})
        self.assertEqual(self.zips(first), self.zips(second))
        with zipfile.ZipFile(first / "textures.zip") as z:
            self.assertEqual(z.namelist(), ["atlas.json", "atlas_0.png"])
            self.assertTrue(all(i.date_time == (1980, 1, 1, 0, 0, 0) for i in z.infolist()))
            table = json.loads(z.read("atlas.json"))
            self.assertEqual(table["icons/star"]["size"], [17.5, 20])
            self.assertEqual(table["icons/star"]["rect"][2:], [35, 40])
        with zipfile.ZipFile(first / "resources.zip") as z:
            self.assertTrue(all(i.compress_type == zipfile.ZIP_STORED for i in z.infolist()))
            self.assertEqual(sorted(z.namelist()), ["fonts/LXGWWenKai-Regular.ttf", "fonts/NotoSansCJK-Bold.ttc"])
        with zipfile.ZipFile(first / "prefabs.zip") as z:
            self.assertEqual(json.loads(z.read("Home.json"))["children"][0]["Image"], {"sprite": "icons/book"})
        with zipfile.ZipFile(first / "empty.zip") as z:
            self.assertEqual((z.namelist(), z.read("atlas.json")), (["atlas.json"], b"{}"))

    def test_unchanged_content_rewrites_nothing(self):
        self.make_content()
        out = self.root / "out"
        self.assertEqual(self.run_pack(out)[0], 0)
        marks = {p.name: p.stat().st_mtime_ns for p in out.glob("*.zip")}
        self.assertEqual(self.run_pack(out)[0], 0)
        # touched but equal sources, and a forced full run: checked again, still nothing rewritten
        book = self.content / "art/textures/icons/book.svg"
        os.utime(book, ns=(book.stat().st_atime_ns, book.stat().st_mtime_ns + 10**9))
        self.assertEqual(self.run_pack(out)[0], 0)
        self.assertEqual(self.run_pack(out, "--force")[0], 0)
        self.assertEqual({p.name: p.stat().st_mtime_ns for p in out.glob("*.zip")}, marks)
        # one changed screen rewrites the prefabs bundle alone
        self.write("screens/Home.yaml", SCREEN.replace("Icon", "Picture"))
        self.assertEqual(self.run_pack(out)[0], 0)
        changed = {p.name for p in out.glob("*.zip") if p.stat().st_mtime_ns != marks[p.name]}
        self.assertEqual(changed, {"prefabs.zip"})

    def test_errors_stop_the_pack_and_leave_bundles_alone(self):
        self.make_content()
        out = self.root / "out"
        self.assertEqual(self.run_pack(out)[0], 0)
        before = self.zips(out)
        self.write("screens/Home.yaml", SCREEN.replace("icons/book", "icons/nope").replace("欢迎", "再见"))
        self.write("art/textures/icons/broken.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 4'>\n"
                                                    "<rect width='4' height='4'>\n</svg>\n")
        code, err = self.run_pack(out)
        self.assertEqual(code, 1)
        lines = err.splitlines()
        home, broken = self.content / "screens/Home.yaml", self.content / "art/textures/icons/broken.svg"
        self.assertTrue(any(line.startswith(f"{broken}:3: ") for line in lines), err)
        # the broken SVG and the screen are reported in the same run
        self.assertIn(f"{home}:4: unknown sprite 'icons/nope'", lines)
        self.assertEqual(self.zips(out), before)


class AtlasTest(ContentCase):
    def build_art(self):
        """Packs the sprites written under art/ into a bundle folder: (sprites, folder, its files, atlas.json)."""
        sprites = art.collect(self.content / "art")
        for s in sprites.values():
            art.measure(s)
        rasters = {s.name: art.rasterise(s, self.root / "raster") for s in sprites.values()}
        out = self.root / "bundle"
        names = art.build_bundle(list(sprites.values()), rasters, out)
        return sprites, out, names, json.loads((out / "atlas.json").read_text())

    def test_pages_hold_every_sprite_once_with_extruded_edges(self):
        colours = ["#ef6351", "#4f9ddb", "#6cc26b", "#ffc145", "#a47bd1"]
        for i in range(40):
            self.write(f"art/ui/s{i:02}.svg", svg(10 + (i * 37) % 290, 10 + (i * 53) % 170, colours[i % 5]))
        self.write("art/ui/big/backdrop.svg", svg(1136, 640))
        self.write("art/ui/big/_sprites.yaml", "'*': {atlas: false, pivot: [0, 0]}\n")
        self.write("art/ui/_sprites.yaml", "'s*': {border: [4, 4, 4, 4]}\ns00: {pivot: [0.5, 0]}\n")
        sprites, out, names, table = self.build_art()
        self.assertEqual(sorted(table), sorted(sprites))
        self.assertEqual(table["big/backdrop"]["file"], "big/backdrop.png")
        self.assertIn("big/backdrop.png", names)
        self.assertEqual(table["s00"]["pivot"], [0.5, 0])
        self.assertEqual(table["s01"]["border"], [4, 4, 4, 4])
        self.assertEqual(table["big/backdrop"]["pivot"], [0, 0])
        with Image.open(out / "big/backdrop.png") as picture:
            self.assertEqual(picture.size, (2272, 1280))
        pages = {}
        for name, entry in table.items():
            if "page" not in entry:
                continue
            page = pages.setdefault(entry["page"], Image.open(out / entry["page"]).convert("RGBA"))
            x, y, w, h = entry["rect"]
            self.assertEqual([w, h], [v * 2 for v in entry["size"]])
            pad = art.PAD
            self.assertTrue(x >= pad and y >= pad and x + w + pad <= page.width and y + h + pad <= page.height)
            # the padding repeats the edge: no neighbour's colour can bleed in when the sprite is filtered
            self.assertEqual(page.getpixel((x - pad, y - pad)), page.getpixel((x, y)))
            self.assertEqual(page.getpixel((x + w + pad - 1, y + h // 2)), page.getpixel((x + w - 1, y + h // 2)))
        for page in pages.values():
            self.assertTrue(page.width <= 2048 and page.height <= 2048)
        boxes = [(e["page"], *e["rect"]) for e in table.values() if "page" in e]
        for i, (p, x, y, w, h) in enumerate(boxes):
            for q, x2, y2, w2, h2 in boxes[i + 1:]:
                gap = 2 * art.PAD
                overlap = p == q and x < x2 + w2 + gap and x2 < x + w + gap and y < y2 + h2 + gap and y2 < y + h + gap
                self.assertFalse(overlap, (p, x, y, q, x2, y2))

    def test_page_groups_keep_their_sprites_together_and_margins_are_clear(self):
        # Two groups and the rest, each more than half a page: a group shares its pages with nothing else.
        for i in range(12):
            self.write(f"art/ui/room/s{i:02}.svg", svg(300, 300))
            self.write(f"art/ui/hud/h{i:02}.svg", svg(300, 300, "#4f9ddb"))
            self.write(f"art/ui/other/o{i:02}.svg", svg(300, 300, "#6cc26b"))
        self.write("art/ui/room/_sprites.yaml", "'*': {page: room}\n")
        self.write("art/ui/hud/_sprites.yaml", "'*': {page: hud}\n")
        # A sprite with clear edges: 10 px left, 20 px top, 30 px right, 40 px bottom.
        self.write("art/ui/edges.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>"
                                       "<rect x='10' y='20' width='60' height='40' fill='#ef6351'/></svg>\n")
        _, out, _, table = self.build_art()
        groups = {}
        for name, entry in table.items():
            groups.setdefault(entry["page"], set()).add(name.split("/")[0] if "/" in name else "rest")
        for page, kinds in groups.items():
            self.assertTrue(kinds <= {"room"} or kinds <= {"hud"} or kinds <= {"other", "rest"}, (page, kinds))
        self.assertEqual(table["room/s00"]["margin"], [0, 0, 0, 0])
        # Rounded down by a pixel of the raster (half a canvas pixel) on each side.
        for got, want in zip(table["edges"]["margin"], [10, 40, 30, 20]):
            self.assertTrue(want - 1 <= got <= want, table["edges"]["margin"])

    def test_a_sheet_stacks_its_large_pictures_on_one_texture(self):
        # Two pictures wider than a page share one sheet; a third large one stays a picture of its own.
        self.write("art/ui/back/wall.svg", svg(2200, 300, "#4f9ddb"))
        self.write("art/ui/back/floor.svg", svg(2100, 500, "#6cc26b"))
        self.write("art/ui/back/alone.svg", svg(2100, 100))
        self.write("art/ui/back/_sprites.yaml", "'*': {atlas: false}\nwall: {sheet: room}\nfloor: {sheet: room}\n")
        _, out, names, table = self.build_art()
        self.assertEqual(table["back/alone"]["file"], "back/alone.png")
        wall, floor = table["back/wall"], table["back/floor"]
        self.assertEqual(wall["page"], "sheet_room.png")
        self.assertEqual(floor["page"], "sheet_room.png")
        self.assertIn("sheet_room.png", names)
        sheet = Image.open(out / "sheet_room.png").convert("RGBA")
        self.assertEqual(list(sheet.size), wall["page_size"])
        pad = art.PAD
        for entry in (wall, floor):
            x, y, w, h = entry["rect"]
            self.assertTrue(x >= pad and y >= pad and x + w + pad <= sheet.width and y + h + pad <= sheet.height)
            self.assertEqual(sheet.getpixel((x + w // 2, y - pad)), sheet.getpixel((x + w // 2, y)))
        # Stacked, not overlapping, each in its own colour.
        (_, wy, _, wh), (_, fy, _, fh) = wall["rect"], floor["rect"]
        self.assertTrue(wy + wh + pad <= fy - pad or fy + fh + pad <= wy - pad)
        self.assertNotEqual(sheet.getpixel((10, wy + wh // 2)), sheet.getpixel((10, fy + fh // 2)))

    def test_a_bad_page_group_is_refused(self):
        self.write("art/ui/a.svg", svg(10, 10))
        self.write("art/ui/_sprites.yaml", "a: {page: Big Room}\n")
        with self.assertRaises(Exception) as caught:
            art.collect(self.content / "art")
        self.assertIn("page", str(caught.exception))
