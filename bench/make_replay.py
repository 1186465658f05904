#!/usr/bin/env python3
"""Writes the receive benchmark's mixed monitor lines as a replay file (one line each, CR LF).

usage: make_replay.py COUNT OUT [STATIONS]
STATIONS (default 260) is the number of distinct sending calls, as the receive benchmark's
argument: 10 and 169 fit the station table, 260 and 100000 keep it overflowing.
"""
import sys

FORMS = [
    "%s>KITE,WIDE2-1*:!49%02d.50N/072%02d.75W>Mobile %d",
    "%s>KITE:=41%02d.20N/087%02d.00W-Home station %d",
    "%s>KITE,RELAY*:@151200z39%02d.00N/077%02d.00W_220/004g005t077r000p000P000h50b%05d",
    "%s>KITE:;OBJ%06d*151200z4903.50N/07201.75W>Object",
    "%s>KITE:>Status text number %d",
    "%s>KITE::N0CALL   :message %d{1",
    "%s>KITE,WIDE7-1:!4903.50N/07201.75W-%d",
    "AB>KITE:bad header %d",
]


def call_of(i, stations):
    """The call of line i, as the benchmark names its calls: line i is sent by call number
    i mod STATIONS, K0ABA to K9ABZ up to 260 calls, W00000A onwards for more."""
    j = i % stations
    if stations <= 260:
        return "K%dAB%c" % (j % 10, chr(ord("A") + (j // 10) % 26))
    return "W%05dA" % (j % 100000)


def line(i, stations):
    call = call_of(i, stations)
    form = i % 8
    if form <= 2:
        return FORMS[form] % (call, i % 60, (i // 7) % 60, i)
    if form == 3:
        return FORMS[form] % (call, i % 300)
    if form == 7:
        return FORMS[form] % i
    return FORMS[form] % (call, i)


def main():
    n = int(sys.argv[1])
    stations = int(sys.argv[3]) if len(sys.argv) > 3 else 260
    if stations < 1:
        sys.exit("make_replay.py: STATIONS must be at least 1")
    with open(sys.argv[2], "w", newline="") as f:
        for i in range(n):
            f.write(line(i, stations) + "\r\n")


if __name__ == "__main__":
    main()
