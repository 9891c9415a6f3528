#!/usr/bin/env python3
"""Takes the README's screenshots of the table: a game against the computer on
its own X display, played with the mouse, once at QT_SCALE_FACTOR=2 and once in
a window resized to 1280 x 960.

    scripts/screenshots.py <game-folder> <out-folder>

Needs Xvfb, xdotool and ImageMagick's import."""

import os
import re
import socket
import subprocess
import sys
import tempfile
import time


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def run(*args):
    return subprocess.run(args, capture_output=True, text=True).stdout.strip()


def window(pid, title):
    out = run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name",
              "^" + title + "$")
    return out.split("\n")[0] if out else ""


def size(win):
    g = run("xdotool", "getwindowgeometry", win)
    m = re.search(r"Geometry: (\d+)x(\d+)", g)
    return (int(m.group(1)), int(m.group(2))) if m else (0, 0)


def resident_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def dialog_open(pid):
    return any(window(pid, t) for t in ("NOTA", "CUANTAS", "SUBASTADOS", "ERROR"))


def click(win, x, y):
    run("xdotool", "mousemove", "--window", win, str(int(x)), str(int(y)), "click", "1")


def shoot(game, out, scale, resize_to=None):
    """Plays until cards lie on the table, then saves the table window as `out`."""
    work = tempfile.mkdtemp()
    port = str(free_port())
    server = subprocess.Popen([game + "/zfr4sv", "0", "--puerto", port, "--semilla", "7"],
                              cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, ZFR4_PUERTO=port, ZANFARO_DATOS=work)
    if scale != 1:
        env["QT_SCALE_FACTOR"] = str(scale)
    client = subprocess.Popen([game + "/zfr4cl", "0"], cwd=game, env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        table = ""
        for _ in range(100):
            table = window(client.pid, "Zanfaro v4.1-II")
            if table:
                break
            time.sleep(0.1)
        if not table:
            sys.exit("no table window")
        time.sleep(0.5)
        if resize_to:
            w, h = size(table)
            run("xdotool", "windowsize", table, str(resize_to[0]),
                str(resize_to[1] + h - 480))
            time.sleep(0.8)
        w, h = size(table)
        # The table fills the client area below the menu bar, centred, aspect kept.
        k = min(w / 640, (h - menu_height(h, scale, resize_to)) / 480)
        top = h - 480 * k
        left = (w - 640 * k) / 2

        def at(x, y):
            return left + x * k, top + y * k

        click(table, *at(320, 240))
        time.sleep(1.5)
        click(table, *at(490, 416))
        slot, cards, bids, most = 0, 0, 0, 0
        deadline = time.time() + 90
        while time.time() < deadline and cards < 40:
            most = max(most, resident_kb(client.pid))
            note = window(client.pid, "NOTA")
            bid = window(client.pid, "CUANTAS")
            suit = window(client.pid, "SUBASTADOS")
            if note:
                nw, nh = size(note)
                click(note, nw - 50 * scale, nh - 22 * scale)
            elif suit:
                click(suit, (28 * 6 / 4 + 6) * scale, (26 * 13 / 8 + 8) * scale)
            elif bid:
                # Bid 0, or 1 when 0 is refused to the last bidder (dialog units).
                du = ((60, 70), (9, 16))[bids % 2]
                bids += 1
                click(bid, (du[0] * 6 / 4 + 6) * scale, (du[1] * 13 / 8 + 8) * scale)
            else:
                bids = 0
                slot = slot % 8 + 1
                x = 372 + 58 * ((slot - 1) % 4) + 27
                y = (363 if slot <= 4 else 417) + 27
                click(table, *at(x, y))
                cards += 1
                if cards >= 12:
                    # Our card is down; the computer seats follow within a moment.
                    time.sleep(1.2)
                    if not dialog_open(client.pid):
                        run("import", "-window", table, out)
                        time.sleep(0.5)
                        if not dialog_open(client.pid):
                            print("%s: client resident memory up to %d kB" % (out, most))
                            return
            time.sleep(0.3)
        sys.exit("no table without a dialog for " + out)
    finally:
        client.kill()
        server.kill()


def menu_height(h, scale, resize_to):
    inner = resize_to[1] if resize_to else 480 * scale
    return h - inner


def main():
    game, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(out, exist_ok=True)
    shoot(game, os.path.join(out, "table-2x.png"), 2)
    shoot(game, os.path.join(out, "table-1280x960.png"), 1, (1280, 960))


if __name__ == "__main__":
    main()
