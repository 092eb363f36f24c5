#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Build tool: makes the web edition's page from the window's description, so
that every control stands where the window has it, with the window's captions,
tab order, accessible names, colours, font, title and icon.

    makepage.py UI XPM CORE_JS CORE_WASM PAGE_JS SERVICE_WORKER OUTPUT_DIR

writes OUTPUT_DIR/sarvelo.html, one file with everything in it (the core's
WebAssembly as base64), and OUTPUT_DIR/site/, the same page with a web-app
manifest, icons and a service worker beside it.
"""
import base64
import hashlib
import html
import json
import os
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui"))
from xpmtoico import read_xpm, rgba  # noqa: E402  the icon is read as the Windows build reads it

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

# What browsers draw for a font family of the description. The bitmap MS Sans
# Serif itself is left out: where a browser still draws it, it draws it a size
# too large, so Windows' outline stand-ins come first, then the face with the
# same text height on Linux.
FONT_STAND_INS = {
    "MS Sans Serif": ["Microsoft Sans Serif", "Tahoma", "DejaVu Sans"],
}

# The typing limit of every field, in UTF-16 units, as on the desktop.
TYPING_LIMIT = 32767
LANGUAGE = "sk"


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
    }


def png(width, height, colours, rows, scale=1):
    """The XPM image as an RGBA PNG, each pixel a square of scale pixels."""
    pixel = {key: bytes(rgba(value)) for key, value in colours.items()}
    raw = b""
    for row in rows:
        line = b"\0" + b"".join(pixel[key] * scale for key in row)
        raw += line * scale

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data)))

    header = struct.pack(">IIBBBBB", width * scale, height * scale, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def style(form):
    controls = form["controls"]
    extent_x = max(c["x"] + c["width"] for c in controls)
    extent_y = max(c["y"] + c["height"] for c in controls)
    families = FONT_STAND_INS.get(form["family"], [form["family"]]) + ["sans-serif"]
    family = ",".join(f'"{f}"' if " " in f else f for f in families)
    rules = [
        "html,body{margin:0}",
        # The form's client area: a window smaller than the controls' extent
        # scrolls, a larger one leaves the new space empty.
        f"body{{background:{SYSTEM_COLOURS[FORM_COLOUR]};color:{SYSTEM_COLOURS[FORM_TEXT]};"
        f"font:{form['points']}pt {family}}}",
        f"#{form['name']}{{position:relative;width:{extent_x}px;height:{extent_y}px}}",
        f"#{form['name']}>*{{position:absolute;box-sizing:border-box;margin:0}}",
        # Labels size themselves to their captions, one line of the text height.
        f".TLabel{{white-space:nowrap;line-height:{form['textHeight']}px;"
        f"background:{SYSTEM_COLOURS[FORM_COLOUR]}}}",
        # A rectangle shape's black outline over its white face; the lines are
        # two pixels thick, so the outline is all there is to see.
        ".TShape{border:1px solid #000;background:#fff}",
        # A single border with the sunken three-dimensional look of a client
        # edge, in the desktop's shades: two darker lines at the top and left,
        # two lighter ones at the bottom and right. (The browsers' own 3D
        # system colours are all one border colour now.) Forced colours keep
        # the outer line in the system's colour and drop the inner one.
        f".TEdit{{font:inherit;padding:0 3px;border:1px solid;border-radius:0;"
        "border-color:#9f9f9f #fff #fff #9f9f9f;"
        "box-shadow:inset 1px 1px #767676,inset -1px -1px #cacaca;"
        f"background:{SYSTEM_COLOURS[EDIT_COLOUR]};color:{SYSTEM_COLOURS[EDIT_TEXT]}}}",
    ]
    for c in controls:
        size = f"width:{c['width']}px;" if c["kind"] != "TLabel" else ""
        rules.append(f"#{c['name']}{{left:{c['x']}px;top:{c['y']}px;{size}height:{c['height']}px}}")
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
            orientation = "vertical" if c["height"] > c["width"] else "horizontal"
            elements.append(f"<div{attributes(id=c['name'], class_='TShape', role='separator', aria_orientation=orientation)}></div>")
    edits = [c["name"] for c in form["controls"] if c["kind"] == "TEdit"]
    order = [name for name in form["tabOrder"] if name in edits]
    order += [name for name in edits if name not in order]
    for index, name in enumerate(order):
        c = by_name[name]
        elements.append(f"<input{attributes(id=name, class_='TEdit', maxlength=TYPING_LIMIT, autocomplete='off', spellcheck='false', aria_label=c['accessibleName'], autofocus=index == 0 or None)}>")
    return f'<div id="{form["name"]}">\n' + "\n".join(elements) + "\n</div>\n"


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
        # A phone shows the whole form's width.
        f'<meta name="viewport" content="width={form["width"]}">',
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


def main(ui, xpm, core_js, core_wasm, page_js, service_worker, output):
    form = read_ui(ui)
    css = style(form)
    scripts = [open(core_js, encoding="utf-8").read().strip() + "\n",
               open(page_js, encoding="utf-8").read()]
    # The core comes inside the page in both deliveries: a fetch of its own
    # would take longer than the page's whole load.
    wasm_base64 = base64.b64encode(open(core_wasm, "rb").read()).decode()
    width, height, colours, rows = read_xpm(xpm)
    icon = png(width, height, colours, rows)

    icon_data = "data:image/png;base64," + base64.b64encode(icon).decode()
    write(os.path.join(output, "sarvelo.html"), page(
        form, css, scripts, [f'<link rel="icon" href="{icon_data}" sizes="{width}x{height}">'],
        "data:", wasm_base64, served=False))

    site = os.path.join(output, "site")
    # The icon as drawn, and enlarged pixel for pixel to the sizes that an
    # installed web app asks for.
    icons = {size: png(width, height, colours, rows, size // width) for size in (width, 192, 512)}
    manifest = {
        "name": form["title"],
        "short_name": form["title"],
        "lang": LANGUAGE,
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "icons": [{"src": f"icon-{size}.png", "sizes": f"{size}x{size}", "type": "image/png"}
                  for size in icons],
    }
    links = [f'<link rel="icon" href="icon-{width}.png" sizes="{width}x{height}">',
             '<link rel="apple-touch-icon" href="icon-192.png">',
             '<link rel="manifest" href="manifest.webmanifest">']
    files = {
        "index.html": page(form, css, scripts, links, "'self'", wasm_base64, served=True),
        "manifest.webmanifest": json.dumps(manifest, indent=1) + "\n",
        **{f"icon-{size}.png": data for size, data in icons.items()},
    }
    build = hashlib.sha256(b"".join(
        name.encode() + (data.encode() if isinstance(data, str) else data)
        for name, data in sorted(files.items()))).hexdigest()[:16]
    worker = open(service_worker, encoding="utf-8").read()
    worker = worker.replace("@BUILD@", build).replace(
        "@FILES@", json.dumps(["./"] + sorted(files)))
    files["sw.js"] = worker
    for name, data in files.items():
        write(os.path.join(site, name), data)


if __name__ == "__main__":
    if len(sys.argv) != 8:
        sys.exit(__doc__)
    main(*sys.argv[1:])
