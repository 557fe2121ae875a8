#!/usr/bin/python3
"""Measures the silence between consecutive tones in a raw recording (s16le, stereo, 44100 Hz).

  silence_gap.py RECORDING EXPECTED_SECONDS [LIMIT_MS [TOLERANCE_MS]]    (EXPECTED_SECONDS as +N: at least N s)

Between the first and the last loud sample, the longest run of quiet samples (below 1 % of full scale on both
channels) is the gap between tones: a sine at half scale is that quiet for well under 0.1 ms at each zero
crossing. Prints the loud span and the gap in ms; exits 1 when the span is not EXPECTED_SECONDS within TOLERANCE_MS
(default 100), or the gap is LIMIT_MS (default 2) or more. A span a few ms short means a lost beginning or end.
"""
import array
import sys

RATE = 44100
QUIET = 328


def main(argv):
    path, at_least = argv[1], argv[2].startswith("+")
    expected = float(argv[2].lstrip("+"))
    limit = float(argv[3]) if len(argv) > 3 else 2.0
    tolerance = float(argv[4]) / 1000.0 if len(argv) > 4 else 0.1
    data = array.array("h")
    with open(path, "rb") as f:
        data.frombytes(f.read())
    frames = len(data) // 2
    loud = [max(abs(data[2 * i]), abs(data[2 * i + 1])) >= QUIET for i in range(frames)]
    try:
        first = loud.index(True)
        last = frames - 1 - loud[::-1].index(True)
    except ValueError:
        print("no sound in the recording")
        return 1
    longest = run = 0
    for i in range(first, last + 1):
        run = 0 if loud[i] else run + 1
        longest = max(longest, run)
    span = (last - first + 1) / RATE
    gap_ms = longest * 1000.0 / RATE
    print(f"sound for {span:.3f} s; longest silence inside it: {gap_ms:.2f} ms")
    if span < expected - tolerance or (not at_least and span > expected + tolerance):
        print(f"expected {expected} s of sound, within {tolerance * 1000:.0f} ms")
        return 1
    if gap_ms >= limit:
        print(f"a gap of {limit} ms or more")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
