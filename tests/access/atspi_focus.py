#!/usr/bin/env python3
"""Reports what the accessibility bus says of the focus in one process.

Usage: atspi_focus.py PID

Listens on the AT-SPI registry for focus changes of the application whose process id is PID
and answers one line of JSON for each line read on standard input:

  focus   the object that took the focus last, as it is now: {"serial", "role", "name",
          "description", "states"}, or {"serial": 0} before any
  quit    ends the script

"ready" is printed once the registry answers. The test that starts it owns the bus.
"""
import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

pid = int(sys.argv[1])
last = None
serial = 0


def describe(accessible):
    states = accessible.get_state_set().get_states()
    return {
        "role": accessible.get_role_name(),
        "name": accessible.get_name() or "",
        "description": accessible.get_description() or "",
        "states": sorted(Atspi.StateType(s).value_nick for s in states),
    }


def on_focus(event):
    global last, serial
    if not event.detail1:
        return
    try:
        if event.source.get_process_id() != pid:
            return
    except GLib.Error:
        return
    serial += 1
    last = event.source


def on_command(channel, condition):
    line = channel.readline()
    if not line or line.strip() == "quit":
        loop.quit()
        return False
    if line.strip() == "focus":
        info = {"serial": 0}
        if last is not None:
            try:
                info = describe(last)
            except GLib.Error:
                info = {"role": "", "name": "", "description": "", "states": []}
            info["serial"] = serial
        print(json.dumps(info), flush=True)
    return True


Atspi.init()
listener = Atspi.EventListener.new(on_focus)
listener.register("object:state-changed:focused")
loop = GLib.MainLoop()
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP, on_command)
print("ready", flush=True)
loop.run()
