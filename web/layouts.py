# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""The page's layouts for every screen but a desktop window as large as the
form's: phones and tablets, upright or held sideways, and desktop windows
narrower or lower than the form. Each one places the window's own controls
from their places in the window, so that every figure keeps its side of each
line of the cross and the stacked sums their order, with boxes large enough
for a finger and for the figures of names of LONGEST_NAME letters each.

Down, the figures are first packed as tightly as their order allows (the
compact layout), and the room that the screen has beyond that is shared out
between them by their distances in the window, up to a most; a screen lower
than the compact layout scrolls down, never sideways."""

import math

# The display fields that show a name's letter list; they wrap onto as many
# lines as the names of LONGEST_NAME letters need.
LISTS = ("Edit3", "Edit4")
LONGEST_NAME = 24
# The widest digit of the faces the page names is 0.64 em wide (DejaVu
# Sans), a comma half of that; the widest number of such names has three
# digits.
DIGIT = 0.64
COMMA = 0.32
WIDEST_NUMBER = 3
PADDING = 4  # a field's padding on either side
SLACK = 2  # for an engine that rounds the text's width up
BORDER = 1

# Sizes for a phone's screen and for a tablet's, in CSS pixels: the text of
# the figures and captions, of the name fields and of the heading, which
# stands for the title bar; the heights of the heading's and a caption's
# lines, of a name field and of a figure; a list's line; the least gap
# between stacked boxes and the screen's margin; the least share of the
# window's distances down that the compact layout keeps between boxes that
# do not stack, and the most of them that the cross grows to.
PHONE = {"text": 14, "name_text": 16, "heading_text": 20, "heading": 24, "caption": 20,
         "name": 36, "figure": 28, "line": 18, "gap": 4, "margin": 8, "least": 0.5, "most": 1.5}
TABLET = {"text": 18, "name_text": 20, "heading_text": 26, "heading": 32, "caption": 26,
          "name": 48, "figure": 40, "line": 24, "gap": 8, "margin": 16, "least": 0.7, "most": 2.2}

# Whether the names stand above the cross or beside it (their width), the
# widest the layout gets, and the narrowest screen it is laid out for.
UPRIGHT_PHONE = {**PHONE, "beside": None, "column": 480, "narrowest": 320}
SIDEWAYS_PHONE = {**PHONE, "beside": 200, "column": 820, "narrowest": 568}
UPRIGHT_TABLET = {**TABLET, "beside": None, "column": 760, "narrowest": 600}
SIDEWAYS_TABLET = {**TABLET, "beside": 300, "column": 1200, "narrowest": 900}

# Which screens take which layout. A mouse's window keeps the form's
# geometry from the form's width up, unless it is as low as a phone held
# sideways; a finger gets a layout of its own at every size.
MOUSE = "(not (pointer:coarse))"
# Phones held sideways are narrower; a desktop window as low and wider keeps
# the form's geometry and scrolls.
DESKTOP_LOW_WIDEST = 960
FINGER = "(pointer:coarse)"


def name_fields(controls):
    """The name fields: those that a caption names, in its order in the window's
    description."""
    return [c["buddy"] for c in controls if c["kind"] == "TLabel" and c["buddy"]]


def below(size):
    """A media query's bound just under a size in pixels."""
    return f"{size - 0.02}px"


def media(form):
    """Each layout with the media queries that pick it, which together cover
    every screen but a mouse's window as wide as the form and higher than its
    controls (or wider than a phone held sideways)."""
    width, height = form["width"], max(c["y"] + c["height"] for c in form["controls"])
    phone_wide = SIDEWAYS_PHONE["narrowest"]
    tablet_wide = SIDEWAYS_TABLET["narrowest"]
    tablet = UPRIGHT_TABLET["narrowest"]
    return [
        (UPRIGHT_PHONE, [
            f"{MOUSE} and (max-width:{below(width)})",
            f"{MOUSE} and (max-width:{below(phone_wide)}) and (max-height:{below(height)})",
            f"{FINGER} and (max-width:{below(phone_wide)})",
            f"{FINGER} and (orientation:portrait) and (max-width:{below(tablet)})"]),
        (SIDEWAYS_PHONE, [
            f"{MOUSE} and (min-width:{phone_wide}px) and (max-width:{below(DESKTOP_LOW_WIDEST)})"
            f" and (max-height:{below(height)})",
            f"{FINGER} and (orientation:landscape) and (min-width:{phone_wide}px)"
            f" and (max-height:{below(tablet)})"]),
        (UPRIGHT_TABLET, [
            f"{FINGER} and (orientation:portrait) and (min-width:{tablet}px)",
            f"{FINGER} and (orientation:landscape) and (min-height:{tablet}px)"
            f" and (max-width:{below(tablet_wide)})"]),
        (SIDEWAYS_TABLET, [
            f"{FINGER} and (orientation:landscape) and (min-height:{tablet}px)"
            f" and (min-width:{tablet_wide}px)"]),
    ]


def number(value):
    return f"{value:.4f}".rstrip("0").rstrip(".")


def px(value):
    return f"{number(value)}px"


class Linear:
    """A place down the page: base pixels of the compact layout plus a share
    of the free room."""

    def __init__(self, base, share=0.0):
        self.base, self.share = base, share

    def __add__(self, pixels):
        return Linear(self.base + pixels, self.share)

    def between(self, other, t):
        return Linear(self.base + (other.base - self.base) * t,
                      self.share + (other.share - self.share) * t)


def list_lines(layout, room):
    """The lines a letter list of LONGEST_NAME letters takes in a box of
    room pixels across."""
    inner = room - 2 * (PADDING + BORDER)
    per_line = int(inner // ((DIGIT + COMMA) * layout["text"]))
    return -(-LONGEST_NAME // max(per_line, 1))


class Arrangement:
    """Where the window puts its controls, as the layouts read it: the name
    fields with their captions, the figures, the two lines, and the window's
    distances down without the band where the names stand."""

    def __init__(self, form):
        controls = form["controls"]
        self.form = form["name"]
        names = name_fields(controls)
        names.sort(key=lambda name: next(c["x"] for c in controls if c["name"] == name))
        self.names = [(next(c["name"] for c in controls if c["buddy"] == name), name)
                      for name in names]
        self.figures = [c for c in controls if c["kind"] == "TEdit" and c["name"] not in names]
        shapes = [c for c in controls if c["kind"] == "TShape"]
        self.upright = next(s for s in shapes if s["height"] > s["width"])
        self.lying = next(s for s in shapes if s is not self.upright)
        named = [c for c in controls if c["name"] in names or c["buddy"] in names]
        self.band_top = min(c["y"] for c in named)
        self.band = max(c["y"] + c["height"] for c in named) - self.band_top
        if any(c["y"] < self.band_top + self.band and c["y"] + c["height"] > self.band_top
               for c in self.figures):
            self.band = 0  # a figure stands beside the names: keep their band
        self.centre_x = {c["name"]: c["x"] + c["width"] / 2 for c in self.figures}
        self.left_x = min(self.centre_x.values())
        self.span_x = max(self.centre_x.values()) - self.left_x
        self.line_x = self.upright["x"] + self.upright["width"] / 2
        # The lying line's ends are beyond the figures across it at its ends.
        lying = self.lying
        ends = [c for c in self.figures if c["y"] <= lying["y"]
                and lying["y"] + lying["height"] <= c["y"] + c["height"]]
        self.start = max((c for c in ends if c["x"] + c["width"] <= lying["x"]),
                         key=lambda c: c["x"])
        self.end = min((c for c in ends if c["x"] >= lying["x"] + lying["width"]),
                       key=lambda c: c["x"])
        tops = [self.squeezed(c["y"]) for c in self.figures]
        self.first, self.last = min(tops), max(tops)

    def squeezed(self, y):
        return y - min(max(y - self.band_top, 0), self.band)

    def across(self, x):
        """A place across the window as a share of the room for the cross."""
        return number((x - self.left_x) / self.span_x)

    def share(self, c):
        """How much of the free room lies above a figure: none above the top
        one, all of it above the bottom one."""
        return (self.squeezed(c["y"]) - self.first) / (self.last - self.first)

    def is_left(self, c):
        return self.centre_x[c["name"]] < self.line_x

    def down(self, y, top, height):
        """A place down the window as one in a layout whose figures stand at
        top and are height high: beside a figure that the place lies across,
        or between the figures above and below it on the upright line."""
        for c in self.figures:
            if c["y"] <= y <= c["y"] + c["height"]:
                return top[c["name"]] + (height(c) / 2 + y - c["y"] - c["height"] / 2)
        column = [c for c in self.figures if c["x"] <= self.line_x <= c["x"] + c["width"]]
        above = max((c for c in column if c["y"] + c["height"] <= y), key=lambda c: c["y"])
        below = min((c for c in column if c["y"] >= y), key=lambda c: c["y"])
        t = (self.squeezed(y) - self.squeezed(above["y"] + above["height"])) / (
            self.squeezed(below["y"]) - self.squeezed(above["y"] + above["height"]))
        return (top[above["name"]] + height(above)).between(top[below["name"]], t)

    def lines(self, top, height):
        """The upright line's ends and the lying line's middle, down."""
        upright, lying = self.upright, self.lying
        return (self.down(upright["y"], top, height),
                self.down(upright["y"] + upright["height"], top, height),
                self.down(lying["y"] + lying["height"] / 2, top, height))


def grouped(rules):
    """Rules of the same declarations as one rule: {selector: declarations}."""
    by_declarations = {}
    for selector, declarations in rules.items():
        by_declarations.setdefault(declarations, []).append(selector)
    return [",".join(selectors) + "{" + declarations + "}"
            for declarations, selectors in by_declarations.items()]


def common(a):
    """What every layout shares: across, each figure's place as a share (--x)
    of the room for the cross (--r, from --o on), a box at least --m wide;
    down, its place in the compact layout (--y) and its share (--s) of the
    free room (--free), in whole pixels, so that the lines stay sharp; the
    letter lists from the cross's edge (--b) to the upright line (--c),
    wrapped, --l high;
    the lines between the figures at their ends."""
    box = "max(var(--m),var(--w) * var(--r))"
    down = "round(var(--y) + var(--s) * var(--free),1px)"
    start, end, lying = a.start, a.end, a.lying
    lying_left = (f"var(--o) + {a.across(a.centre_x[start['name']])} * var(--r) + "
                  f"max(var(--m),{number(start['width'] / a.span_x)} * var(--r)) / 2 + "
                  f"{px(lying['x'] - start['x'] - start['width'])}")
    lying_right = (f"var(--o) + {a.across(a.centre_x[end['name']])} * var(--r) - "
                   f"max(var(--m),{number(end['width'] / a.span_x)} * var(--r)) / 2 - "
                   f"{px(end['x'] - lying['x'] - lying['width'])}")
    half_line = px(a.upright["width"] / 2)
    rules = [
        "main{position:relative;margin:0 auto}",
        "h1{width:auto;height:auto;clip-path:none}",
        f"#{a.form}{{--c:calc(var(--o) + {a.across(a.line_x)} * var(--r));width:auto}}",
        f"#{a.form}>.figure{{left:calc(var(--o) + var(--x) * var(--r) - {box} / 2);top:{down};"
        f"width:{box};height:var(--f)}}",
        f".TEdit{{padding:0 {PADDING}px}}",
        f"textarea.TEdit{{padding:2px {PADDING}px;white-space:pre-wrap;"
        "word-break:break-all}",
        f"#{a.upright['name']}{{left:calc(var(--c) - {half_line});top:{down};"
        f"height:calc(round(var(--y2) + var(--s2) * var(--free),1px) - {down})}}",
        f"#{lying['name']}{{left:calc({lying_left});top:calc({down} - {px(lying['height'] / 2)});"
        f"width:calc({lying_right} - ({lying_left}))}}",
    ]
    places = {}
    for c in a.figures:
        name = c["name"]
        if name in LISTS:
            if a.is_left(c):
                rules.append(f"#{a.form}>#{name}{{left:var(--b);height:var(--l);"
                             f"width:calc(var(--c) - {half_line} - var(--g) - var(--b))}}")
            else:
                rules.append(f"#{a.form}>#{name}{{left:calc(var(--c) + {half_line} + var(--g));"
                             f"height:var(--l);width:calc(100% - var(--c) - {half_line} - var(--g))}}")
        else:
            places[f"#{name}"] = (f"--x:{a.across(a.centre_x[name])};"
                                  f"--w:{number(c['width'] / a.span_x)};")
        places[f"#{name}"] = places.get(f"#{name}", "") + f"--s:{number(round(a.share(c), 3))}"
    top = {c["name"]: Linear(0, a.share(c)) for c in a.figures}
    line_top, line_bottom, middle = a.lines(top, lambda c: 0)
    places[f"#{a.upright['name']}"] = (f"--s:{number(round(line_top.share, 3))};"
                                       f"--s2:{number(round(line_bottom.share, 3))}")
    places[f"#{lying['name']}"] = f"--s:{number(round(middle.share, 3))}"
    return rules + grouped(places)


def style(a, layout):
    """The rules of one layout: its sizes, the names' places, and each
    figure's place down the compact layout."""
    text, figure, gap, margin = layout["text"], layout["figure"], layout["gap"], layout["margin"]
    beside = layout["beside"]
    offset = beside + 2 * margin if beside else 0
    least_width = math.ceil(WIDEST_NUMBER * DIGIT * text) + 2 * (PADDING + BORDER) + SLACK
    half_line = a.upright["width"] / 2

    # Across, on the narrowest screen of the layout: how far a window pixel
    # reaches, to know which boxes stand above one another.
    narrowest = min(layout["narrowest"], layout["column"]) - 2 * margin
    scale = (narrowest - offset - least_width) / a.span_x
    list_room = (narrowest - offset) / 2 - gap - half_line
    list_height = list_lines(layout, list_room) * layout["line"] + 2 * (2 + BORDER)

    def extent(c):
        """The window's columns that a figure covers in the layout."""
        if c["name"] in LISTS:
            if a.is_left(c):
                return (-1e9, a.line_x - (gap + half_line) / scale)
            return (a.line_x + (gap + half_line) / scale, 1e9)
        half = max(c["width"] * scale, least_width) / 2 / scale
        return (a.centre_x[c["name"]] - half, a.centre_x[c["name"]] + half)

    def height(c):
        return list_height if c["name"] in LISTS else figure

    # The compact layout: each figure below every one above it in the window
    # that shares a column with it, and the least share of the window's
    # distance below the others.
    order = sorted(a.figures, key=lambda c: (c["y"], c["x"]))
    compact = {}
    for index, c in enumerate(order):
        top = 0
        for above in order[:index]:
            x, y = extent(c), extent(above)
            if x[0] < y[1] and y[0] < x[1]:
                top = max(top, compact[above["name"]] + height(above) + gap)
            else:
                top = max(top, compact[above["name"]] + round(
                    (a.squeezed(c["y"]) - a.squeezed(above["y"])) * layout["least"]))
        compact[c["name"]] = top
    cross_top = margin if beside else layout["caption"] + layout["name"] + 3 * gap
    top = {c["name"]: Linear(cross_top + compact[c["name"]], a.share(c)) for c in a.figures}
    compact_height = max(compact[c["name"]] + height(c) for c in a.figures)
    window_height = max(a.squeezed(c["y"] + c["height"]) for c in a.figures) - a.first
    most_free = max(round(layout["most"] * window_height - compact_height), 0)

    heading_block = layout["heading"] + 2 * margin
    name_block = layout["caption"] + layout["name"] + 3 * gap
    names_top = heading_block if beside else 0
    fixed = cross_top + compact_height + margin + (0 if beside else heading_block)
    names_bottom = names_top + len(a.names) * name_block
    line_top, line_bottom, middle = a.lines(top, height)
    rules = [
        f"main{{max-width:{layout['column']}px;padding:0 {margin}px}}",
        f"h1{{position:{'absolute' if beside else 'static'};margin:{margin}px 0;"
        f"font-size:{layout['heading_text']}px;line-height:{layout['heading']}px}}",
        f"#{a.form}{{--b:{offset}px;--o:{px(offset + least_width / 2)};--r:calc(100% - {offset + least_width}px);"
        f"--m:{least_width}px;--f:{figure}px;--l:{list_height}px;--g:{gap}px;"
        f"--free:clamp(0px,100dvh - {px(fixed)},{most_free}px);"
        f"height:max({cross_top + compact_height}px + var(--free),{names_bottom}px);"
        f"margin-bottom:{margin}px;font-size:{text}px}}",
        f".TLabel{{line-height:{layout['caption']}px}}",
        f"textarea.TEdit{{line-height:{layout['line']}px}}",
    ]
    for index, (label, name) in enumerate(a.names):
        if beside:
            left, width = "0", f"{beside}px"
            y = names_top + index * name_block
        else:
            left = f"calc((100% + {margin}px) * {number(index / len(a.names))})"
            width = f"calc((100% + {margin}px) / {len(a.names)} - {margin}px)"
            y = 0
        rules.append(f"#{label}{{left:{left};top:{y}px;height:{layout['caption']}px}}")
        rules.append(f"#{name}{{left:{left};top:{y + layout['caption']}px;width:{width};"
                     f"height:{layout['name']}px;font-size:{layout['name_text']}px}}")
    places = {f"#{c['name']}": f"--y:{px(top[c['name']].base)}" for c in a.figures}
    places[f"#{a.upright['name']}"] = (f"--y:{px(round(line_top.base, 1))};"
                                       f"--y2:{px(round(line_bottom.base, 1))}")
    places[f"#{a.lying['name']}"] = f"--y:{px(round(middle.base, 1))}"
    return rules + grouped(places)


def styles(form):
    """Every layout's rules, each under the media queries that pick it, and
    what they share under every one of those."""
    arrangement = Arrangement(form)
    width, height = form["width"], max(c["y"] + c["height"] for c in form["controls"])
    every = (f"{FINGER},(max-width:{below(width)}),"
             f"(max-width:{below(DESKTOP_LOW_WIDEST)}) and (max-height:{below(height)})")
    blocks = [f"@media {every}{{\n" + "\n".join(common(arrangement)) + "\n}"]
    blocks += [f"@media {','.join(queries)}{{\n" + "\n".join(style(arrangement, layout)) + "\n}"
               for layout, queries in media(form)]
    return "\n".join(blocks)
