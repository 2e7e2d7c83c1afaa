#!/usr/bin/env python3
"""Makes the Debian package of a build with cpack and checks it.

The package is unpacked into a scratch root with `dpkg -x`; its desktop entry
and AppStream metadata are validated (desktop-file-validate, appstreamcli
validate --no-net) and every file they name is looked for where they say: the
program of Exec and TryExec, the icon in each size of the hicolor theme, the
desktop entry of the metadata's launchable, the binary it provides. The pin
pictures and help pages must be there as in the source tree, the program must
find all its libraries, and the package must have no maintainer scripts or
configuration files, so that removing it takes away everything it brought.

Usage: check_package.py --cpack CPACK --source SRC --version V --app-id ID BUILD_DIR
"""

import argparse
import configparser
import filecmp
import glob
import os
import shlex
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ICON_SIZES = (48, 64, 128, 256)
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"


class Checks:
    def __init__(self):
        self.failures = []

    def check(self, ok, what):
        print(("ok:     " if ok else "FAILED: ") + what)
        if not ok:
            self.failures.append(what)
        return ok


def run(cmd, **kwargs):
    return subprocess.run(cmd, capture_output=True, text=True, **kwargs)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def desktop_entry(path):
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str  # keys are case-sensitive
    with open(path, encoding="utf-8") as f:
        parser.read_file(f)
    return parser["Desktop Entry"]


def program_in_root(root, command):
    """Where a desktop entry's program lies in the unpacked root."""
    if os.path.isabs(command):
        return os.path.join(root, command.lstrip("/"))
    for folder in ("usr/bin", "usr/games", "bin"):
        candidate = os.path.join(root, folder, command)
        if os.path.exists(candidate):
            return candidate
    return os.path.join(root, "usr/bin", command)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cpack", required=True)
    ap.add_argument("--source", required=True)
    ap.add_argument("--version", required=True)
    ap.add_argument("--app-id", required=True)
    ap.add_argument("build_dir")
    args = ap.parse_args()
    c = Checks()

    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    deb = os.path.join(args.build_dir, f"pinora_{args.version}_{arch}.deb")
    if os.path.exists(deb):
        os.remove(deb)
    made = run([args.cpack, "-G", "DEB"], cwd=args.build_dir)
    if not c.check(made.returncode == 0 and os.path.isfile(deb), f"cpack -G DEB made {os.path.basename(deb)}"):
        print(made.stdout[-4000:], made.stderr[-4000:], sep="\n")
        return 1

    fields = {}
    for name in ("Package", "Version", "Architecture", "Depends", "Recommends", "Description"):
        fields[name] = run(["dpkg-deb", "-f", deb, name]).stdout.strip()
    c.check(fields["Package"] == "pinora", f"package name pinora ({fields['Package']})")
    c.check(fields["Version"] == args.version, f"package version {args.version} ({fields['Version']})")
    depends = [d.strip() for d in fields["Depends"].split(",")]
    names = [alt.split()[0] for d in depends for alt in d.split("|") if alt.strip()]
    for lib in ("libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6printsupport6", "libsqlite3-0"):
        c.check(lib in names, f"depends on {lib}")
    c.check(any(d.startswith("fonts-ipafont-gothic") for d in depends), "depends on a Japanese font")
    c.check("qt6-translations-l10n" in names, "depends on Qt's translations")
    c.check("xdg-utils" in fields["Recommends"], "recommends xdg-utils")
    summary, _, long_text = fields["Description"].partition("\n")
    c.check(bool(summary) and bool(long_text.strip()) and ";" not in long_text, "summary and long description")

    with tempfile.TemporaryDirectory() as tmp:
        ctrl_dir = os.path.join(tmp, "control")
        os.mkdir(ctrl_dir)
        run(["dpkg-deb", "-e", deb, ctrl_dir])
        extra = sorted(set(os.listdir(ctrl_dir)) - {"control", "md5sums"})
        c.check(not extra, "no maintainer scripts or conffiles" + (f" (found {', '.join(extra)})" if extra else ""))

        root = os.path.join(tmp, "root")
        unpacked = run(["dpkg", "-x", deb, root])
        c.check(unpacked.returncode == 0, "dpkg -x into a scratch root")
        listing = run(["dpkg-deb", "-c", deb]).stdout.splitlines()
        paths = [line.split()[-1] for line in listing if line.strip()]
        c.check(all(p.startswith("./usr/") or p in ("./", "./usr/") for p in paths), "every file under /usr")

        apps = os.path.join(root, "usr/share/applications")
        entry_path = os.path.join(apps, args.app_id + ".desktop")
        if not c.check(os.path.isfile(entry_path), f"/usr/share/applications/{args.app_id}.desktop"):
            return 1
        v = run(["desktop-file-validate", entry_path])
        c.check(v.returncode == 0 and "error:" not in v.stdout, "desktop-file-validate passes")
        if v.stdout.strip():
            print(v.stdout.rstrip())
        entry = desktop_entry(entry_path)
        c.check(entry.get("Type") == "Application", "desktop entry of an application")
        c.check("Name[ja]" in entry and "Comment[ja]" in entry, "desktop entry has Japanese name and comment")
        for key in ("Exec", "TryExec"):
            if key in entry:
                program = shlex.split(entry[key])[0]
                found = program_in_root(root, program)
                c.check(os.path.isfile(found) and os.access(found, os.X_OK),
                        f"{key}={program}: /{os.path.relpath(found, root)}")
        icon = entry.get("Icon", "")
        c.check(icon == args.app_id, f"icon named after the ID ({icon})")
        hicolor = os.path.join(root, "usr/share/icons/hicolor")
        svg = os.path.join(hicolor, "scalable/apps", icon + ".svg")
        c.check(os.path.isfile(svg), f"Icon={icon}: /{os.path.relpath(svg, root)}")
        for size in ICON_SIZES:
            png = os.path.join(hicolor, f"{size}x{size}/apps", icon + ".png")
            ok = os.path.isfile(png) and png_size(png) == (size, size)
            c.check(ok, f"Icon={icon}: /{os.path.relpath(png, root)} of {size}x{size} pixels")

        meta_path = os.path.join(root, "usr/share/metainfo", args.app_id + ".metainfo.xml")
        if not c.check(os.path.isfile(meta_path), f"/usr/share/metainfo/{args.app_id}.metainfo.xml"):
            return 1
        v = run(["appstreamcli", "validate", "--no-net", meta_path])
        c.check(v.returncode == 0, "appstreamcli validate --no-net passes")
        print(v.stdout.rstrip())
        meta = ET.parse(meta_path).getroot()
        c.check(meta.findtext("id") == args.app_id, f"metadata ID {args.app_id}")
        for launchable in meta.findall("launchable"):
            if launchable.get("type") == "desktop-id":
                c.check(os.path.isfile(os.path.join(apps, launchable.text)),
                        f"launchable {launchable.text}: /usr/share/applications/{launchable.text}")
        c.check(any(l.get("type") == "desktop-id" for l in meta.findall("launchable")), "metadata names its desktop entry")
        for binary in meta.findall("provides/binary"):
            found = os.path.join(root, "usr/bin", binary.text)
            c.check(os.path.isfile(found) and os.access(found, os.X_OK), f"provides binary {binary.text}: /usr/bin/{binary.text}")
        langs = {s.get(XML_LANG) for s in meta.findall("summary")}
        c.check({None, "ja"} <= langs, "summary in English and Japanese")
        plangs = {p.get(XML_LANG) for p in meta.findall("description/p")}
        c.check({None, "ja"} <= plangs, "description in English and Japanese")
        versions = [r.get("version") for r in meta.findall("releases/release")]
        c.check(args.version in versions, f"release {args.version} in the metadata")
        # The screenshot is published from the source tree's copy.
        shots = meta.findall("screenshots/screenshot/image")
        c.check(bool(shots), "metadata has a screenshot")
        for image in shots:
            name = os.path.basename(image.text.strip())
            local = os.path.join(args.source, "resources/desktop/screenshots", name)
            size = png_size(local) if os.path.isfile(local) else None
            c.check(size is not None and size == (int(image.get("width", 0)), int(image.get("height", 0))),
                    f"screenshot {name}: resources/desktop/screenshots/{name} of {image.get('width')}x{image.get('height')}")

        data = os.path.join(root, "usr/share/pinora")
        wanted = [os.path.join(args.source, "resources/pins", f"pin{i}.jpg") for i in (1, 2, 3)]
        wanted += sorted(glob.glob(os.path.join(args.source, "resources/help", "ph_*.htm")))
        for src in wanted:
            dest = os.path.join(data, os.path.basename(src))
            c.check(os.path.isfile(dest) and filecmp.cmp(src, dest, shallow=False),
                    f"/usr/share/pinora/{os.path.basename(src)} as in the source")

        for name in ("pinora", "pinora-pages"):
            program = os.path.join(root, "usr/bin", name)
            if not c.check(os.path.isfile(program) and os.access(program, os.X_OK), f"/usr/bin/{name}"):
                continue
            libs = run(["ldd", program], env={"PATH": os.environ.get("PATH", "/usr/bin:/bin")})
            missing = [line.strip() for line in libs.stdout.splitlines() if "not found" in line]
            c.check(libs.returncode == 0 and not missing, f"{name} finds its libraries" + (f" (missing {missing})" if missing else ""))
        # The page command runs without a display: without arguments it names its use and exits with 2.
        pages = os.path.join(root, "usr/bin/pinora-pages")
        if os.path.isfile(pages):
            r = run([pages])
            c.check(r.returncode == 2 and "pinora-pages" in r.stderr, "pinora-pages without arguments exits with 2 and says why")

    if c.failures:
        print(f"{len(c.failures)} check(s) failed")
        return 1
    print("package checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
