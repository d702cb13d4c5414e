import json
import unittest

from packer import data
from packer.errors import PackError

from .fixture import ContentCase


class TextTest(ContentCase):
    def test_rows_become_language_columns(self):
        self.write("texts/CommonText.yaml", """
            - {ID: 欢迎回来, en: Welcome back}
            - {ID: btn_ok, zh: 确定, en: OK, ja: はい}
            - {ID: 100, zh: 一百, en: a hundred}
        """)
        out, ids = data.texts(self.content / "texts")
        table = json.loads(out["CommonText"])
        self.assertEqual(list(table), ["commonText"])
        rows = table["commonText"]
        self.assertEqual(list(rows[0]), ["ID", "Chinese", "English", "German", "Russian", "French", "Japanese",
                                         "Korean"])
        self.assertEqual(rows[0]["Chinese"], "欢迎回来")  # a fixed Chinese text is its own Chinese
        self.assertEqual((rows[1]["Chinese"], rows[1]["English"], rows[1]["Japanese"], rows[1]["German"]),
                         ("确定", "OK", "はい", ""))
        self.assertEqual(rows[2]["ID"], "100")
        self.assertEqual(set(ids), {"欢迎回来", "btn_ok", "100"})

    def test_bad_rows_stop_with_file_and_line(self):
        cases = [
            ({"texts/A.yaml": "- {ID: a, en: A}\n", "texts/B.yaml": "- {ID: b, en: B}\n- {ID: a, en: A}\n"},
             "texts/B.yaml:2", "duplicate text id 'a'"),
            ({"texts/A.yaml": "- {ID: a, en: A}\n- {ID: b, zh: 乙}\n"}, "texts/A.yaml:2", "has no English"),
            ({"texts/A.yaml": "- {ID: a, en: A, xx: y}\n"}, "texts/A.yaml:1", "unknown language 'xx'"),
            ({"texts/A.yaml": "- {en: A}\n"}, "texts/A.yaml:1", "needs an ID"),
            ({"texts/A.yaml": "ID: a\n"}, "texts/A.yaml:1", "a list of rows"),
        ]
        for files, where, message in cases:
            with self.subTest(message=message):
                self.setUp()
                self.write_files(files)
                with self.assertRaises(PackError) as caught:
                    data.texts(self.content / "texts")
                self.assertEqual(f"{caught.exception.file}:{caught.exception.line}", str(self.content / where))
                self.assertIn(message, caught.exception.message)


    def test_a_table_split_over_a_folder_keeps_file_order_and_places(self):
        self.write_files({"texts/Common.yaml": "- {ID: a, en: A}\n",
                          "texts/Common/20_office.yaml": "- {ID: c, en: C}\n",
                          "texts/Common/10_class.yaml": "- {ID: b, en: B}\n- {ID: a, en: A}\n"})
        with self.assertRaises(PackError) as caught:
            data.texts(self.content / "texts")
        self.assertEqual(f"{caught.exception.file}:{caught.exception.line}",
                         str(self.content / "texts/Common/10_class.yaml:2"))
        self.setUp()
        self.write_files({"texts/Common.yaml": "- {ID: a, en: A}\n",
                          "texts/Common/20_office.yaml": "- {ID: c, en: C}\n",
                          "texts/Common/10_class.yaml": "- {ID: b, en: B}\n"})
        out, _ = data.texts(self.content / "texts")
        self.assertEqual([row["ID"] for row in json.loads(out["Common"])["common"]], ["a", "b", "c"])
        self.write_files({"tables/Shop/a.yaml": "- {id: 1}\n", "tables/Shop/b.yaml": "- {id: 2}\n"})
        self.assertEqual(data.tables(self.content / "tables")["Shop"].decode(), '{"shop":[{"id":1},{"id":2}]}')


class TableTest(ContentCase):
    def test_order_and_root_key(self):
        self.write("tables/ShopItem.yaml", """
            - {id: 2, price: 10, name: pencil}
            - {id: 1, price: 5, when: 2024-01-01}
        """)
        self.write("tables/RiddleLevel.yaml", """
            datas:
              - {zeta: 1, alpha: 2}
        """)
        out = data.tables(self.content / "tables")
        self.assertEqual(out["ShopItem"].decode(),
                         '{"shopItem":[{"id":2,"price":10,"name":"pencil"},{"id":1,"price":5,"when":"2024-01-01"}]}')
        self.assertEqual(out["RiddleLevel"].decode(), '{"datas":[{"zeta":1,"alpha":2}]}')


if __name__ == "__main__":
    unittest.main()
