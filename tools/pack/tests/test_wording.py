"""The English the game ships, from the text tables and the riddle levels: rules that hold for every row."""

import json
import re
import unittest

import artkit
import pack
from packer import data, riddles

# Punctuation that the CJK font draws a full em wide, out of place in an English sentence.
FULL_WIDTH = re.compile("[\u2018\u2019\u201c\u201d\u3000-\u303f\uff01-\uff5e]")

# One name for one thing: the words the game does not use, and the one it uses instead.
NOT_OURS = [
    (re.compile(r"\bstamina\b", re.I), "hearts"),
    (re.compile(r"\b(exceptional|talented)\b", re.I), "gifted"),
    (re.compile(r"\b(Mr|Ms|Mrs|Miss)\.? [A-Z]"), "Teacher Lin, Teacher Zhou, ..."),
    (re.compile(r"\bschool ?master\b", re.I), "principal"),
    (re.compile(r"\b(study|prep) points\b", re.I), "learn points, prepare points"),
]

# The statistics' names of events are never shown to the player.
UNSHOWN = {"LanguagesGA"}


def shipped_english():
    """(table, id, English) for every text the player can see."""
    content = pack.HERE.parents[1] / "content"
    rows = []
    tables, _ = data.texts(content / "texts")
    for name, blob in tables.items():
        if name in UNSHOWN:
            continue
        for table in json.loads(blob).values():
            rows += [(name, row["ID"], row["English"]) for row in table]
    levels, errors = riddles.read_all(content / "riddles", artkit)
    if errors:
        raise errors[0]
    rows += [(f"riddle {level.id}", text_id, en) for level in levels for text_id, _, en in level.texts]
    return rows


class ShippedEnglish(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.rows = shipped_english()

    def test_no_full_width_punctuation(self):
        found = [(table, text_id, en) for table, text_id, en in self.rows if FULL_WIDTH.search(en)]
        self.assertEqual(found, [])

    def test_one_word_for_one_thing(self):
        for pattern, ours in NOT_OURS:
            with self.subTest(ours=ours):
                found = [(table, text_id, en) for table, text_id, en in self.rows if pattern.search(en)]
                self.assertEqual(found, [], f"say {ours}")

    def test_the_rules_see_the_faults(self):
        # The patterns themselves, on lines that must and must not trip them.
        self.assertTrue(FULL_WIDTH.search("press “Right here!”."))
        self.assertTrue(FULL_WIDTH.search("Hello，world"))
        self.assertFalse(FULL_WIDTH.search('press "Right here!". Hearts ×5, 1. Lessons'))
        tripped = lambda text: [ours for pattern, ours in NOT_OURS if pattern.search(text)]
        self.assertEqual(tripped("Need stamina"), ["hearts"])
        self.assertEqual(tripped("Ms Lin, look!"), ["Teacher Lin, Teacher Zhou, ..."])
        self.assertEqual(tripped("Level up a talented student"), ["gifted"])
        self.assertEqual(tripped("The Talent Show, Teacher Lin, 3 hearts, Miss a turn"), [])


if __name__ == "__main__":
    unittest.main()
