#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Build tool: makes the web edition's page from the window's description, so
that every control stands where the window has it, with the window's captions,
tab order, accessible names, colours, font, title and icon.

    makepage.py UI XPM METAINFO PAGE_JS SERVICE_WORKER TOOLKIT_DEFAULTS CORE_JS CORE_WASM OUTPUT_DIR

writes OUTPUT_DIR/sarvelo.html, one file with everything in it (the core's
WebAssembly as base64), and OUTPUT_DIR/site/, the same page with a web-app
manifest, icons and a service worker beside it.
TOOLKIT_DEFAULTS is the desktop toolkit's toolkit/defaults.json: the fields'
typing limit and the faces that stand in for the design font. The icon is
read by ui/xpm.py, which the build puts on the module path.
"""
import base64
import gzip
import hashlib
import html
import json
import math
import os
import shutil
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zlib

from layouts import BORDER, LISTS, name_fields, styles as layout_styles
from xpm import read_xpm, rgba

# The toolkit's system colours as the browser's own, so that forced colours
# and high contrast recolour the page as the desktop recolours the window.
# Text on the form's face takes the face's own text colour.
SYSTEM_COLOURS = {
    "clBtnFace": "ButtonFace",
    "clBtnText": "ButtonText",
    "clWindow": "Field",
    "clWindowText": "FieldText",
}
# The form's face and the fields' colours: the toolkit's defaults, which the
# description leaves as they are.
FORM_COLOUR, FORM_TEXT = "clBtnFace", "clBtnText"
EDIT_COLOUR, EDIT_TEXT = "clWindow", "clWindowText"

# The form's face as the page draws it in light colours (Chromium's
# ButtonFace): the installed app's splash screen and title bar.
FACE = "#efefef"

# The maskable icon's size, and its safe zone's diameter as a share of it.
MASKABLE = 512
SAFE_ZONE = 0.8

LANGUAGE = "sk"


def summary(metainfo):
    """What the page and the installed app say of themselves: the desktop
    program's summary in the page's language."""
    root = ElementTree.parse(metainfo).getroot()
    language = "{http://www.w3.org/XML/1998/namespace}lang"
    return next(node.text for node in root.findall("summary") if node.get(language) == LANGUAGE)


def read_defaults(path):
    """The toolkit's typing limit, in UTF-16 units, and what browsers draw for
    each font family of a description. The bitmap MS Sans Serif itself is
    left out: where a browser still draws it, it draws it a size too large,
    so Windows' outline stand-ins come first, then Linux's face with the same
    text height."""
    with open(path, encoding="utf-8") as source:
        defaults = json.load(source)
    stand_ins = {family: faces["windows"] + faces["unix"]
                 for family, faces in defaults["fontStandIns"].items()}
    return defaults["typingLimit"], stand_ins


def geometry(widget):
    rect = widget.find("property[@name='geometry']/rect")
    return tuple(int(rect.find(key).text) for key in ("x", "y", "width", "height"))


def string_property(widget, name):
    node = widget.find(f"property[@name='{name}']/*")
    return node.text if node is not None else None


def read_ui(path):
    root = ElementTree.parse(path).getroot()
    form = root.find("widget")
    font = form.find("property[@name='font']/font")
    controls = []
    for widget in form.findall("widget"):
        x, y, width, height = geometry(widget)
        controls.append({
            "kind": widget.get("class"),
            "name": widget.get("name"),
            "x": x, "y": y, "width": width, "height": height,
            "text": string_property(widget, "text"),
            "buddy": string_property(widget, "buddy"),
            "accessibleName": string_property(widget, "accessibleName"),
        })
    return {
        "name": form.get("name"),
        "title": string_property(form, "windowTitle"),
        "width": geometry(form)[2],
        "family": font.find("family").text,
        "points": int(font.find("pointsize").text),
        "textHeight": int(form.find("property[@name='TextHeight']/number").text),
        "controls": controls,
        "tabOrder": [stop.text for stop in root.findall("tabstops/tabstop")],
        "announces": (string_property(form, "Announces") or "").split(),
    }


def png(width, height, colours, rows, scale=1, canvas=None, background="None"):
    """The XPM image as a PNG of its own few colours (a palette with each
    colour's opacity), each pixel a square of scale pixels; with a canvas
    size, centred on a square canvas of the background colour, which also
    shows through the image's transparent pixels."""
    fill = rgba(background)
    pixel = {key: rgba(value) if rgba(value)[3] else fill for key, value in colours.items()}
    palette = sorted(set(pixel.values()) | {fill})
    index = {key: bytes([palette.index(colour)]) for key, colour in pixel.items()}
    space = bytes([palette.index(fill)])
    canvas_width, canvas_height = (canvas, canvas) if canvas else (width * scale, height * scale)
    left, top = (canvas_width - width * scale) // 2, (canvas_height - height * scale) // 2
    empty = b"\0" + space * canvas_width
    raw = empty * top
    for row in rows:
        line = b"".join(index[key] * scale for key in row)
        raw += (b"\0" + space * left + line + space * (canvas_width - left - width * scale)) * scale
    raw += empty * (canvas_height - top - height * scale)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data)))

    header = struct.pack(">IIBBBBB", canvas_width, canvas_height, 8, 3, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"PLTE", b"".join(bytes(colour[:3]) for colour in palette))
            + chunk(b"tRNS", bytes(colour[3] for colour in palette))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def style(form):
    controls = form["controls"]
    extent_x = max(c["x"] + c["width"] for c in controls)
    extent_y = max(c["y"] + c["height"] for c in controls)
    list_height = next(c["height"] for c in controls if c["name"] in LISTS)
    families = form["families"] + ["sans-serif"]
    family = ",".join(f'"{f}"' if " " in f else f for f in families)
    rules = [
        # The system colours follow the system's light or dark choice, as the
        # window's palette follows the desktop's theme.
        ":root{color-scheme:light dark}",
        "html,body{margin:0}",
        # The form's client area: a window smaller than the controls' extent
        # scrolls, a larger one leaves the new space empty.
        f"body{{background:{SYSTEM_COLOURS[FORM_COLOUR]};color:{SYSTEM_COLOURS[FORM_TEXT]};"
        f"font:{form['points']}pt {family}}}",
        # The title bar's text, for those who hear the page or find it; the
        # window's form shows no heading.
        # So is the announcement of new figures, at the top, where it takes
        # no room.
        "h1,#Announcement{position:absolute;width:1px;height:1px;overflow:hidden;"
        "clip-path:inset(50%);white-space:nowrap;margin:0}",
        "#Announcement{top:0}",
        f"#{form['name']}{{position:relative;width:{extent_x}px;height:{extent_y}px}}",
        f"#{form['name']}>*{{position:absolute;box-sizing:border-box;margin:0}}",
        # Labels size themselves to their captions, one line of the text height.
        f".TLabel{{white-space:nowrap;line-height:{form['textHeight']}px;"
        f"background:{SYSTEM_COLOURS[FORM_COLOUR]}}}",
        # A rectangle shape's outline over its face; the lines are two pixels
        # thick, so the outline is all there is to see. It takes the text's
        # colour, black on the light face and light on the dark one.
        ".TShape{border:1px solid;background:currentColor}",
        # A single border with the sunken three-dimensional look of a client
        # edge, in the desktop's shades: two darker lines at the top and left,
        # two lighter ones at the bottom and right, darker all round on the
        # dark face. (The browsers' own 3D system colours are all one border
        # colour now.) Forced colours keep the outer line in the system's
        # colour and drop the inner one.
        f".TEdit{{font:inherit;padding:0 3px;border:1px solid;border-radius:0;"
        "border-color:#9f9f9f #fff #fff #9f9f9f;"
        "box-shadow:inset 1px 1px #767676,inset -1px -1px #cacaca;"
        f"background:{SYSTEM_COLOURS[EDIT_COLOUR]};color:{SYSTEM_COLOURS[EDIT_TEXT]}}}",
        # A letter list is a field of many lines where a layout wraps it; in
        # the window's it is a field of one line, as the others are, its text
        # in the middle of the field's height.
        "textarea.TEdit{resize:none;overflow:hidden;white-space:pre;"
        f"line-height:{list_height - 2 * BORDER}px}}",
        "@media (prefers-color-scheme:dark){.TEdit{border-color:#3a3a3a #9a9a9a #9a9a9a #3a3a3a;"
        "box-shadow:inset 1px 1px #1e1e1e,inset -1px -1px #7a7a7a}"
        # WebKit keeps its ButtonFace light in the dark scheme while the text
        # turns white, so the dark face is the page's own in every engine.
        "body,.TLabel{background:Canvas;color:CanvasText}}",
    ]
    for c in controls:
        size = f"width:{c['width']}px;" if c["kind"] != "TLabel" else ""
        rules.append(f"#{c['name']}{{left:{c['x']}px;top:{c['y']}px;{size}height:{c['height']}px}}")
    rules.append(layout_styles(form))
    return "\n".join(rules) + "\n"


def attributes(**values):
    return "".join(
        f" {name.rstrip('_').replace('_', '-')}" + ("" if value is True else f'="{html.escape(str(value))}"')
        for name, value in values.items() if value is not None)


def body(form):
    """The controls: labels and lines first, as the window draws them below
    its fields, then the fields in tab order, which is the order Tab walks."""
    by_name = {c["name"]: c for c in form["controls"]}
    elements = []
    for c in form["controls"]:
        if c["kind"] == "TLabel":
            elements.append(f"<label{attributes(id=c['name'], class_='TLabel', for_=c['buddy'])}>"
                            f"{html.escape(c['text'] or '')}</label>")
        elif c["kind"] == "TShape":
            # The cross's lines are drawing only: no stop for a screen reader.
            shape = attributes(id=c["name"], class_="TShape", aria_hidden="true")
            elements.append(f"<div{shape}></div>")
    edits = [c["name"] for c in form["controls"] if c["kind"] == "TEdit"]
    order = [name for name in form["tabOrder"] if name in edits]
    order += [name for name in edits if name not in order]
    names = name_fields(form["controls"])
    for name in order:
        c = by_name[name]
        # The figures are for reading and copying: a touch on one opens no
        # on-screen keyboard, while a keyboard still edits it.
        kind = "textarea" if name in LISTS else "input"
        # A name field carries its side, the core's number for it: 0 the first
        # name, 1 the surname.
        field = attributes(id=name, class_="TEdit" if name in names else "TEdit figure",
                           data_side=names.index(name) if name in names else None,
                           maxlength=form["typingLimit"], autocomplete="off", spellcheck="false",
                           aria_label=c["accessibleName"],
                           inputmode=None if name in names else "none")
        elements.append(f"<{kind}{field}>" + ("</textarea>" if kind == "textarea" else ""))
    # Once typing pauses, the figures that the window's description names are
    # announced here, politely (a status is a polite live region of itself),
    # by their accessible names; nothing is seen.
    announcement = attributes(id="Announcement", role="status",
                              data_announces=" ".join(form["announces"]))
    return (f'<main>\n<h1>{html.escape(form["title"])}</h1>\n<div id="{form["name"]}">\n'
            + "\n".join(elements) + f"\n</div>\n<div{announcement}></div>\n</main>\n")


def maskable_scale(width, height, colours, rows):
    """The largest whole enlargement that keeps every drawn pixel of the icon
    within the safe zone of a MASKABLE-pixel maskable icon."""
    radius = max(math.hypot(max(abs(x - width / 2), abs(x + 1 - width / 2)),
                            max(abs(y - height / 2), abs(y + 1 - height / 2)))
                 for y, row in enumerate(rows) for x, key in enumerate(row) if rgba(colours[key])[3])
    return int(MASKABLE * SAFE_ZONE / 2 / radius)


def script_text(path):
    """A script of ours as the page carries it: without its comment lines,
    which are for those who read the source, but with its licence lines, and
    without the indentation and the blank lines."""
    with open(path, encoding="utf-8") as source:
        lines = source.read().splitlines(keepends=True)
    return "".join(line.lstrip(" ") for line in lines
                   if line.strip() and (not line.lstrip().startswith("//") or "SPDX-" in line))


def sha256(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def page(form, css, scripts, head_links, image_source, wasm_base64, served):
    # The served page fetches its manifest from its own origin, which
    # default-src grants in every engine (not every engine knows
    # manifest-src), and its worker, which would fall back to script-src;
    # the single file fetches nothing.
    policy = "; ".join([
        "default-src " + ("'self'" if served else "'none'"),
        "script-src " + " ".join(sha256(s) for s in scripts) + " 'wasm-unsafe-eval'",
        "style-src " + sha256(css),
        f"img-src {image_source}",
    ] + (["worker-src 'self'"] if served else []) + ["base-uri 'none'", "form-action 'none'"])
    parts = [
        "<!DOCTYPE html>",
        f'<html lang="{LANGUAGE}">',
        "<head>",
        '<meta charset="utf-8">',
        f'<meta http-equiv="Content-Security-Policy" content="{policy}">',
        # A phone lays the form out for its own width.
        '<meta name="viewport" content="width=device-width,initial-scale=1">',
        f'<meta name="description" content="{html.escape(form["summary"])}">',
        f"<title>{html.escape(form['title'])}</title>",
    ] + head_links + [
        f"<style>{css}</style>",
        "</head>",
        "<body>",
        body(form).rstrip("\n"),
    ]
    parts.append(f'<script type="application/octet-stream" id="SarveloWasm">{wasm_base64}</script>')
    parts += [f"<script>{s}</script>" for s in scripts]
    parts += ["</body>", "</html>", ""]
    return "\n".join(parts)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data.encode() if isinstance(data, str) else data)


def main(ui, xpm, metainfo, page_js, service_worker, toolkit_defaults, core_js, core_wasm, output):
    form = read_ui(ui)
    form["typingLimit"], stand_ins = read_defaults(toolkit_defaults)
    form["families"] = stand_ins.get(form["family"], [form["family"]])
    form["summary"] = summary(metainfo)
    css = style(form)
    scripts = [open(core_js, encoding="utf-8").read().strip() + "\n",
               script_text(page_js)]
    # The core comes inside the page in both deliveries, since a fetch of its
    # own would take longer than the page's whole load. It is compressed
    # before it is written as base64, which a server's compression of the
    # page cannot undo, so that it costs what it would as a file of its own.
    wasm_base64 = base64.b64encode(gzip.compress(open(core_wasm, "rb").read(), 9, mtime=0)).decode()
    width, height, colours, rows = read_xpm(xpm)
    icon = png(width, height, colours, rows)

    icon_data = "data:image/png;base64," + base64.b64encode(icon).decode()
    write(os.path.join(output, "sarvelo.html"), page(
        form, css, scripts, [f'<link rel="icon" href="{icon_data}" sizes="{width}x{height}">'],
        "data:", wasm_base64, served=False))

    # The site holds this build's files alone, none left from an earlier one.
    site = os.path.join(output, "site")
    shutil.rmtree(site, ignore_errors=True)
    # The icon as drawn, and enlarged pixel for pixel to the sizes that an
    # installed web app asks for; and one that a launcher may cut to a circle
    # or another shape, the icon within the middle circle of four fifths of
    # its width, the safe zone, on the form's face.
    icons = [(f"icon-{size}.png", size, None, png(width, height, colours, rows, size // width))
             for size in (width, 192, 512)]
    icons.append((f"icon-maskable-{MASKABLE}.png", MASKABLE, "maskable", png(
        width, height, colours, rows, maskable_scale(width, height, colours, rows), MASKABLE, FACE)))
    manifest = {
        "id": "./",
        "name": form["title"],
        "short_name": form["title"],
        "description": form["summary"],
        "lang": LANGUAGE,
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "theme_color": FACE,
        "background_color": FACE,
        "icons": [{"src": name, "sizes": f"{size}x{size}", "type": "image/png"}
                  | ({"purpose": purpose} if purpose else {})
                  for name, size, purpose, _ in icons],
    }
    links = [f'<link rel="icon" href="icon-{width}.png" sizes="{width}x{height}">',
             '<link rel="apple-touch-icon" href="icon-192.png">',
             '<link rel="manifest" href="manifest.webmanifest">']
    files = {
        "index.html": page(form, css, scripts, links, "'self'", wasm_base64, served=True),
        "manifest.webmanifest": json.dumps(manifest, ensure_ascii=False, separators=(",", ":")) + "\n",
        **{name: data for name, _, _, data in icons},
    }
    build = hashlib.sha256(b"".join(
        name.encode() + (data.encode() if isinstance(data, str) else data)
        for name, data in sorted(files.items()))).hexdigest()[:16]
    worker = script_text(service_worker)
    worker = worker.replace("@BUILD@", build).replace(
        "@FILES@", json.dumps(["./"] + sorted(files)))
    files["sw.js"] = worker
    for name, data in files.items():
        write(os.path.join(site, name), data)


if __name__ == "__main__":
    if len(sys.argv) != 10:
        sys.exit(__doc__)
    main(*sys.argv[1:])
