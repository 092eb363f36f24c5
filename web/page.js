// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Sarvelo developers
// The page's event handlers, as the window's: every committed change of a
// name field hands the field's whole text to the core, which answers with the
// display fields to write, in the window's order. Paste keeps what fits into
// the field, whole characters only. The letter lists, which a narrow layout
// wraps, are fields of one line all the same. The core is compiled in beside
// this script (SarveloCore); its WebAssembly comes embedded in the page. The
// served site also installs the service worker that keeps it for offline use.
'use strict';
(() => {
    // The name fields and their sides, the core's number for each, as the
    // page carries them.
    const sides = Object.fromEntries([...document.querySelectorAll('.TEdit[data-side]')]
        .map((field) => [field.id, Number(field.dataset.side)]));
    const fields = document.querySelectorAll('.TEdit');

    // The focus starts in the first field, unless the user has put it
    // somewhere already while the page was loading.
    if (!document.activeElement || document.activeElement === document.body)
        fields[0].focus();

    // A display field's text. A text far longer than a field can show is
    // written only as far as any field shows it while the field has no
    // focus: laying out a letter list of 65 534 characters again at every
    // keystroke would cost more than the keystroke itself. The field still
    // reads as its whole text, and holds all of it once it has the focus, to
    // be scrolled, selected and copied.
    const SHOWN = 1024;
    function showWhatFits(field) {
        const { get, set } = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(field), 'value');
        let whole = null;
        Object.defineProperty(field, 'value', {
            get: () => (whole === null ? get.call(field) : whole),
            set: (text) => {
                whole = null;
                if (text.length > SHOWN && document.activeElement !== field) {
                    whole = text;
                    text = text.slice(0, SHOWN);
                }
                if (get.call(field) !== text)
                    set.call(field, text);
            },
        });
        // Before a press places the caret (Chromium finds its place before
        // the focus event), and before anything else that takes the focus.
        function takeAll() {
            if (whole === null)
                return;
            const [start, end, direction] =
                [field.selectionStart, field.selectionEnd, field.selectionDirection];
            const [left, top] = [field.scrollLeft, field.scrollTop];
            const text = whole;
            whole = null;
            set.call(field, text);
            // A selection to the end of what was shown reaches the end of all,
            // and the field shows what it showed, where a click lands.
            field.setSelectionRange(start, end === SHOWN ? text.length : end, direction);
            [field.scrollLeft, field.scrollTop] = [left, top];
        }
        field.addEventListener('pointerdown', takeAll);
        field.addEventListener('focus', takeAll);
    }

    // A letter list takes no line breaks, is selected whole when the
    // keyboard brings the focus to it, and shows its start again once it
    // has lost the focus, as a field of one line does.
    function keepOneLine(field) {
        let pointed = false;
        let keyed = false;
        field.addEventListener('pointerdown', () => { pointed = true; });
        field.addEventListener('keydown', () => { keyed = true; });
        field.addEventListener('blur', () => {
            pointed = false;
            field.scrollLeft = field.scrollTop = 0;
        });
        field.addEventListener('focus', () => {
            if (pointed)
                return;
            field.select();
            // WebKit puts the caret at the start once the focus event is
            // over: the text is selected again then, unless a key came first.
            keyed = false;
            // Selected again only if it is not: a second selection of the
            // same text would be read out a second time by a screen reader.
            setTimeout(() => {
                const whole = field.selectionEnd - field.selectionStart === field.value.length;
                if (!keyed && !whole && document.activeElement === field)
                    field.select();
            });
        });
        field.addEventListener('beforeinput', (event) => {
            if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph')
                event.preventDefault();
        });
    }

    for (const field of fields) {
        // A field left is given a new accessible object (an empty role is
        // no role): Orca would otherwise find that the browser reports no
        // selection for it any more and say "Text unselected." after Tab.
        field.addEventListener('blur', () => field.toggleAttribute('role'));
        field.addEventListener('paste', paste);
        if (!(field.id in sides))
            showWhatFits(field);
        if (field.localName === 'textarea')
            keepOneLine(field);
    }

    function isHighSurrogate(unit) {
        return unit >= 0xd800 && unit <= 0xdbff;
    }

    function connect(core) {
        core.create();
        const decoder = new TextDecoder();
        const encoder = new TextEncoder();

        function refresh(field) {
            // As UTF-8, which the browser writes itself, a surrogate without
            // its partner as U+FFFD, as the desktop converts its text.
            const text = field.value;
            const capacity = 3 * text.length;
            const at = core.text(capacity);
            const { written } = encoder.encodeInto(text, core.heap().subarray(at, at + capacity));
            const size = core.refresh(sides[field.id], written);
            if (size === 0)
                return;
            const writes = core.writes();
            for (const line of decoder.decode(core.heap().subarray(writes, writes + size - 1)).split('\n')) {
                const [name, value] = line.split('\t');
                const display = document.getElementById(name);
                if (display.value !== value)
                    display.value = value;
            }
        }

        // Once typing pauses for a second, the figures that the page names
        // are announced with their new values, by their fields' names, if
        // any of them changed; while keys keep coming, nothing is said.
        const announcement = document.getElementById('Announcement');
        const announced = announcement.dataset.announces.split(' ').filter(Boolean)
            .map((name) => document.getElementById(name));
        const told = () => announced.map((field) => `${field.getAttribute('aria-label')} ${field.value}`)
            .join(', ');
        let last = told();
        let pause = 0;
        function announce() {
            const text = told();
            if (text !== last)
                announcement.textContent = last = text;
        }
        function changed(field) {
            refresh(field);
            clearTimeout(pause);
            pause = setTimeout(announce, 1000);
        }

        for (const name of Object.keys(sides)) {
            const field = document.getElementById(name);
            // An input method's text counts once it is committed.
            field.addEventListener('input', (event) => {
                if (!event.isComposing)
                    changed(field);
            });
            field.addEventListener('compositionend', () => changed(field));
            // Text typed before the core was ready.
            if (field.value !== '')
                refresh(field);
        }
    }

    // A paste longer than the space left keeps its leading whole characters,
    // inserted as one edit so that one undo takes it back. The space is what
    // the typing limit (the field's maxlength, in UTF-16 units as on the
    // desktop) leaves, or what the selection frees in a field that the
    // program filled beyond it. A letter list keeps a paste on one line.
    function paste(event) {
        const field = event.target;
        const given = event.clipboardData.getData('text/plain');
        const pasted = field.localName === 'textarea' ? given.replace(/[\r\n]/g, '') : given;
        const length = field.value.length;
        const selected = field.selectionEnd - field.selectionStart;
        const space = Math.max(field.maxLength, length) - (length - selected);
        if (pasted === given && pasted.length <= space)
            return;
        event.preventDefault();
        let fitting = pasted.slice(0, Math.max(space, 0));
        if (isHighSurrogate(fitting.charCodeAt(fitting.length - 1)))
            fitting = fitting.slice(0, -1);
        document.execCommand('insertText', false, fitting);
        // Setting the caret again ends the edit, so that what is typed next
        // is an undo step of its own, as after the browser's own paste.
        field.setSelectionRange(field.selectionStart, field.selectionEnd, field.selectionDirection);
    }

    // The served site, which names its manifest, keeps itself for offline
    // use through its worker. A browser may refuse the worker (the page
    // opened from disk, say): the page works the same, only not offline.
    if ('serviceWorker' in navigator && document.querySelector('link[rel="manifest"]'))
        navigator.serviceWorker.register('sw.js').catch(() => {});
    // The core comes inside the page, gzip-compressed and as base64.
    const packed = document.getElementById('SarveloWasm').textContent;
    const bytes = Uint8Array.from(atob(packed), (c) => c.charCodeAt(0));
    new Response(new Response(bytes).body.pipeThrough(new DecompressionStream('gzip')))
        .arrayBuffer()
        .then((wasm) => SarveloCore({ wasm }))
        .then(connect);
})();
