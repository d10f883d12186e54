"""Counts what a test step did, for tool/test's summary.

    test_counts.py junit FILE    a ctest run, from its --output-junit file
    test_counts.py gtest FILE    one GoogleTest program's output (the end-to-end driver)

Prints "PASSED FAILED SKIPPED" on the first line, then one line per skipped test with its
reason, then one line per problem with the step itself. Exits 0 when the step ran and nothing
failed, 1 otherwise.

A skip counts as skipped only when its reason begins with "not on this build: " (the test
cannot apply to the build it runs in); any other skip is counted as a failure, since under the
bench every test that can apply must run. A step in which no test ran fails.
"""

import re
import sys
import xml.etree.ElementTree as ElementTree

ALLOWED_SKIP = "not on this build: "


def skip_reason(output):
    """The message after GoogleTest's "file:line: Skipped" line, or "" when there is none."""
    match = re.search(r"Skipped\r?\n(.*?)\r?\n", output)
    return match.group(1).strip() if match else ""


def from_junit(path):
    passed = failed = 0
    skipped, problems = [], []
    for case in ElementTree.parse(path).getroot().iter("testcase"):
        name, status = case.get("name"), case.get("status")
        output = case.findtext("system-out") or ""
        if status == "run":
            passed += 1
        elif status == "notrun" and case.find("skipped") is not None:
            reason = skip_reason(output)
            if reason.startswith(ALLOWED_SKIP):
                skipped.append((name, reason))
            else:
                failed += 1
                problems.append(f"{name} skipped where it must run: {reason or 'no reason given'}")
        elif status == "disabled":
            continue
        else:
            failed += 1
    return passed, failed, skipped, problems


def from_gtest(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read().replace("\r\n", "\n")
    problems = []
    ran = re.findall(r"^\[==========\] (\d+) tests? from .* ran\.", text, re.M)
    if not ran:
        problems.append("the test program did not finish its run (no closing line)")
    elif int(ran[-1]) == 0:
        problems.append("the test program ran no tests")
    passed = len(re.findall(r"^\[       OK \] ", text, re.M))
    failed = len(re.findall(r"^\[  FAILED  \] .*\(\d+ ms\)$", text, re.M))
    skipped = []
    for match in re.finditer(r"^\[ RUN      \] (\S+)\n(.*?)^\[  SKIPPED \] \1 ", text, re.M | re.S):
        name, reason = match.group(1), skip_reason(match.group(2))
        if reason.startswith(ALLOWED_SKIP):
            skipped.append((name, reason))
        else:
            failed += 1
            problems.append(f"{name} skipped where it must run: {reason or 'no reason given'}")
    return passed, failed, skipped, problems


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("junit", "gtest"):
        sys.exit("usage: test_counts.py junit|gtest FILE")
    read = from_junit if sys.argv[1] == "junit" else from_gtest
    try:
        passed, failed, skipped, problems = read(sys.argv[2])
    except (OSError, ElementTree.ParseError) as error:
        passed, failed, skipped, problems = 0, 0, [], [f"no test results: {error}"]
    if passed + failed + len(skipped) == 0 and not problems:
        problems.append("no tests ran")
    print(passed, failed, len(skipped))
    for name, reason in skipped:
        print(f"  skipped: {name}: {reason}")
    for problem in problems:
        print(f"  {problem}")
    sys.exit(0 if failed == 0 and not problems else 1)


if __name__ == "__main__":
    main()
