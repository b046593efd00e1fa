"""Keywright's test harness: the Wine template and the prefixes copied from
it, the fonts Wine sees, whether 32-bit programs run, the X display, the
maker's site on loopback, starting programs and waiting on conditions,
counting results, the test layers and their summary. `kw` dispatches to
harness.cli; the end-to-end scenarios, the DPI layer, the screenshots and the
Wine benchmark use the modules below. The shared facts of the trainer's
sources (languages, strings, menus, hand letter sets) are read by
harness.facts.

Importing a module starts nothing; only the functions do.
"""
