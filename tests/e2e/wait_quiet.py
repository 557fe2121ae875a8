#!/usr/bin/python3
"""Waits until a recording that is still being written (s16le, stereo, 44100 Hz) ends in half a second of silence.

  wait_quiet.py RECORDING SECONDS

Silence is told as tone_sequence.py tells it: every 10 ms window of the last half second below its level. Once the
program has handed over its last sample, the rest reaches the server's monitor after a lag that a loaded machine
makes longer; the quiet half second says it has arrived. Exits 1 when the recording still sounds after SECONDS.
"""
import array
import os
import sys
import time

from tone_sequence import RATE, WINDOW, windows

# Half a second and one window more, so that half a second of whole windows is quiet wherever they start.
QUIET_FRAMES = RATE // 2 + WINDOW
FRAME_BYTES = 4


def quiet_tail(path):
    try:
        with open(path, "rb") as f:
            size = os.fstat(f.fileno()).st_size // FRAME_BYTES * FRAME_BYTES
            if size < QUIET_FRAMES * FRAME_BYTES:
                return False
            f.seek(size - QUIET_FRAMES * FRAME_BYTES)
            raw = f.read(QUIET_FRAMES * FRAME_BYTES)
    except OSError:
        return False
    data = array.array("h")
    data.frombytes(raw)
    if sys.byteorder != "little":
        data.byteswap()
    return all(value is None for value in windows(data[0::2]))


def main(argv):
    path, seconds = argv[1], float(argv[2])
    deadline = time.monotonic() + seconds
    while not quiet_tail(path):
        if time.monotonic() > deadline:
            print(f"{path}: still sounding {seconds} s later", file=sys.stderr)
            return 1
        time.sleep(0.05)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
