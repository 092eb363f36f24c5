// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// Linked after the core's minimal runtime, which keeps the core's functions
// and memory to itself: once the core is ready, the page is handed what it
// calls, and the memory's bytes as they are at the call, since the memory
// grows with a long text.
Module['ready'] = Module['ready'].then(() => ({
    'create': _sarvelo_form_create,
    'text': _sarvelo_text,
    'refresh': _sarvelo_refresh,
    'writes': _sarvelo_writes,
    'heap': () => HEAPU8,
}));
