"""Waiting on conditions, never on fixed times: CI shares two cores with
whatever else runs, and a step may take seconds there."""
import time

# How long a condition may take: generous, since on a loaded machine Wine
# may take many seconds to start or to paint, yet a hang still ends the run.
WAIT = 60
START_WAIT = 120


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(condition, failure, timeout=WAIT, interval=0.2):
    """Polls condition until it returns a true value, and returns that value.
    Past the timeout, fails with failure: a text, or a function of the last
    value that says what was seen instead."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            text = failure(value) if callable(failure) else failure
            raise Failure(f"{text} (waited {timeout} s)")
        time.sleep(interval)
