# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""The toolkit's defaults as toolkit/defaults.json holds them, for the tests
and benchmarks written in Python: TYPING_LIMIT, what a field keeps in UTF-16
units."""
import json
import os

_DEFAULTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "toolkit",
                         "defaults.json")

with open(_DEFAULTS, encoding="utf-8") as _file:
    TYPING_LIMIT = json.load(_file)["typingLimit"]
