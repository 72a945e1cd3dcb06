#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The command-line program is described in two places, its --help (in
# Chinese and in English) and its manual page. Each must name the same
# options, the same inputs and results, and the same exit statuses; the
# results are those the program prints for a run, and every input named is
# one the program accepts.
#   help_and_manual_agree.py PROGRAM MANUAL_PAGE
import os
import re
import subprocess
import sys

program, manual_page = sys.argv[1], sys.argv[2]
CONTROL = re.compile(r"\b(?:[Tt]xt_\w+|[Cc]mb_\w+|Text1)\b")
failures = []


def helped(lang):
    env = dict(os.environ, LC_ALL="", LC_MESSAGES="", LANG=lang)
    return subprocess.run([program, "--help"], capture_output=True, env=env, check=True).stdout.decode()


def described(text, long_option, short_option, statuses_from):
    # The exit statuses: the lone digits of their section, up to the next one.
    statuses = text[text.index(statuses_from) + len(statuses_from):].split("\n.SH ", 1)[0]
    return {
        "options": set(re.findall(long_option, text)) | set(re.findall(short_option, text)),
        "controls": set(CONTROL.findall(text)),
        "statuses": set(re.findall(r"(?<![\w.@])([0-9])(?![\w.@])", statuses)),
    }


with open(manual_page, encoding="utf-8") as f:
    # roff writes a hyphen as "\-"; font changes ("\fB") are no text.
    manual = re.sub(r"\\f[BIRP]", "", f.read()).replace("\\-", "-")
texts = {
    "the manual page": described(manual, r"--([a-z][a-z-]*)", r"(?<![-\w])-([a-z])\b", ".SH 退出状态"),
    "--help in Chinese": described(helped("zh_CN.UTF-8"), r"--([a-z][a-z-]*)", r"(?<![-\w])-([a-z]),", "退出状态"),
    "--help in English": described(helped("C.UTF-8"), r"--([a-z][a-z-]*)", r"(?<![-\w])-([a-z]),", "Exit status"),
}

run = subprocess.run([program, "calc"], capture_output=True, check=False)
results = {line.split("=", 1)[0] for line in run.stdout.decode().splitlines()} - {"warning"}
first_name, first = next(iter(texts.items()))
for name, text in texts.items():
    for part in ("options", "controls", "statuses"):
        if text[part] != first[part]:
            failures.append(f"{name} and {first_name} differ in their {part}: "
                            f"{sorted(text[part] ^ first[part])}")
    if not results <= text["controls"]:
        failures.append(f"{name} leaves out the results {sorted(results - text['controls'])}")
for control in sorted(first["controls"] - results):
    accepted = subprocess.run([program, "calc", control + "=1"], capture_output=True, check=False)
    if accepted.returncode == 2:
        failures.append(f"the input {control} that the texts name is refused: {accepted.stderr.decode().strip()}")
if len(first["options"]) < 5 or len(first["statuses"]) < 3:
    failures.append(f"too little was found to compare: {first}")

for failure in failures:
    print(failure)
if failures:
    sys.exit(1)
print(f"help and manual page agree on {len(first['options'])} options, {len(first['controls'])} inputs and results "
      f"and {len(first['statuses'])} exit statuses")
