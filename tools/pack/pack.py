#!/usr/bin/env python3
"""Placeholder until the packer lands: makes the bundle folder."""
import argparse
import pathlib

parser = argparse.ArgumentParser()
parser.add_argument("--content")
parser.add_argument("--out")
args = parser.parse_args()
pathlib.Path(args.out).mkdir(parents=True, exist_ok=True)
