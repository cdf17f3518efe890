#!/usr/bin/env python3
"""Writes gui.qrnm, the model file of the GUI tests (run from this folder)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from make_models import Builder  # noqa: E402

b = Builder()
# 100 x 40 at 2D (200, 80)-(300, 120), drawn over the scene at depth 850.
b.model("Panel", [b.quad(-50, -20, 50, 20)], translation=(-262, 850, 284))
b.model("Mark", [b.quad(-8, -8, 8, 8)], translation=(0, 860, 0))
b.save_json(os.path.join(os.path.dirname(os.path.abspath(__file__)), "gui.qrnm"))
