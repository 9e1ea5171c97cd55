"""When, at which commit and on how busy a machine a bench run took its
figures: the line bench/hosts.py and bench/report.py end on, so a page that
quotes them can say which run it shows."""
import os
import subprocess
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))


def load():
    return ", ".join(f"{x:.1f}" for x in os.getloadavg())


def now():
    return time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())


def commit():
    """The tree measured, taken before the run (hosts.py's plot then changes it)."""
    return subprocess.run(["git", "-C", ROOT, "describe", "--always", "--dirty"], capture_output=True,
                          text=True).stdout.strip() or "unknown"


def the_run(started, load_at_start, tree):
    """When, on what and on how busy a machine the figures were taken."""
    return (f"Run from {started} to {now()} at commit {tree}, on {os.cpu_count()} cores; load average "
            f"(1, 5 and 15 minutes) at the start {load_at_start}, at the end {load()}.")
