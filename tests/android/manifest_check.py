#!/usr/bin/env python3
"""Checks the Android manifest: well-formed XML, the launcher activity in portrait, and what the
game needs of the device (OpenGL ES 2) and of the system (the network, for the advertisements,
the offer wall and analytics). Prints one line per fault; the exit status is the fault count."""
import sys
import xml.etree.ElementTree as ET

A = "{http://schemas.android.com/apk/res/android}"


def faults(path):
    try:
        root = ET.parse(path).getroot()
    except (ET.ParseError, OSError) as e:
        return [f"{path}: not well-formed XML: {e}"]
    out = []
    if root.tag != "manifest":
        out.append(f"the root element is <{root.tag}>, not <manifest>")
    if root.get("package"):
        out.append("the package is set in the manifest; it belongs in app/build.gradle (namespace)")
    gl = [f for f in root.findall("uses-feature") if f.get(A + "glEsVersion")]
    if not gl or int(gl[0].get(A + "glEsVersion"), 16) < 0x20000 or gl[0].get(A + "required") == "false":
        out.append("OpenGL ES 2 is not declared as a required feature")
    permissions = {p.get(A + "name") for p in root.findall("uses-permission")}
    for p in ("android.permission.INTERNET", "android.permission.ACCESS_NETWORK_STATE"):
        if p not in permissions:
            out.append(f"permission {p} missing")
    app = root.find("application")
    if app is None:
        return out + ["no <application>"]
    launchers = [a for a in app.findall("activity")
                 if any(f.find(f"action[@{A}name='android.intent.action.MAIN']") is not None
                        and f.find(f"category[@{A}name='android.intent.category.LAUNCHER']") is not None
                        for f in a.findall("intent-filter"))]
    if len(launchers) != 1:
        return out + [f"{len(launchers)} launcher activities, want 1"]
    act = launchers[0]
    if act.get(A + "name") not in (".Tabbyvault", "jp.tolv.escape.purrel.Tabbyvault"):
        out.append(f"the launcher activity is {act.get(A + 'name')}, not .Tabbyvault")
    if act.get(A + "screenOrientation") not in ("portrait", "sensorPortrait", "userPortrait"):
        out.append(f"the activity's orientation is {act.get(A + 'screenOrientation')}, not portrait")
    if act.get(A + "exported") != "true":
        out.append("the launcher activity is not exported (needed from Android 12 on)")
    changes = set((act.get(A + "configChanges") or "").split("|"))
    for c in ("orientation", "screenSize", "keyboardHidden"):
        if c not in changes:
            out.append(f"configChanges lacks {c}: the activity (and the game's surface) would restart")
    return out


if __name__ == "__main__":
    found = faults(sys.argv[1])
    for f in found:
        print("manifest: " + f)
    print(f"{sys.argv[1]}: {len(found)} fault(s)")
    sys.exit(min(len(found), 100))
