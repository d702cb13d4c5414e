import unittest

from packer.errors import PackError
from packer.templates import Templates

from .fixture import ContentCase

PIECES = {
    "screens/styles.yaml": """
        title:
          Text: {fontSize: 40, color: "#fff6e0"}
        big:
          style: title
          Text: {fontSize: 60}
    """,
    "screens/widgets/Button.yaml": """
        rect: {size: [200, 60]}
        Image: {sprite: ui/button, color: "#6cc26b"}
        Button: {target: "@", label: "@Label"}
        children:
          - name: Label
            style: title
            Text: {text: ""}
    """,
    "screens/widgets/Frame.yaml": """
        rect: {anchor: stretch}
        Image: {sprite: ui/frame}
        children:
          - name: Ribbon
            children:
              - name: Title
                Text: {text: ""}
          - use: widgets/Button
            name: Close
            rect: {anchor: top-right}
    """,
}


class ResolveTest(ContentCase):
    def build(self, name, sprites=("ui/button", "ui/frame", "ui/icon"), texts=("确定", "欢迎", "返回")):
        return Templates(self.content / "screens", set(sprites), set(texts)).build(name)

    def test_use_with_and_style(self):
        self.write_files(PIECES)
        self.write("screens/Pop.yaml", """
            rect: {anchor: stretch}
            Pop: {closeButton: "@Frame/Close", self: "@"}
            children:
              - use: widgets/Frame
                name: Frame
                rect: {size: [580, 420]}
                with:
                  Ribbon/Title: {style: big, Text: {text: 欢迎}}
                  Close: {Image: {color: "#4f9ddb"}}
                children:
                  - name: Extra
              - use: widgets/Button
                name: Ok
                rect: {pos: [0, -150]}
                Image: {sprite: ui/icon}
                with: {Label: {Text: {text: 确定}}}
        """)
        tree = self.build("Pop")
        self.assertEqual(tree["name"], "Pop")
        self.assertEqual(list(tree), ["name", "rect", "Pop", "children"])
        self.assertEqual(tree["rect"]["anchor"], [0, 0, 1, 1])
        self.assertEqual(tree["Pop"], {"closeButton": "@Frame/Close", "self": "@"})
        frame, ok = tree["children"]
        # the piece's keys stay unless the using node overrides them; own children come after the piece's
        self.assertEqual(frame["rect"], {"anchor": [0, 0, 1, 1], "size": [580, 420]})
        self.assertEqual([c["name"] for c in frame["children"]], ["Ribbon", "Close", "Extra"])
        title = frame["children"][0]["children"][0]
        self.assertEqual(title["Text"], {"text": "欢迎", "fontSize": 60, "color": "#fff6e0"})
        close = frame["children"][1]
        self.assertEqual(close["rect"], {"size": [200, 60], "anchor": [1, 1, 1, 1]})
        self.assertEqual(close["Image"], {"sprite": "ui/button", "color": "#4f9ddb"})
        # references written in a piece start at that piece's root, wherever the piece ends up
        self.assertEqual(close["Button"], {"target": "@Frame/Close", "label": "@Frame/Close/Label"})
        self.assertEqual(ok["Button"], {"target": "@Ok", "label": "@Ok/Label"})
        self.assertEqual(ok["Image"]["sprite"], "ui/icon")
        self.assertEqual(ok["children"][0]["Text"], {"fontSize": 40, "color": "#fff6e0", "text": "确定"})

    def test_own_keys_win_over_styles_in_list_order(self):
        self.write("screens/styles.yaml", """
            a: {Text: {fontSize: 10, color: "#000000"}, rect: {size: [1, 1]}}
            b: {Text: {fontSize: 20}}
        """)
        self.write("screens/S.yaml", """
            style: [a, b]
            Text: {text: 确定, color: "#ffffff"}
        """)
        tree = self.build("S")
        self.assertEqual(tree["Text"], {"fontSize": 20, "color": "#ffffff", "text": "确定"})
        self.assertEqual(tree["rect"], {"size": [1, 1]})

    def test_a_style_takes_the_place_where_it_is_named(self):
        # Graphics draw in component order: an image named before the style stays under the style's text.
        self.write("screens/styles.yaml", "note: {Text: {fontSize: 13, color: '#b97a3a'}}\n")
        self.write("screens/S.yaml", """
            children:
              - {name: Pill, Image: {sprite: ""}, style: note, Text: {text: "12:00", localize: false}}
              - {name: Label, style: note, Image: {sprite: ""}}
        """)
        pill, label = self.build("S")["children"]
        self.assertEqual([k for k in pill if k in ("Image", "Text")], ["Image", "Text"])
        self.assertEqual(pill["Text"], {"fontSize": 13, "color": "#b97a3a", "text": "12:00", "localize": False})
        self.assertEqual([k for k in label if k in ("Image", "Text")], ["Text", "Image"])

    def test_texts_that_need_no_row(self):
        self.write("screens/S.yaml", """
            children:
              - {name: Empty, Text: {text: ""}}
              - {name: Nothing, Text: {}}
              - {name: Fixed, Text: {text: "12:00", localize: false}}
              - {name: NoImage, Image: {sprite: ""}}
        """)
        self.assertEqual(len(self.build("S")["children"]), 4)


class ErrorTest(ContentCase):
    # (files, expected "file:line", a piece of the message)
    CASES = [
        ({"screens/S.yaml": "name: S\nchildren:\n  - use: widgets/Nope\n"}, "screens/S.yaml:3", "unknown use"),
        ({"screens/S.yaml": "use: widgets/A\n", "screens/widgets/A.yaml": "use: widgets/B\n",
          "screens/widgets/B.yaml": "children:\n  - use: widgets/A\n"},
         "screens/widgets/B.yaml:2", "use cycle: widgets/A -> widgets/B -> widgets/A"),
        ({"screens/S.yaml": "name: S\nstyle: nope\n"}, "screens/S.yaml:2", "unknown style 'nope'"),
        ({"screens/S.yaml": "style: [ok, nope]\n", "screens/styles.yaml": "ok: {}\n"}, "screens/S.yaml:1",
         "unknown style 'nope'"),
        ({"screens/S.yaml": "Image:\n  sprite: ui/nope\n"}, "screens/S.yaml:2", "unknown sprite 'ui/nope'"),
        ({"screens/S.yaml": "Toggle: {onSprite: ui/ok, offSprite: ui/nope}\n"}, "screens/S.yaml:1",
         "unknown sprite 'ui/nope'"),
        ({"screens/S.yaml": "Anim:\n  sprites:\n    - ui/ok\n    - ui/nope\n"}, "screens/S.yaml:4",
         "unknown sprite 'ui/nope'"),
        ({"screens/S.yaml": "Image: {}\n", "screens/styles.yaml": "x: {}\n",
          "screens/widgets/W.yaml": "name: W\nImage: {sprite: gone}\n"}, "screens/widgets/W.yaml:2", "unknown sprite"),
        ({"screens/S.yaml": "children:\n  - name: L\n    Text: {text: 没有}\n"}, "screens/S.yaml:3",
         "unknown text id '没有'"),
        ({"screens/S.yaml": "style: t\n", "screens/styles.yaml": "t:\n  Text: {text: 没有}\n"},
         "screens/styles.yaml:2", "unknown text id"),
        ({"screens/S.yaml": "Pop: {close: \"@Frame/Close\"}\nchildren:\n  - name: Frame\n"}, "screens/S.yaml:1",
         "reference '@Frame/Close' names no node"),
        ({"screens/S.yaml": "children:\n  - use: widgets/W\n", "screens/widgets/W.yaml": "B: {to: \"@Gone\"}\n"},
         "screens/widgets/W.yaml:1", "names no node"),
        ({"screens/S.yaml": "children:\n  - use: widgets/W\n    with:\n      Nope: {active: false}\n",
          "screens/widgets/W.yaml": "name: W\n"}, "screens/S.yaml:4", "with: no node 'Nope'"),
        ({"screens/S.yaml": "rect: {anchor: middle}\n"}, "screens/S.yaml:1", "unknown anchor 'middle'"),
        ({"screens/S.yaml": "children:\n  - Text: {text: \"\"}\n"}, "screens/S.yaml:2", "a node needs a name"),
        ({"screens/S.yaml": "name: S\ncolour: red\n"}, "screens/S.yaml:2", "unknown node key 'colour'"),
        ({"screens/S.yaml": "name: S\nname: T\n"}, "screens/S.yaml:2", "duplicate key 'name'"),
        ({"screens/S.yaml": "name: S\nchildren: [\n"}, "screens/S.yaml:3", ""),
    ]

    def test_each_bad_input_stops_with_file_and_line(self):
        for files, where, message in self.CASES:
            with self.subTest(where=where, message=message):
                self.setUp()
                self.write_files(files)
                resolver = Templates(self.content / "screens", {"ui/ok"}, {"确定"})
                target = "widgets/W" if "gone" in files.get("screens/widgets/W.yaml", "") else "S"
                with self.assertRaises(PackError) as caught:
                    resolver.build(target)
                error = caught.exception
                self.assertEqual(f"{error.file}:{error.line}", str(self.content / where))
                self.assertIn(message, error.message)


if __name__ == "__main__":
    unittest.main()
