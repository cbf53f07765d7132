"""The menus as an assistive technology uses them, from this process alone:
each entry that opens a dialog is activated through its accessible action,
and its dialog is then found and answered the same way (a save writes its
file); every menu underlines a letter of its own in each entry, in English
and in Italian, as the accessible key bindings read; a failed load's message
box says the fixed text, the file and the reason, as an error titled with
the program's name; after ten dumps the newest line is in sight; the window
has an icon and the desktop id as its class.
"""

import argparse
import errno
import os
import subprocess
import sys

import pyatspi
from fixtures import check, image, read, wait_for
from harness import DUMP, MAIN_TITLE, Session, gtk3_chooser_with, run_in_folder

APP_ID = "org.corvanecoder.CorvaneCoder"


def act(accessible):
    accessible.queryAction().doAction(0)


def answers(s):
    """Whether the program still answers the accessibility bus: a command
    that held up the action's call would leave it without children."""
    return s.app.childCount > 0


def entry(s, menu_name, item_name):
    menu = s.find("menu", menu_name)
    return s.find("menu item", item_name, root=menu)


def activate(s, menu_name, item_name):
    act(entry(s, menu_name, item_name))
    check(answers(s), "the program answers after %s, %s" % (menu_name, item_name))


def dialog(s, roles, title):
    return s.find(roles, title, root=s.app, timeout=15)


def press(s, root, caption):
    act(s.find("push button", caption, root=root))


def wait_closed(s, title):
    wait_for("the dialog %r to close" % title, lambda: not pyatspi.findDescendant(
        s.app, lambda a: a.name == title and a.getState().contains(pyatspi.STATE_SHOWING)))


def mnemonics(s):
    """Each menu of the bar, and the bar, with the mnemonic of each entry as
    its accessible key binding gives it first ("e;<Alt>f:e;" on a menu's
    entry)."""
    bar = s.find("menu bar")
    menus = {"the menu bar": [bar.getChildAtIndex(i) for i in range(bar.childCount)]}
    for menu in menus["the menu bar"]:
        menus[menu.name] = [menu.getChildAtIndex(i) for i in range(menu.childCount)
                            if menu.getChildAtIndex(i).getRoleName() != "separator"]
    keys = {}
    for name, entries in menus.items():
        keys[name] = {}
        for e in entries:
            first = e.queryAction().getKeyBinding(0).split(";")[0]
            keys[name][e.name] = first.replace("<Alt>", "").lower()
    return keys


def check_mnemonics(s, language):
    for menu, keys in mnemonics(s).items():
        print("%s, %s: %s" % (language, menu, keys))
        for entry_name, key in keys.items():
            check(len(key) == 1, "%s: %s, %r has no mnemonic (%r)" % (language, menu, entry_name,
                                                                      key))
        shared = sorted(k for k in set(keys.values()) if list(keys.values()).count(k) > 1)
        check(not shared, "%s: in %s, %s shared by %s" % (
            language, menu, shared, [e for e, k in keys.items() if k in shared]))


def x_property(s, name):
    return subprocess.run(["xprop", "-id", s.window_id, name], env=s.env, capture_output=True,
                          text=True, check=True).stdout


def the_window(s):
    """The class ties the window to the desktop entry; the icon is the
    program's own 48-pixel picture, from its resources."""
    check(x_property(s, "WM_CLASS").strip() == 'WM_CLASS(STRING) = "%s", "%s"' % (APP_ID, APP_ID),
          "the window's class: %s" % x_property(s, "WM_CLASS").strip())
    icon = x_property(s, "_NET_WM_ICON")
    check(icon.startswith("_NET_WM_ICON(CARDINAL) = ") and "Icon (48 x 48)" in icon,
          "the window carries no 48-pixel icon: %s" % icon[:80])


def failed_load(s, name):
    """The message box of a load that failed: the fixed text, then the file
    and the reason, as the shell says them; an error, titled with the
    program's name."""
    box = s.alert_with("OK")
    texts = [a.name for a in pyatspi.findAllDescendants(
        box, lambda a: a.getRoleName() == "label" and a.name)]
    check(texts == ["Can't open file", "%s: %s" % (name, os.strerror(errno.ENOENT))],
          "the message says %r" % texts)
    # Its title, as the X server has it (its accessible name says "Error").
    check(s.x_window("CorvaneCoder$") is not None, "no window titled CorvaneCoder")
    # GTK's error box shows its icon, an image in the box.
    check(pyatspi.findDescendant(box, lambda a: a.getRoleName() in ("icon", "image")) is not None,
          "the message box shows no icon")
    press(s, box, "OK")
    wait_for("the message box to close", lambda: not s.find_all("alert"))


def newest_dump_in_sight(s):
    view = s.find("text", DUMP)
    text = view.queryText()
    # One at a time: GTK 2 refuses an action on an entry while its last one
    # is still on the way.
    for n in range(1, 11):
        activate(s, "File", "Dump")
        wait_for("dump %d" % n, lambda: text.getText(0, -1).count("$18") == n)
    dump = text.getText(0, -1)
    last = dump.rstrip("\n")
    check(last.rsplit("\n", 1)[-1] == "$18  00 00 00 00 00 00 00 00 ",
          "the last line: %r" % last[-40:])

    def in_sight():
        _, top, _, height = view.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        _, y, _, h = text.getCharacterExtents(len(last) - 2, pyatspi.DESKTOP_COORDS)
        return h > 0 and top <= y and y + h <= top + height
    wait_for("the newest dump's last line inside the view", in_sight)


def dialogs(s, folder):
    """Each entry that opens a dialog, activated and answered through the
    accessibility interface."""
    # Save: the proposed name replaced, the Save button pressed.
    activate(s, "File", "Save BIN file")
    d = dialog(s, ("dialog", "file chooser"), "Save as...")
    name = s.find("text", root=d)
    wait_for("the proposed name", lambda: name.queryText().getText(0, -1) == "Noname.bin")
    name.queryEditableText().setTextContents("call")
    press(s, d, "Save")
    saved = os.path.join(folder, "call.bin")
    wait_for("call.bin written", lambda: os.path.exists(saved) and read(saved) == image([]))
    wait_closed(s, "Save as...")
    wait_for("the title", lambda: s.title() == MAIN_TITLE + " - call.bin")

    # Export, Load and Print: each dialog found, then cancelled.
    for item, roles, title in [("Export IHEX file", ("dialog", "file chooser"), "Save as..."),
                               ("Load BIN file", ("dialog", "file chooser"), "Load BIN file"),
                               ("Print code sheet...", ("dialog",), "Print")]:
        activate(s, "File", item)
        d = dialog(s, roles, title)
        check(item != "Load BIN file" or d.getRoleName() == "dialog"
              or gtk3_chooser_with(d, "Open"), "the open dialog")
        press(s, d, "Cancel")
        wait_closed(s, title)
        check(answers(s), "the program answers after %s was cancelled" % item)
    check(not os.path.exists(os.path.join(folder, "call.hex")), "a cancelled export wrote nothing")


def run(program, folder, locales):
    with Session(program, workdir=folder) as s:
        s.start("missing.bin")
        failed_load(s, "missing.bin")
        the_window(s)
        check_mnemonics(s, "English")
        newest_dump_in_sight(s)
        dialogs(s, folder)
        # Exit ends the program: nothing is left to answer.
        act(entry(s, "File", "Exit"))
        check(s.wait_exit() == 0, "exit status %s" % s.process.returncode)

    italian = {"LC_ALL": "it_IT.UTF-8", "LANGUAGE": "", "LOCPATH": locales}
    with Session(program, workdir=folder, env=italian) as s:
        s.start()
        check(s.find("menu item", "Esci") is not None, "the menus in Italian")
        check_mnemonics(s, "Italian")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--locales", required=True, help="the compiled test locales (LOCPATH)")
    args = parser.parse_args()
    return run_in_folder("menus", lambda folder: run(args.program, folder, args.locales))


if __name__ == "__main__":
    sys.exit(main())
