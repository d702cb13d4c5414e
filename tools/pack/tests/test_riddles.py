"""Riddle levels: the rows, targets and pictures derived from a level's source, and the faults it refuses."""

import json
import zipfile

import artkit
import pack
from packer import riddles
from packer.errors import PackError

from .fixture import ContentCase
from .test_pack import PackTest

LEVEL = """
    id: 1001
    title: {zh: 第一天, en: Day One}
    enter: 2
    fail: 1
    gift: [{type: Key, value: 2}]
    scene:
      - {part: room}
      - {part: prop, thing: apple, at: [100, 100], mark: apple}
      - {part: prop, thing: book, at: [300, 200], scale: 2, mark: book}
      - {part: prop, thing: chalk, at: [600, 300], mark: chalk, hit: [-30, -25, 30, 25]}
    steps:
      - target: apple
        question: {zh: 问一, en: Q one}
        hint: {zh: 提示一, en: H one}
        answer: {zh: 答一, en: A one}
      - target: book
        question: {zh: 问二, en: Q two}
        hint: {zh: 提示二, en: H two}
        answer: {zh: 答二, en: A two}
      - target: chalk
        question: {zh: 问三, en: Q three}
        hint: {zh: 提示三, en: H three}
        answer: {zh: 答三, en: A three}
"""


class RiddleLevels(ContentCase):
    def level(self, text=LEVEL, name="1001"):
        return riddles.read_level(self.write(f"riddles/{name}.yaml", text), artkit)

    def refused(self, old, new, *, count=1):
        text = LEVEL.replace(old, new, count)
        self.assertNotEqual(text, LEVEL)
        with self.assertRaises(PackError) as caught:
            self.level(text)
        return caught.exception

    def test_rows_follow_the_source(self):
        lv = self.level()
        self.assertEqual(lv.row["ID"], 1001)
        self.assertEqual(lv.row["Lv"], 1001)
        self.assertEqual((lv.row["PayHpFristEnter"], lv.row["ExposeFailReleaseHp"], lv.row["isObsolete"]), (2, 1, 0))
        self.assertEqual(lv.row["Awards"], [{"FID": "1001_1", "BonusType": "Key", "BonusValue": 2}])
        self.assertEqual([t["PlotID"] for t in lv.row["Text"]], [1001011, 1001021, 1001031])
        self.assertEqual([t["TureTextID"] for t in lv.row["Text"]], [1001013, 1001023, 1001033])
        texts = {tid: (zh, en) for tid, zh, en in lv.texts}
        self.assertEqual(texts[1001000], ("第一天", "Day One"))
        self.assertEqual(texts[1001022], ("提示二", "H two"))
        self.assertEqual(len(lv.trigger["events"]), 3)

    def test_targets_are_the_boxes_of_their_clues(self):
        events = self.level().trigger["events"]
        # the prop box is 60 x 60 around its origin; picture centre (400, 240), y up
        self.assertEqual(events[0]["colPos"], {"x": -300, "y": 140})
        self.assertEqual(events[0]["colSize"], {"x": 60, "y": 60})
        self.assertEqual(events[1]["colPos"], {"x": -100, "y": 40})
        self.assertEqual(events[1]["colSize"], {"x": 120, "y": 120})
        self.assertEqual(events[2]["colPos"], {"x": 200, "y": -60})
        self.assertEqual(events[2]["colSize"], {"x": 60, "y": 50})
        # moving the clue moves the target
        moved = self.level(LEVEL.replace("at: [100, 100], mark: apple", "at: [150, 90], mark: apple"))
        self.assertEqual(moved.trigger["events"][0]["colPos"], {"x": -250, "y": 150})

    def test_refusals_name_the_file_and_line(self):
        cases = [
            ("at: [100, 100], mark: apple", "at: [10, 100], mark: apple", "outside", 12),
            ("thing: chalk, at: [600, 300], mark: chalk, hit: [-30, -25, 30, 25]",
             "thing: chalk, at: [600, 300], mark: chalk, hit: [-30, -20, 30, 20]", "at least 44", 20),
            ("scale: 2, mark: book", "scale: 3.5, mark: book", "tenth of the picture", 16),
            ("at: [300, 200], scale: 2", "at: [150, 150], scale: 2", "overlaps the target of step 1", 16),
            ("hint: {zh: 提示二, en: H two}", "hint: {zh: 提示二}", "missing en text", 18),
            ("answer: {zh: 答三, en: A three}", "answer: {en: A three}", "missing zh text", 23),
            ("target: chalk", "target: chalks", "no mark of the scene", 20),
            ("{part: room}", "{part: room, colour: red}", "has no parameter 'colour'", 7),
            ("type: Key", "type: Gold", "gift type", 5),
        ]
        for old, new, message, line in cases:
            with self.subTest(message):
                error = self.refused(old, new)
                self.assertIn(message, error.message)
                self.assertTrue(error.file.endswith("1001.yaml"))
                self.assertEqual(error.line, line)

    def test_step_count_and_file_name(self):
        two = LEVEL[:LEVEL.index("      - target: chalk")]
        with self.assertRaisesRegex(PackError, "3 to 5 steps"):
            self.level(two)
        with self.assertRaisesRegex(PackError, "belongs in 1001.yaml"):
            self.level(LEVEL, name="1002")

    def test_obsolete_and_no_gift(self):
        lv = self.level(LEVEL.replace("gift: [{type: Key, value: 2}]", "obsolete: true"))
        self.assertEqual((lv.row["isObsolete"], lv.row["Awards"]), (1, []))


class RiddlePack(PackTest):
    def test_pack_makes_pictures_rows_and_texts(self):
        self.make_content()
        self.write("riddles/1001.yaml", LEVEL)
        self.write("riddles/1002.yaml", LEVEL.replace("id: 1001", "id: 1002").replace("第一天", "第二天"))
        out = self.root / "out"
        code, err = self.run_pack(out)
        self.assertEqual(code, 0, err)
        with zipfile.ZipFile(out / "riddleimage.zip") as z:
            table = json.loads(z.read("atlas.json"))
            self.assertEqual(table["Level_1001"]["size"], [800, 480])
            self.assertEqual(table["Level_1001"]["file"], "Level_1001.png")
        with zipfile.ZipFile(out / "riddlecover.zip") as z:
            self.assertIn("page", json.loads(z.read("atlas.json"))["Level_Cover_1002"])
        with zipfile.ZipFile(out / "gamedatas.zip") as z:
            levels = json.loads(z.read("RiddleLevelConfigs.json"))["datas"]
            triggers = json.loads(z.read("RiddleTriggerConfigs.json"))["riddleTriggerConfigs"]
            texts = json.loads(z.read("LanguageText.json"))["languageText"]
        self.assertEqual([r["ID"] for r in levels], [1001, 1002])
        self.assertEqual([r["ID"] for r in triggers], [1001, 1002])
        title = next(t for t in texts if t["ID"] == "1002000")
        self.assertEqual((title["Chinese"], title["English"], title["Korean"]), ("第二天", "Day One", ""))

    def test_riddle_texts_join_an_existing_language_table_and_clash_on_ids(self):
        self.make_content()
        self.write("texts/LanguageText.yaml", "- {ID: hello, zh: 你好, en: Hello}\n")
        self.write("riddles/1001.yaml", LEVEL)
        out = self.root / "out"
        code, err = self.run_pack(out)
        self.assertEqual(code, 0, err)
        with zipfile.ZipFile(out / "gamedatas.zip") as z:
            ids = [t["ID"] for t in json.loads(z.read("LanguageText.json"))["languageText"]]
        self.assertEqual(ids[0], "hello")
        self.assertIn("1001031", ids)
        self.write("texts/LanguageText.yaml", "- {ID: 1001011, zh: 冲突, en: Clash}\n")
        code, err = self.run_pack(out)
        self.assertEqual(code, 1)
        self.assertIn("text id 1001011", err)
        self.write("texts/LanguageText.yaml", "- {ID: hello, zh: 你好, en: Hello}\n")
        self.write("riddles/1001.yaml", LEVEL.replace("at: [100, 100]", "at: [-100, 100]"))
        code, err = self.run_pack(out)
        self.assertEqual(code, 1)
        self.assertRegex(err, r"1001\.yaml:12: step 1: target 'apple' .* outside")


class ShippedLevels(ContentCase):
    """The levels the game ships: page sizes, costs, gifts and the stamina of a player who is right 2 times in 3."""

    @classmethod
    def setUpClass(cls):
        root = pack.HERE.parents[1] / "content" / "riddles"
        cls.levels, errors = riddles.read_all(root, artkit)
        if errors:
            raise errors[0]

    def test_full_pages_and_rules(self):
        ids = [lv.id for lv in self.levels]
        self.assertEqual(ids, list(range(1001, 1001 + len(ids))))
        self.assertEqual(len(ids) % 6, 0)
        self.assertEqual(len(self.levels[0].steps), 5)
        for lv in self.levels[:2]:
            self.assertEqual((lv.row["PayHpFristEnter"], lv.row["ExposeFailReleaseHp"]), (0, 0))
        gifts = [lv.id for lv in self.levels if lv.row["Awards"]]
        self.assertTrue(all(3 <= b - a <= 5 for a, b in zip([1000] + gifts, gifts)), gifts)
        obsolete = [lv.id for lv in self.levels if lv.row["isObsolete"]]
        self.assertEqual(len(obsolete), 2, obsolete)
        # review mode renumbers what is left: only the last two pages may lose a level
        self.assertTrue(all(i >= ids[-12] for i in obsolete), obsolete)

    def test_two_in_three_never_runs_dry_before_the_classroom(self):
        start, bonus = riddles.NEW_PLAYER_HP, riddles.PASS_BONUS
        hp = start
        for lv in self.levels[:6]:
            hp -= lv.row["PayHpFristEnter"]
            self.assertGreaterEqual(hp, 0, lv.id)
            for k in range(len(lv.steps)):
                if k % 2 == 1:  # one wrong try for every two right answers
                    self.assertGreaterEqual(hp, lv.row["ExposeFailReleaseHp"], lv.id)
                    hp -= lv.row["ExposeFailReleaseHp"]
                self.assertGreaterEqual(hp, lv.row["ExposeFailReleaseHp"], lv.id)
            hp += bonus

    def test_every_step_has_a_text_of_its_own(self):
        # a hint or question copied from another step points the player at the wrong thing
        for kind in ("question", "hint", "answer"):
            for lang, name in ((0, "zh"), (1, "en")):
                seen = {}
                for lv in self.levels:
                    for step in lv.steps:
                        text = step["texts"][kind][lang]
                        with self.subTest(kind=kind, lang=name, level=lv.id, step=step["index"]):
                            self.assertIsNone(seen.get(text), f"{text!r} is also level and step")
                        seen.setdefault(text, (lv.id, step["index"]))
