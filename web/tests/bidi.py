# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""A small WebDriver BiDi client: commands over one WebSocket, answered in
order of their ids, and events handed to the listeners that asked for them.
Firefox serves BiDi itself, so no driver program stands between."""
import itertools
import json
import threading

import websocket


class BidiError(Exception):
    pass


class Bidi:
    def __init__(self, url, timeout=120.0):
        self.socket = websocket.create_connection(url, timeout=timeout, suppress_origin=True)
        self.timeout = timeout
        self.ids = itertools.count(1)
        self.lock = threading.Lock()
        self.answers = {}
        self.answered = threading.Condition(self.lock)
        self.listeners = {}
        self.closed = False
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        try:
            while True:
                message = json.loads(self.socket.recv())
                if "id" in message:
                    with self.lock:
                        self.answers[message["id"]] = message
                        self.answered.notify_all()
                elif message.get("type") == "event":
                    for listener in self.listeners.get(message["method"], []):
                        listener(message["params"])
        except (websocket.WebSocketException, OSError, ValueError):
            with self.lock:
                self.closed = True
                self.answered.notify_all()

    def on(self, event, listener):
        self.listeners.setdefault(event, []).append(listener)

    def post(self, method, **params):
        """Sends a command without waiting for its answer; gives its id."""
        with self.lock:
            number = next(self.ids)
        self.socket.send(json.dumps({"id": number, "method": method, "params": params}))
        return number

    def send(self, method, **params):
        """Sends a command and returns its result, or raises its error."""
        number = self.post(method, **params)
        with self.lock:
            if not self.answered.wait_for(lambda: number in self.answers or self.closed,
                                          self.timeout):
                raise BidiError(f"{method} got no answer within {self.timeout} s")
            if number not in self.answers:
                raise BidiError(f"the browser closed the connection during {method}")
            answer = self.answers.pop(number)
        if answer.get("type") == "error":
            raise BidiError(f"{method}: {answer.get('error')}: {answer.get('message')}")
        return answer["result"]

    def close(self):
        try:
            self.socket.close()
        except (websocket.WebSocketException, OSError):
            pass
