"""Keeps the user guide honest where that is cheap: its pictures exist and come from
the picture walk, the messages it quotes are the program's own, and the command
lines it shows use only what the programs' --help offers.

    python3 tests/docs/test_guide.py [--program build/bin/Colmira3V42]
                                     [--sim build/bin/colmira-sensor-sim]

Without the two programs the --help checks are skipped.
"""

import os
import re
import subprocess
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GUIDE = os.path.join(ROOT, "docs", "guide.md")
README = os.path.join(ROOT, "README.md")
PROGRAMS = {"program": None, "sim": None}


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def prose(markdown):
    """The text without its fenced code blocks."""
    return re.sub(r"^```.*?^```", "", markdown, flags=re.S | re.M)


def fenced_blocks(markdown, language):
    return re.findall(r"^```" + language + r"\n(.*?)^```", markdown, flags=re.S | re.M)


def code_spans(text):
    return re.findall(r"`([^`\n]+)`", text)


def squeeze(text):
    return " ".join(text.split())


def c_literals(source):
    """The string literals of a C++ file in order, escapes undone; literals that
    stand next to each other are one string, as to the compiler."""
    source = re.sub(r"'(?:[^'\\\n]|\\.)+'", "''", source)  # character literals
    escapes = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\", "'": "'"}
    out, last_end = [], None
    for m in re.finditer(r'"((?:[^"\\\n]|\\.)*)"', source):
        text = re.sub(r"\\(.)", lambda e: escapes.get(e.group(1), e.group(1)), m.group(1))
        if last_end is not None and not source[last_end:m.start()].strip():
            out[-1] += text
        else:
            out.append(text)
        last_end = m.end()
    return out


CONVERSION = re.compile(r"%[-+ #0-9.]*(?:l{0,2}|z)[a-z]")


def source_texts():
    """What the program can show, file by file: all literals of a file in a row
    (adjacent literals are one string, and a message built from pieces reads in
    order), and each printf-style format filled in with the file's other texts."""
    texts = []
    for top, _, files in os.walk(os.path.join(ROOT, "src")):
        for name in files:
            if not name.endswith((".cpp", ".h")):
                continue
            literals = c_literals(read(os.path.join(top, name)))
            texts.append(squeeze("".join(literals)))
            for fmt in (l for l in literals if CONVERSION.search(l)):
                for fill in literals:
                    if "%" not in fill:
                        texts.append(squeeze(CONVERSION.sub(
                            lambda m: fill if m.group(0).endswith("s") else "7", fmt)))
    return texts


def message_pattern(message):
    """A quoted message as a pattern: <n>, <path> stand for any text, and line
    breaks on screen are blanks here."""
    parts = re.split(r"<[a-z]+>", message)
    return ".*?".join(r"\s*".join(re.escape(w) for w in p.split()) for p in parts)


def section(markdown, title):
    start = markdown.index("\n## " + title)
    end = markdown.find("\n## ", start + 1)
    return markdown[start:end if end >= 0 else len(markdown)]


def help_text(which):
    path = PROGRAMS[which]
    if not path:
        return None
    done = subprocess.run([path, "--help"], capture_output=True, text=True, timeout=60)
    return done.stdout + done.stderr


class Pictures(unittest.TestCase):
    def test_every_picture_exists_and_the_walk_takes_it(self):
        walk = read(os.path.join(ROOT, "tools", "guide_shots.cpp")) + read(
            os.path.join(ROOT, "scripts", "screenshots.sh"))
        guide = read(GUIDE)
        shown = re.findall(r"!\[[^\]]*\]\(([^)]+)\)", guide)
        self.assertTrue(shown)
        for link in shown:
            path = os.path.normpath(os.path.join(ROOT, "docs", link))
            self.assertTrue(os.path.isfile(path), link + " is missing")
            name = os.path.splitext(os.path.basename(link))[0]
            # Pictures are of the real program: each is one the walk takes.
            self.assertIn('"' + name + '"' if name != "scope-printout" else name, walk,
                          name + " is not taken by scripts/screenshots.sh")
        for link in re.findall(r"!\[[^\]]*\]\(([^)]+)\)", read(README)):
            self.assertTrue(os.path.isfile(os.path.join(ROOT, link)), link + " is missing")

    def test_no_picture_is_left_over(self):
        shown = {os.path.basename(l) for l in re.findall(r"\]\((img/[^)]+)\)", read(GUIDE))}
        for name in os.listdir(os.path.join(ROOT, "docs", "img")):
            self.assertIn(name, shown, "docs/img/" + name + " is in no section of the guide")

    def test_readme_links_the_guide(self):
        self.assertIn("(docs/guide.md)", read(README))


class Messages(unittest.TestCase):
    def test_quoted_messages_are_the_programs_own(self):
        """Each message in the troubleshooting tables, and each one quoted
        elsewhere, occurs in the program as quoted (line breaks as blanks, a
        number or a path written as <n>, <path>)."""
        guide = prose(read(GUIDE))
        trouble = section(guide, "Troubleshooting")
        quoted = [row.split("|")[1].strip() for row in trouble.splitlines()
                  if row.startswith("| `")]
        self.assertGreater(len(quoted), 30)
        quoted = [code_spans(q)[0] for q in quoted]
        quoted += [s for s in code_spans(guide) if "!" in s]
        texts = source_texts()
        for message in quoted:
            pattern = re.compile(message_pattern(message))
            self.assertTrue(any(pattern.search(t) for t in texts),
                            "not a message of the program: " + message)

    def test_the_offset_password_is_not_printed(self):
        lock = read(os.path.join(ROOT, "src", "gui", "shell", "offset_lock.cpp"))
        found = re.search(r'kServicePassword\s*=\s*"([^"]+)"', lock)
        if not found:
            self.skipTest("the service password is no longer a constant in offset_lock.cpp")
        for doc in (GUIDE, README):
            self.assertNotIn(found.group(1).lower(), read(doc).lower())


class CommandLines(unittest.TestCase):
    PROGRAM = re.compile(
        r"(?:^|\s)(?:build/bin/)?(Colmira3V42|colmira3v42|colmira-sensor-sim)(?=\s|$)(.*)")

    def command_lines(self):
        guide = read(GUIDE)
        lines = []
        for block in fenced_blocks(guide, "sh"):
            lines += block.splitlines()
        lines += code_spans(prose(guide))
        out = []
        for line in lines:
            m = self.PROGRAM.search(line.split("#")[0])
            if m:
                out.append(("sim" if m.group(1) == "colmira-sensor-sim" else "program",
                            m.group(2)))
        return out

    def test_options_and_commands_are_in_the_help(self):
        helps = {w: help_text(w) for w in PROGRAMS}
        if not all(helps.values()):
            self.skipTest("give --program and --sim to compare with their --help")
        lines = self.command_lines()
        self.assertTrue(any(w == "program" for w, _ in lines))
        self.assertTrue(any(w == "sim" for w, _ in lines))
        commands = set(re.findall(r"^  ([a-z]+)\b", helps["program"], flags=re.M))
        self.assertIn("send", commands)
        for which, args in lines:
            for option in re.findall(r"(?<![\w-])--[a-z][a-z-]*", args):
                if option != "--help":  # what prints the help
                    self.assertTrue(option in helps[which], which + " has no " + option)
            if which == "program":
                words = args.split()
                if words and not words[0].startswith("-"):
                    self.assertIn(words[0], commands, "no command " + words[0])
        faults = " ".join([a for w, a in lines if w == "sim"] + code_spans(read(GUIDE)))
        for kind in re.findall(r"--fault ([a-z0-9]+)", faults):
            self.assertTrue(re.search(r"\b" + kind + r"\b", helps["sim"]), "no fault " + kind)
        # Every command of the program has its place in the guide.
        used = {args.split()[0] for w, args in lines if w == "program" and args.split()}
        self.assertEqual(commands - used, set(), "commands the guide does not show")


if __name__ == "__main__":
    args = sys.argv[1:]
    for key in PROGRAMS:
        if "--" + key in args:
            i = args.index("--" + key)
            PROGRAMS[key] = args[i + 1]
            del args[i:i + 2]
    unittest.main(argv=[sys.argv[0]] + args)
