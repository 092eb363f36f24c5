# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Sarvelo developers
"""Both deliveries work and keep to themselves: the single file from disk,
and the served site, which a browser can install and which opens offline
once visited. Neither requests anything from elsewhere, reports a
Content-Security-Policy violation or writes to the console, and each sends
at most 16 KB compressed in all. Where the site cannot have its service
worker, as from disk, the page says nothing of it."""
import gzip
import os
import re
import unittest

from selenium.webdriver.common.keys import Keys

from browser import SINGLE_FILE, SITE, BrowserTestCase, NotInThisEngine, Server, note, wait_until

# The page's own registration is queued before this one for the same scope,
# so when this one is answered, the page's has been.
REGISTER_AFTER_THE_PAGE = """
return navigator.serviceWorker.register('sw.js').then(() => 'registered', (e) => String(e));
"""

# Bytes that each delivery may send in all, compressed as a server would.
MOST_COMPRESSED = 16 * 1024


class Deliveries(BrowserTestCase):

    def setUp(self):
        self.browser.requests()
        self.browser.console()

    def type_jan_novak(self):
        self.browser.type("Jan" + Keys.TAB + "Novak")
        self.browser.wait_for_value("Edit18", "37")

    def assert_kept_to_itself(self, allowed, page=None):
        urls = self.browser.requests()
        if page:
            # The page's own request proves that requests are seen at all.
            self.assertIn(page, urls)
        for url in urls:
            self.assertTrue(url.startswith(allowed), f"the page requested {url}")
        self.assertEqual(self.browser.violations(), [])
        self.assertEqual(self.browser.console(), [])

    def test_the_single_file_works_from_disk(self):
        self.browser.open("file://" + SINGLE_FILE)
        self.type_jan_novak()
        self.assert_kept_to_itself(("file://" + SINGLE_FILE, "data:"))

    def test_the_site_installs_and_works_offline_once_visited(self):
        server = Server(SITE)
        try:
            self.browser.open(server.origin + "/")
            self.type_jan_novak()
            # The worker, once it has cached the site, takes the open page over.
            wait_until(lambda: self.browser.js("return navigator.serviceWorker.controller !== null"),
                       "the service worker in control of the page")
            try:
                self.assertEqual(self.browser.manifest_errors(), [])
            except NotInThisEngine as missing:
                note(f"the driver does not give {missing}; the manifest is read as the"
                     " page links it")
                manifest = self.browser.js(
                    "return fetch(document.querySelector('link[rel=manifest]').href)"
                    ".then((r) => r.json())")
                self.assertEqual([manifest["name"], manifest["start_url"]], ["Sarvelo", "./"])
            self.assert_kept_to_itself(server.origin + "/", server.origin + "/")
        finally:
            server.stop()
        self.browser.open(server.origin + "/")
        self.type_jan_novak()
        self.assertEqual(self.browser.value("Edit7"), "10")
        self.assert_kept_to_itself(server.origin + "/", server.origin + "/")

    def test_the_site_from_disk_passes_over_its_refused_service_worker(self):
        page = "file://" + os.path.join(SITE, "index.html")
        self.browser.open(page)
        refusal = self.browser.js(REGISTER_AFTER_THE_PAGE)
        self.assertNotEqual(refusal, "registered")
        # Whether the core loads from disk is the engine's choice; the
        # refused worker is not a fault to report.
        for message in self.browser.console():
            self.assertNotRegex(message, re.compile("service ?worker", re.I))

    def test_each_delivery_is_at_most_16_kb_compressed(self):
        # The site's visit fetches every file: the page and the core, and the
        # service worker all that it keeps for offline use.
        site = [os.path.join(SITE, name) for name in os.listdir(SITE)]
        for delivery, files in (("single file", [SINGLE_FILE]), ("site", site)):
            with self.subTest(delivery=delivery):
                compressed = 0
                for path in files:
                    with open(path, "rb") as data:
                        compressed += len(gzip.compress(data.read(), 9))
                self.assertLessEqual(compressed, MOST_COMPRESSED)


if __name__ == "__main__":
    unittest.main()
