#!/usr/bin/env python3
"""The web build's quick check, for every test run: configures the web build (emcmake) from
this native build's generated data, holds the two builds' compile commands side by side, and
compiles the web's own code with the platform under it. The full page takes minutes to build;
this takes seconds (a minute the first time) and fails where the page would stop building: a
library, a source, a definition or an include folder that the native build has and the web
build lost, or a change to the platform that the web machine and program were not brought
along with.

Exits 77 (skipped) when emscripten is not installed (scripts/install-deps.sh --web)."""

import argparse
import json
import os
import re
import shlex
import shutil
import subprocess
import sys

# What only the native machines have: PNG screenshots, the headless and desktop machines.
NATIVE_ONLY_SOURCES = {"platform/screenshot.cpp"}
NATIVE_ONLY_LIBRARIES = {"marvo_headless", "marvo_desktop"}
# The libraries the page is made of come from these folders (tools/, setup/ and the tests'
# own libraries are native only).
SHARED_FOLDERS = ("platform/", "shared/", "game/")
# Definitions that follow the build type, not the library (the web build is a Release one).
BUILD_TYPE_DEFINITIONS = {"NDEBUG"}
# The web's own code, compiled here: its machine and its program's main source.
WEB_TARGETS = ["marvo_platform", "marvo_config", "marvo_web"]
WEB_PROGRAM_SOURCE = "programs/web/main.cpp"


def compile_units(build, source_dir):
    """{(library, source): (definitions, include folders, object)} of a build's compile
    commands; sources under the project's top are named from it."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    units = {}
    for e in entries:
        args = shlex.split(e["command"]) if "command" in e else e["arguments"]
        definitions, includes, output = set(), set(), None
        i = 0
        while i < len(args):
            a = args[i]
            value = None
            for flag in ("-D", "-I", "-o"):
                if a == flag and i + 1 < len(args):
                    value, i = (flag, args[i + 1]), i + 1
                elif a.startswith(flag) and len(a) > 2:
                    value = (flag, a[2:])
            if value:
                flag, v = value
                if flag == "-D":
                    definitions.add(v)
                elif flag == "-I":
                    includes.add(os.path.normpath(v))
                else:
                    output = v
            i += 1
        match = re.search(r"CMakeFiles/([^/]+)\.dir/", output or "")
        if not match:
            continue
        source = os.path.normpath(e["file"])
        top = os.path.normpath(source_dir) + os.sep
        if source.startswith(top):
            source = source[len(top):]
        definitions = {d for d in definitions if d.split("=")[0] not in BUILD_TYPE_DEFINITIONS}
        units[(match.group(1), source)] = (definitions, includes, output)
    return units


def compare(native, web):
    """The differences that would break or change the page, one line each."""
    problems = []
    web_libraries = {library for library, _ in web}
    for (library, source), (definitions, includes, _) in sorted(native.items()):
        if library in NATIVE_ONLY_LIBRARIES or source in NATIVE_ONLY_SOURCES:
            continue
        if library.endswith("_link_check"):
            continue
        in_project = source.startswith(SHARED_FOLDERS)
        generated = os.path.isabs(source)
        if not library.startswith("marvo_") or not (in_project or generated):
            continue
        if library not in web_libraries:
            problems.append(f"{library} ({source}) is not in the web build")
            continue
        if (library, source) not in web:
            problems.append(f"{source} of {library} is not in the web build")
            continue
        web_definitions, web_includes, _ = web[(library, source)]
        if definitions != web_definitions:
            problems.append(f"{source} of {library}: definitions {sorted(definitions)} natively, "
                            f"{sorted(web_definitions)} in the web build")
        if not includes <= web_includes:
            problems.append(f"{source} of {library}: include folders {sorted(includes - web_includes)} "
                            "are not in the web build")
    return problems


def run(command, env):
    print("+", " ".join(command), flush=True)
    return subprocess.run(command, env=env).returncode == 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, help="the project's top")
    parser.add_argument("--native", required=True, help="the native build (built)")
    parser.add_argument("--work", required=True, help="the web build's folder for the check")
    args = parser.parse_args()

    if not shutil.which("emcmake"):
        print("emscripten is missing (scripts/install-deps.sh --web installs it): "
              "the web build is not checked")
        return 77
    env = dict(os.environ)
    # Debian's emscripten finds its JavaScript helpers among Debian's node modules.
    env["NODE_PATH"] = ":".join(p for p in (env.get("NODE_PATH"), "/usr/share/nodejs") if p)
    configure = ["emcmake", "cmake", "-S", args.source, "-B", args.work, "-G", "Ninja",
                 "-DCMAKE_BUILD_TYPE=Release", "-DMARVO_WEB=ON", "-DMARVO_WERROR=ON",
                 f"-DMARVO_NATIVE_BUILD={args.native}",
                 f"-DMARVO_WEB_OUT={os.path.join(args.work, 'page')}"]
    if not run(configure, env):
        print("FAIL: the web build does not configure")
        return 1

    native = compile_units(args.native, args.source)
    web = compile_units(args.work, args.source)
    problems = compare(native, web)
    for p in problems:
        print("FAIL:", p)
    if problems:
        return 1

    program = [out for (library, source), (_, _, out) in web.items() if source == WEB_PROGRAM_SOURCE]
    if len(program) != 1:
        print(f"FAIL: {WEB_PROGRAM_SOURCE} is not compiled by the web build")
        return 1
    jobs = env.get("CMAKE_BUILD_PARALLEL_LEVEL", "4")
    if not run(["cmake", "--build", args.work, "-j", jobs, "--target", *WEB_TARGETS, program[0]], env):
        print("FAIL: the web build's platform, machine or program does not compile")
        return 1
    shared = sum(1 for key in native if key in web)
    print(f"The web build takes the native build's {shared} shared sources as they are built natively")
    return 0


if __name__ == "__main__":
    sys.exit(main())
