#!/usr/bin/python3
"""Time from an action to the first sound a PulseAudio null sink plays.

  first_sound.py RAW_FILE TIMEOUT click          release the mouse button where the pointer is (XTest, in this
                                                process: no tool's start-up is timed)
  first_sound.py RAW_FILE TIMEOUT run CMD...     start CMD (a process start)

Records the null sink's monitor (parec, 5 ms fragments) into RAW_FILE (put it in /dev/shm: a recorder writing to
a disk can lose samples), waits until the recording runs, then acts and prints "ACT_MS HEARD_MS": CLOCK_MONOTONIC
in milliseconds of the action and of the arrival of the first fragment holding a sample above 1 % of full scale
(never earlier than the sound: fragments of about 5 ms). The monitor hands samples on as the sink renders them, so
what is timed is the path up to the sound server's output (a sound card adds its own latency after that, the same
for every player). Prints "ACT_MS none" when nothing is heard within TIMEOUT seconds.
A command started by `run` is left running; its process id is printed on a second line.
"""
import os
import select
import subprocess
import sys
import time

import xtest_click

RATE, CHANNELS, BYTES = 44100, 2, 2
FRAME = CHANNELS * BYTES
THRESHOLD = 328  # 1 % of full scale


def release_button():
    """The button acts on the release: its time is the click's."""
    return xtest_click.click()[1]


def main():
    raw, timeout, mode, args = sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4:]
    recorder = subprocess.Popen(
        ["parec", "--device=null.monitor", "--latency-msec=5", "--format=s16le", f"--rate={RATE}",
         f"--channels={CHANNELS}", "--raw"], stdout=subprocess.PIPE, bufsize=0)
    fd = recorder.stdout.fileno()
    got = 0
    started = None
    acted = None
    heard = None
    child = None
    pending = b""
    with open(raw, "wb") as out:
        deadline = time.monotonic() + 10
        while heard is None and time.monotonic() < deadline:
            ready, _, _ = select.select([fd], [], [], 0.05)
            now = time.monotonic()
            if ready:
                chunk = os.read(fd, 65536)
                if not chunk:
                    break
                out.write(chunk)
                data = pending + chunk
                whole = len(data) - len(data) % FRAME
                pending = data[whole:]
                if acted is not None:
                    samples = memoryview(data[:whole]).cast("h")
                    if any(abs(v) > THRESHOLD for v in samples):
                        heard = now
                got += len(chunk)
                if started is None:
                    started = now
            # Act once the recording has run for half a second, so its start-up is behind it.
            if acted is None and started is not None and now - started > 0.5:
                if mode == "click":
                    acted = release_button()
                else:
                    acted = time.monotonic()
                    child = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                deadline = acted + timeout
    recorder.terminate()
    recorder.wait()
    if acted is None:
        sys.exit("the recording did not start")
    print(f"{acted * 1000:.1f} {'none' if heard is None else f'{heard * 1000:.1f}'}")
    if child is not None:
        print(child.pid)


if __name__ == "__main__":
    main()
