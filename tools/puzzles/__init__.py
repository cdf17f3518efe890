"""The puzzles' scenes and Greta's Workshop where they hang, one module a
puzzle (tools/make_puzzles.py runs them)."""
