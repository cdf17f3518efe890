#!/usr/bin/env python3
"""The idle main menu's cost, for builds side by side in the same run.

Each build plays the demo headless (SDL_VIDEODRIVER=dummy, SDL_AUDIODRIVER=dummy)
to the main menu, lets it settle, then leaves it idle in real time, frames
paced by the frame timer, between two marker shots. Between the markers the
script reads from /proc: frames per wall second (the frames are fixed at
1/60 s of game time, so their count is known), the process's CPU time (user
and system, every thread) as a share of one core, and its context switches
per second (every thread, voluntary and not). The builds of a round run at
the same time, so that they share the machine's load; the load average is
printed with each round.

    tools/idle_menu.py ROUNDS NAME=BINARY:DEMO_FOLDER [NAME=BINARY:DEMO_FOLDER ...]
"""
import glob
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

TICKS = os.sysconf('SC_CLK_TCK')
IDLE_SECONDS = 30
SCRIPT = f"""frame 0.05
wait state 16
click 512 384
wait state 0 timeout 60
wait 25
speed real
frame 0.0166667
wait 25
shot idle_start
wait {IDLE_SECONDS}
shot idle_end
quit
"""


def cpu_seconds(pid):
    fields = open(f'/proc/{pid}/stat').read().rsplit(')', 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def context_switches(pid):
    count = 0
    for status in glob.glob(f'/proc/{pid}/task/*/status'):
        try:
            for line in open(status):
                if 'ctxt_switches' in line:
                    count += int(line.split()[1])
        except OSError:
            pass  # a thread that ended meanwhile
    return count


def run(name, binary, demo, script, results):
    home = tempfile.mkdtemp(prefix='idle-menu-')
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=home + '/.local/share', SDL_VIDEODRIVER='dummy',
               SDL_AUDIODRIVER='dummy', AMBERHARBOR_REPLAY=script)
    game = subprocess.Popen([binary], cwd=demo, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    marks = {}
    while game.poll() is None and len(marks) < 2:
        logs = glob.glob(home + '/.local/share/*/*/log.html')
        text = open(logs[0], errors='replace').read() if logs else ''
        for mark in ('idle_start', 'idle_end'):
            if mark not in marks and 'shot ' + mark in text:
                marks[mark] = (time.monotonic(), cpu_seconds(game.pid), context_switches(game.pid))
        time.sleep(0.01)
    game.wait()
    subprocess.run(['rm', '-rf', home])
    if len(marks) < 2:
        results[name] = None
        return
    (t0, cpu0, switches0), (t1, cpu1, switches1) = marks['idle_start'], marks['idle_end']
    wall = t1 - t0
    results[name] = (IDLE_SECONDS * 60 / wall, 100 * (cpu1 - cpu0) / wall, (switches1 - switches0) / wall)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    rounds = int(sys.argv[1])
    builds = [argument.split('=', 1) for argument in sys.argv[2:]]
    with tempfile.NamedTemporaryFile('w', suffix='.play', delete=False) as file:
        file.write(SCRIPT)
        script = file.name
    measured = {name: [] for name, _ in builds}
    for round_number in range(rounds):
        results = {}
        threads = [threading.Thread(target=run, args=(name, *where.split(':'), script, results))
                   for name, where in builds]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        load = ' '.join(open('/proc/loadavg').read().split()[:3])
        print(f'round {round_number + 1}, load {load}: ' + '  '.join(
            f'{name} {v[0]:.2f} fps {v[1]:.2f} % {v[2]:.0f} cs/s' if v else f'{name} FAILED'
            for name, v in results.items()), flush=True)
        for name, value in results.items():
            if value:
                measured[name].append(value)
    os.unlink(script)
    for name, values in measured.items():
        for i, what in enumerate(('frames per second', '% of a core', 'context switches per second')):
            xs = sorted(v[i] for v in values)
            if xs:
                print(f'{name}: {what} min {xs[0]:.2f} median {statistics.median(xs):.2f} max {xs[-1]:.2f}')


if __name__ == '__main__':
    main()
