#!/usr/bin/env python3
"""Prints the include circles of Source/: the strongly connected groups of files.

A file points at each file it includes ("..."); a header points at each .cpp
whose first include it is and whose name begins with the header's (the .cpp
that defines what the header declares). A group of two or more files is a
circle; each is printed with its size and its files counted by folder, with
-v its files too.

    tools/include_circles.py [ROOT] [-v]
"""
import collections
import os
import re
import sys


def main():
    args = [a for a in sys.argv[1:] if a != "-v"]
    verbose = "-v" in sys.argv[1:]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..")
    src = os.path.join(root, "Source")
    files = {}
    for folder, _, names in os.walk(src):
        for name in names:
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                with open(path, errors="replace") as f:
                    files[os.path.relpath(path, src)] = f.read()
    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

    def resolve(including, name):
        for candidate in (name, os.path.join(os.path.dirname(including), name)):
            candidate = os.path.normpath(candidate)
            if candidate in files:
                return candidate
        return None

    edges = collections.defaultdict(set)
    for path, text in files.items():
        names = include.findall(text)
        for name in names:
            target = resolve(path, name)
            if target:
                edges[path].add(target)
        if path.endswith(".cpp") and names:
            header = resolve(path, names[0])
            if header and os.path.basename(path)[:-4].startswith(os.path.basename(header)[:-2]):
                edges[header].add(path)

    # Tarjan's strongly connected components, without recursion.
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = 0
    for start in sorted(files):
        if start in index:
            continue
        work = [(start, iter(sorted(edges[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges[child]))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))

    for group in sorted(groups, key=len, reverse=True):
        folders = collections.Counter(p.split(os.sep)[0] if os.sep in p else "(root)" for p in group)
        print(len(group), ", ".join(f"{k} {v}" for k, v in sorted(folders.items())))
        if verbose:
            for path in group:
                print("   ", path)


if __name__ == "__main__":
    main()
