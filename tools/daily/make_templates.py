#!/usr/bin/env python3
"""Writes the daily panel's templates: the day cell, the month page, the twelve month cups
(trophies drawn from rounded shapes) and the panel inside the hall. Run from the repository root after
changing a measure here; the output is committed under resources/UI."""

import json
import os

UI = "resources/UI"

# Light theme colours; the panel repaints its surfaces from the theme when it is shown.
CARD = "#FFFFFF"
TEXT = "#1B2232"
MUTED = "#5B6475"
ACCENT = "#2F6FDE"
ACCENT_SOFT = "#2F6FDE29"
LINE = "#C9D1DE"
GOLD = "#F2B33D"
GOLD_DEEP = "#D38F1F"
GOLD_LIGHT = "#FFE3A3"
FA = "FontAwesome"


def rect(anchor=(0.5, 0.5), pivot=None, size=(0, 0), pos=(0, 0), amax=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(amax or anchor),
         "pivot": list(pivot or anchor), "sizeDelta": list(size), "anchoredPosition": list(pos)}
    return r


def stretch(inset=(0, 0, 0, 0)):
    l, b, r, t = inset
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [l, b], "offsetMax": [-r, -t]}


def image(color, radius=0, outline=0, raycast=False, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if radius:
        c["cornerRadius"] = radius
    if outline:
        c["outlineWidth"] = outline
    c.update(extra)
    return c


def text(value, size, color, align="MiddleCenter", bold=False, font=None):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    if font:
        c["font"] = font
    return c


def node(name, r, components=(), children=(), active=None):
    n = {"name": name, "rect": r}
    if active is not None:
        n["active"] = active
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def disc(name, diameter, color, pos=(0, 0), outline=0):
    return node(name, rect(size=(diameter, diameter), pos=pos), [image(color, diameter / 2, outline)])


def box(name, w, h, color, pos=(0, 0), radius=0):
    return node(name, rect(size=(w, h), pos=pos), [image(color, radius)])


def button(target, component, method):
    return [{"type": "Button", "transition": "None",
             "onClick": [{"target": target, "component": component, "method": method}]},
            {"type": "UIButtonScale", "pressed": [0.95, 0.95, 0.95]}]


# [SECTION] Day cell

CELL = 128


def cell_template():
    return node("DailyCell", rect(size=(CELL, CELL)), [
        image("#00000000", CELL / 2, raycast=True),
        *button("", "DailyGameCell", "OnClick"),
        {"type": "DailyGameCell", "num": "Num", "progressObj": "Progress", "progressImage": "Progress/Fill",
         "selectObj": "Select", "doneObj": "Done", "btn": "", "activeColor": TEXT,
         "disactiveColor": "#5B647573", "selectedColor": "#FFFFFF"},
    ], [
        disc("Select", 108, ACCENT),
        node("Done", stretch(), children=[
            disc("Disc", 108, ACCENT_SOFT),
            node("Badge", rect(size=(44, 44), pos=(38, 38)), [image(CARD, 22)], [
                disc("Dot", 36, ACCENT),
                node("Check", stretch(), [text("\uf00c", 20, "#FFFFFF", font=FA)]),
            ]),
        ]),
        node("Num", stretch(), [text("1", 44, TEXT)]),
        node("Progress", rect(anchor=(0.5, 0), size=(60, 8), pos=(0, 16)), [image(LINE, 4)], [
            node("Fill", stretch(), [image(ACCENT, imageType="Filled", fillMethod="Horizontal",
                                           fillAmount=0.5)]),
        ]),
    ])


# [SECTION] Month page

GAP_X, GAP_Y = 6, 8
PAGE_W = 7 * CELL + 6 * GAP_X
PAGE_H = 6 * CELL + 5 * GAP_Y


def page_template():
    cells = [{"template": "UI/DailyCell", "name": f"Day{i + 1}"} for i in range(31)]
    return node("DailyPage", rect(size=(PAGE_W, PAGE_H)), [
        {"type": "DailyContainerItem", "layout": "Grid"},
    ], [
        node("Grid", rect(anchor=(0.5, 1), size=(PAGE_W, PAGE_H)), [
            {"type": "GridLayoutGroup", "cellSize": [CELL, CELL], "spacing": [GAP_X, GAP_Y],
             "startCorner": "UpperLeft", "startAxis": "Horizontal", "childAlignment": "UpperLeft",
             "constraint": "FixedColumnCount", "constraintCount": 7},
        ], cells),
    ])


# [SECTION] Month cup

CUP = 200


def trophy(prefix, body, deep, highlight, month_color, month):
    """A trophy in a CUP x CUP box: handles, bowl, rim, stem, base and a shine."""
    parts = [
        disc(prefix + "HandleL", 54, deep, (-50, 34), outline=10),
        disc(prefix + "HandleR", 54, deep, (50, 34), outline=10),
        box(prefix + "Stem", 22, 34, deep, (0, -40)),
        box(prefix + "Neck", 46, 12, deep, (0, -26), 6),
        box(prefix + "Base", 92, 22, deep, (0, -64), 9),
        box(prefix + "Plinth", 70, 12, body, (0, -50), 6),
        box(prefix + "Top", 108, 54, body, (0, 44)),
        disc(prefix + "Bowl", 108, body, (0, 18)),
        box(prefix + "Rim", 124, 14, deep, (0, 72), 7),
    ]
    if highlight:
        parts.append(box(prefix + "Shine", 14, 46, highlight, (-32, 34), 7))
    parts.append(node(prefix + "Month", rect(size=(80, 60), pos=(0, 30)), [text(str(month), 34, month_color, bold=True)]))
    return parts


def cup_template(month):
    at = f"Layout/Daily/Column/Trophy/Cups/Cup{month}/"  # template paths start at the hall's root
    bg = node("Bg", rect(size=(CUP, CUP)), [image(LINE, CUP / 2)], trophy("", CARD, CARD, None, LINE, month))
    won = node("Cup", rect(size=(CUP, CUP)), [image("#00000000")],
               trophy("", GOLD, GOLD_DEEP, GOLD_LIGHT, "#FFFFFF", month))
    glow = node("Effect", rect(size=(CUP + 40, CUP + 40)), [image("#F7C65C40", (CUP + 40) / 2)], [
        node("Spark1", rect(size=(40, 40), pos=(-96, 84)), [text("\uf005", 30, GOLD, font=FA)]),
        node("Spark2", rect(size=(40, 40), pos=(100, 70)), [text("\uf005", 22, GOLD, font=FA)]),
        node("Spark3", rect(size=(40, 40), pos=(92, -92)), [text("\uf005", 26, GOLD, font=FA)]),
    ])
    frame = disc("Frame", CUP, "#FFF4DB")
    mask = node("Mask", stretch(), [{"type": "CanvasGroup"}], [glow, frame, won])
    return node(f"Cup{month}", rect(size=(CUP + 40, CUP + 40)), [
        {"type": "MonthCup", "cupBg": at + "Bg", "cup": at + "Mask/Cup", "cupFrame": at + "Mask/Frame",
         "effect": at + "Mask/Effect", "maskParent": at + "Mask"},
    ], [bg, mask], active=month == 1)


# [SECTION] The panel

COLUMN_W = 984


def panel():
    weekdays = [node(f"D{i}", rect(anchor=(0, 0.5), pivot=(0, 0.5), size=(CELL, 56), pos=(i * (CELL + GAP_X), 0)),
                     [text("S", 30, MUTED, bold=True)]) for i in range(7)]
    cups = [cup_template(m) for m in range(1, 13)]
    card_top = 300
    card_h = 56 + 32 + PAGE_H + 56
    pager = node("Pager", rect(anchor=(0.5, 1), size=(PAGE_W, PAGE_H), pos=(0, -(32 + 56 + 24))), [
        {"type": "RectMask2D"},
        {"type": "SimpleScroller", "cellTemplate": "Layout/Daily/Column/Card/Pager/Page",
         "viewport": "Layout/Daily/Column/Card/Pager", "viewCount": 3},
    ], [
        {"template": "UI/DailyPage", "name": "Page", "rect": rect(size=(PAGE_W, PAGE_H))},
    ])
    card = node("Card", rect(anchor=(0.5, 1), size=(COLUMN_W, card_h), pos=(0, -card_top)),
                [image(CARD, 32)], [
        node("Weekdays", rect(anchor=(0.5, 1), size=(PAGE_W, 56), pos=(0, -32)), children=weekdays),
        pager,
    ])
    header = node("Month", rect(anchor=(0.5, 1), size=(COLUMN_W, 112), pos=(0, -172)), children=[
        node("Prev", rect(anchor=(0, 0.5), size=(112, 112), pos=(0, 0)),
             [image("#00000000", 56, raycast=True), *button("Layout/Daily", "DailyController", "OnLeftButtonClick")],
             [node("Icon", stretch(), [text("\uf053", 40, TEXT, font=FA)])]),
        node("Title", rect(size=(700, 112)), [text("", 52, TEXT, bold=True)]),
        node("Next", rect(anchor=(1, 0.5), size=(112, 112), pos=(0, 0)),
             [image("#00000000", 56, raycast=True), *button("Layout/Daily", "DailyController", "OnRightButtonClick")],
             [node("Icon", stretch(), [text("\uf054", 40, TEXT, font=FA)])]),
    ])
    cup_top = card_top + card_h + 40
    trophy_row = node("Trophy", rect(anchor=(0.5, 1), size=(COLUMN_W, 240), pos=(0, -cup_top)), [image(CARD, 32)], [
        node("Cups", rect(anchor=(0, 0.5), size=(CUP + 40, CUP + 40), pos=(12, 0)), children=cups),
        node("Title", rect(anchor=(0, 0.5), pivot=(0, 0.5), size=(680, 64), pos=(276, 36)),
             [text("Monthly trophy", 44, TEXT, align="MiddleLeft", bold=True),
              {"type": "TextHelper", "Key": "Daily_Cup_Title", "OriginStringValue": "Monthly trophy"}]),
        node("Status", rect(anchor=(0, 0.5), pivot=(0, 0.5), size=(690, 90), pos=(276, -36)),
             [text("", 34, MUTED, align="MiddleLeft")]),
    ])
    play_top = cup_top + 240 + 40
    play = node("PlayBtn", rect(anchor=(0.5, 1), size=(COLUMN_W, 132), pos=(0, -play_top)),
                [image(ACCENT, 32, raycast=True), *button("Layout/Daily", "DailyController", "OnStartPlayBtnClick")],
                [node("Text", stretch(), [text("Play", 46, "#FFFFFF", bold=True),
                                         {"type": "TextHelper", "Key": "HallBoard_DayChallenge_StartPlayBtn_Text",
                                          "OriginStringValue": "Play"}])])
    title = node("Title", rect(anchor=(0.5, 1), size=(COLUMN_W, 110), pos=(0, -48)), [
        text("Daily Challenge", 64, TEXT, align="MiddleLeft", bold=True),
        {"type": "TextHelper", "Key": "HallBoard_Home_EverydayChallenge_Title", "OriginStringValue": "Daily Challenge"},
    ])
    help_btn = node("Help", rect(anchor=(1, 1), size=(112, 112), pos=(0, -47)),
                    [image("#00000000", 56, raycast=True), *button("Layout/Daily", "DailyController", "OnDailyTipBtnClick")],
                    [node("Icon", stretch(), [text("\uf059", 56, MUTED, font=FA)])])
    finish = node("FinishMark", rect(size=(52, 52)), [image(CARD, 26)], [
        disc("Dot", 44, ACCENT),
        node("Check", stretch(), [text("\uf00c", 24, "#FFFFFF", font=FA)]),
    ], active=False)
    confetti = node("Celebration", stretch(), children=[
        node(f"Star{i}", rect(size=(60, 60), pos=pos), [text("\uf005", size, color, font=FA)])
        for i, (pos, size, color) in enumerate([((-380, 420), 44, GOLD), ((-200, 560), 30, ACCENT),
                                                 ((260, 520), 40, GOLD), ((400, 300), 28, ACCENT),
                                                 ((-420, -120), 34, ACCENT), ((380, -200), 46, GOLD),
                                                 ((0, 640), 26, GOLD)])
    ], active=False)
    P = "Layout/Daily/Column/"
    controller = {
        "type": "DailyController", "scroller": P + "Card/Pager", "dateText": P + "Month/Title",
        "leftBtn": P + "Month/Prev", "rightBtn": P + "Month/Next", "cupsParents": P + "Trophy/Cups",
        "FinishAnimObject": P + "FinishMark", "CupFinishEffect": P + "Celebration",
        "weekdayTexts": [P + f"Card/Weekdays/D{i}" for i in range(7)], "cupText": P + "Trophy/Status",
        "textGraphics": [P + "Title", P + "Month/Title", P + "Month/Prev/Icon", P + "Month/Next/Icon",
                         P + "Trophy/Title"],
        "mutedGraphics": [P + "Help/Icon", P + "Trophy/Status"] + [P + f"Card/Weekdays/D{i}" for i in range(7)],
        "accentGraphics": [P + "PlayBtn", P + "FinishMark/Dot"] + [P + f"Celebration/Star{i}" for i in (1, 3, 4)],
        "cardGraphics": [P + "Card", P + "Trophy", P + "FinishMark"],
        "onAccentGraphics": [P + "PlayBtn/Text", P + "FinishMark/Check"],
    }
    column = node("Column", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5],
                             "offsetMin": [-540.0, 168], "offsetMax": [540.0, 0]},
                  children=[title, help_btn, header, card, trophy_row, play, confetti, finish])
    page = node("Page", stretch(), [image("#F4F6FA")])
    controller["pageGraphics"] = ["Layout/Daily/Page"]
    return {"name": "Daily", "rect": {"anchorMin": [0, 0], "anchorMax": [0.3333333333333333, 1],
                                      "offsetMin": [0, 0], "offsetMax": [0, 0]},
            "active": False, "components": [controller], "children": [page, column]}


def write(name, tree):
    with open(os.path.join(UI, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write("DailyCell", cell_template())
    write("DailyPage", page_template())
    path = os.path.join(UI, "HallBoard.json")
    with open(path, encoding="utf-8") as f:
        hall = json.load(f)
    layout = next(c for c in hall["children"] if c["name"] == "Layout")
    layout["children"] = [panel() if c["name"] == "Daily" else c for c in layout["children"]]
    for c in hall["components"]:
        c.pop("dailyPanelText", None)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(hall, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
