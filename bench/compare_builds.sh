#!/bin/sh
# Runs the 8-bit build's scene benchmark and the 3D board build's together
# and prints, for every view both measure, the two frame times and their
# ratio (board / 8-bit), each build's time also over a plain fill of its own
# frame buffer.
# usage: bench/compare_builds.sh BUILD_FOLDER   (a build with -DQV_BENCH=ON)
set -eu
build=${1:-build/rel}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/scene_bench" --benchmark_format=json >"$work/dx.json" 2>/dev/null
"$build/scene_fx_bench" --benchmark_format=json >"$work/fx.json" 2>/dev/null
python3 - "$work/dx.json" "$work/fx.json" <<'PY'
import json, sys
def times(path):
    with open(path) as f:
        runs = json.load(f)["benchmarks"]
    return {r["name"]: r for r in runs if r.get("run_type", "iteration") == "iteration"}
dx, fx = times(sys.argv[1]), times(sys.argv[2])
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
print(f"{'view':34} {'8-bit ms':>9} {'board ms':>9} {'board/8-bit':>11} {'x_fill 8-bit':>12} {'x_fill board':>12}")
for name in dx:
    if name not in fx:
        continue
    a, b = dx[name], fx[name]
    ta = a["real_time"] * scale[a["time_unit"]]
    tb = b["real_time"] * scale[b["time_unit"]]
    print(f"{name:34} {ta:9.3f} {tb:9.3f} {tb / ta:11.2f} {a.get('x_fill', 0):12.2f} {b.get('x_fill', 0):12.2f}")
for name in fx:
    if name not in dx:
        b = fx[name]
        tb = b["real_time"] * scale[b["time_unit"]]
        extra = "".join(f" {k} {v:.3g}" for k, v in b.items() if k in ("textured_triangles_per_s", "items_per_second"))
        print(f"{name:34} {'':9} {tb:9.3f} {'(board only)':>11} {'':12} {b.get('x_fill', 0):12.2f}{extra}")
PY
