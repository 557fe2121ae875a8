#!/usr/bin/python3
"""Counts the drop-outs in raw recordings of one steady tone (s16le, stereo, 44100 Hz).

  dropouts.py EXPECTED_SECONDS NAME=RECORDING...

A drop-out is a run of quiet samples (below 1 % of full scale on both channels) of MIN_MS (5) or more between
the first and the last loud sample; a sine at half scale is that quiet for well under 0.1 ms at each zero
crossing. Prints one line per recording: NAME, drop-outs, their total and longest length in ms, the loud span
in seconds (longer than expected by the silence inserted, shorter when audio was lost) and where in the tone the
first drop-outs began.
"""
import array
import sys

RATE = 44100
QUIET = 328
MIN_MS = 5.0


def measure(path):
    data = array.array("h")
    with open(path, "rb") as f:
        data.frombytes(f.read())
    # Loudness of each frame from both channels; abs() over slices keeps the loop in C where it can.
    left = data[0::2]
    right = data[1::2]
    loud = bytes(1 if (l >= QUIET or l <= -QUIET or r >= QUIET or r <= -QUIET) else 0 for l, r in zip(left, right))
    first = loud.find(1)
    if first < 0:
        return None
    last = loud.rfind(1)
    min_frames = int(RATE * MIN_MS / 1000)
    runs = []
    i = loud.find(0, first, last)
    while 0 <= i < last:
        j = loud.find(1, i, last + 1)
        if j - i >= min_frames:
            runs.append((i - first, j - i))
        i = loud.find(0, j, last)
    span = (last - first + 1) / RATE
    lengths = [n for _, n in runs]
    at = [start / RATE for start, _ in runs]
    return len(runs), sum(lengths) * 1000.0 / RATE, max(lengths, default=0) * 1000.0 / RATE, span, at


def main(argv):
    expected = float(argv[1])
    print(f"{'player':10} {'drop-outs':>9} {'silence ms':>11} {'longest ms':>11} {'sound s':>8}")
    for item in argv[2:]:
        name, path = item.split("=", 1)
        result = measure(path)
        if result is None:
            print(f"{name:10} no sound recorded")
            continue
        count, total, longest, span, at = result
        note = "" if abs(span - expected) < 0.5 else f"  (expected {expected:g} s)"
        where = "  at " + " ".join(f"{t:.2f}" for t in at[:8]) + (" ..." if len(at) > 8 else "") if at else ""
        print(f"{name:10} {count:9d} {total:11.1f} {longest:11.1f} {span:8.2f}{note}{where}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
