#!/usr/bin/env python3
"""Holds the core's arcsine (build/bin/cranebase-arcsin) against mpmath on a million arguments.

    python3 tools/check_arcsin.py [COUNT] [SEED]

Arguments: random ones over [-1, 1] and over many binades, and the hard ones: just above 2^-32
(the smallest arguments evaluated), near 2^-32 * cbrt(6) (where x^3/6 is half a unit of x, so the
answers lie extremely close to rounding midpoints), the last thousands of values below 1 and
above 1/2. Every answer must be the value mpmath rounds to nearest (ties to
even) at 64 significant bits; mpmath's own result is taken at 200 bits and, where that lies within
2^-180 of a midpoint, again at 2000 bits. Needs python3-mpmath. Takes a few minutes.
"""
import os
import random
import subprocess
import sys

import mpmath

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOL = os.path.join(ROOT, "build", "bin", "cranebase-arcsin")


def encode(value):
    """Exact encoding (sign|biased exponent, significand) of an mpf with at most 64 bits."""
    if value == 0:
        return (0x8000 if mpmath.sign(value) < 0 else 0, 0)
    sign = 0x8000 if value < 0 else 0
    man, exp = mpmath.mpf(abs(value)).man_exp
    length = int(man).bit_length()
    biased = exp + length - 1 + 16383
    assert length <= 64 and biased >= 1
    return (sign | biased, int(man) << (64 - length))


def decode(sign_exponent, significand):
    biased = sign_exponent & 0x7FFF
    value = mpmath.mpf(significand) * mpmath.mpf(2) ** (max(biased, 1) - 16383 - 63)
    return -value if sign_exponent & 0x8000 else value


def nearest(value, precision_bits):
    """value (an mpf at high precision) rounded to 64 bits, and whether the rounding was close."""
    sign = 0x8000 if value < 0 else 0
    magnitude = abs(value)
    fraction, exponent = mpmath.frexp(magnitude)  # magnitude = fraction * 2^exponent, [1/2, 1)
    scaled = fraction * mpmath.mpf(2) ** 64
    whole = int(mpmath.floor(scaled))
    rest = scaled - whole
    close = abs(rest - mpmath.mpf(0.5)) < mpmath.mpf(2) ** (64 - precision_bits + 20)
    if rest > 0.5 or (rest == 0.5 and whole % 2 == 1):
        whole += 1
    if whole == 2**64:
        whole = 2**63
        exponent += 1
    return (sign | (exponent - 1 + 16383), whole), close


def reference(sign_exponent, significand):
    x = decode(sign_exponent, significand)
    if x == 0:
        return (sign_exponent, significand)
    for bits in (200, 2000):
        with mpmath.workprec(bits):
            result, close = nearest(mpmath.asin(x), bits)
        if not close:
            return result
    raise RuntimeError("undecided at 2000 bits: %04x %016x" % (sign_exponent, significand))


def arguments(count, seed):
    rng = random.Random(seed)
    out = []
    # The last values below 1 and above 1/2, and just above 2^-32.
    for k in range(1, 20001):
        out.append((0x3FFE, 2**64 - k))
        out.append((0x3FFE, 2**63 + k))
        out.append((0x3FFF - 32, 2**63 + k))
        out.append((0x3FFF - 33, 2**64 - k))
    # Around 2^-32 cbrt(6), where asin x - x ~ x^3/6 is half a unit of x: every answer there lies
    # within 2^-47 units of a rounding midpoint.
    centre = int(mpmath.cbrt(6) * mpmath.mpf(2) ** 63)
    for k in range(-20000, 20000):
        out.append((0x3FFF - 32, centre + k))
    # Near +-1 at wider spacing, and values whose distance below 1 is a power of two.
    for _ in range(40000):
        out.append((0x3FFE, 2**64 - rng.randrange(1, 2**rng.randrange(1, 62))))
    for shift in range(1, 64):
        out.append((0x3FFE, 2**64 - 2**shift))
    while len(out) < count:
        kind = rng.randrange(3)
        if kind == 0:  # uniform over [-1, 1]
            biased = 0x3FFE
            significand = rng.getrandbits(64) | 2**63
            if rng.randrange(2):
                biased -= rng.randrange(0, 3)
        elif kind == 1:  # any binade down to 2^-40
            biased = 0x3FFE - rng.randrange(0, 40)
            significand = rng.getrandbits(64) | 2**63
        else:  # sparse significands
            biased = 0x3FFE - rng.randrange(0, 34)
            significand = 2**63
            for _ in range(rng.randrange(1, 5)):
                significand |= 2 ** rng.randrange(64)
        sign = 0x8000 if rng.randrange(2) else 0
        out.append((sign | biased, significand))
    return out[:count]


def main():
    mpmath.mp.prec = 128  # holds every extended value exactly
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 12
    args = arguments(count, seed)
    text = "".join("%04x %016x\n" % a for a in args)
    run = subprocess.run([TOOL], input=text, capture_output=True, text=True, check=True)
    sys.stderr.write(run.stderr)
    answers = run.stdout.split("\n")
    wrong = 0
    for i, (se, m) in enumerate(args):
        got = tuple(int(field, 16) for field in answers[i].split())
        expected = reference(se, m)
        if got != expected:
            wrong += 1
            if wrong <= 10:
                print("asin(%04x %016x): ours %04x %016x, mpmath %04x %016x"
                      % (se, m, got[0], got[1], expected[0], expected[1]))
    print("check_arcsin: %d arguments, %d not correctly rounded" % (len(args), wrong))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
