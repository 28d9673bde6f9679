#!/usr/bin/env bash
# A league week played by keys on a display of its own.
#
#   competition.sh [GAME_FOLDER]      (default build/release/game)
#
# The keys are timed for a release build: a sanitizer build shows its
# frames too slowly for them (the test suite of such a build runs the
# release folder, and skips when there is none).
# Copies the game folder to a scratch folder, starts its quorveldx there
# against an Xvfb server and, by keys alone: completes the training times
# (F12 held on the training screen), sets one-minute halves on the options
# screen, starts a league of four teams played once with one player team,
# plays its first week (the team sheet left with Return, the match itself
# played by nobody), saves the game as "road" and quits. Passes when
# "Saved Games/road.qvg" is 4633 bytes and holds the second week with every
# team played once. A screenshot of each step (PNG) is kept in the folder
# the script names at the end.
#
# Keys go down, stay down 0.15 s and come up (a quick press is missed by a
# game that reads the keys once a frame). Only the processes started here
# are ended, by their ids. Exits 77 (skipped) when Xvfb, xdotool or xwd is
# missing or Xvfb cannot start.
set -u

skip=77
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-$here/../../build/release/game}
if [ $# -eq 0 ] && [ ! -x "$game/quorveldx" ]; then
  echo "SKIP: no release build in $game"
  exit $skip
fi
limit_match=900   # seconds a played fixture may take (a slow build included)

for tool in Xvfb xdotool xwd python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit $skip
  fi
done
[ -x "$game/quorveldx" ] || { echo "FAIL: no quorveldx in $game"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/qv-competition.XXXXXX") || exit 1
shots=$work/shots
mkdir -p "$shots"
xvfb=""
started=""

cleanup() {
  for pid in $started $xvfb; do
    kill -0 "$pid" 2>/dev/null && kill -TERM "$pid" 2>/dev/null
  done
  sleep 0.5
  for pid in $started $xvfb; do
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
  done
  wait 2>/dev/null
  rm -rf "$work/game"
  echo "screenshots: $shots"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  shot "failure"
  echo "---- qvdebug.txt"
  tail -20 "$work/game/qvdebug.txt" 2>/dev/null
  exit 1
}

alive() { kill -0 "$1" 2>/dev/null; }

# An xwd image (ZPixmap, 24 or 32 bits a pixel) to PNG, with nothing beyond
# the standard library; also a test of points (640 x 480 coordinates scaled
# to the image) against a colour: status 0 when every one has it.
cat >"$work/xwd.py" <<'PY'
import struct, sys, zlib

def read(path):
    data = open(path, 'rb').read()
    header = struct.unpack('>25I', data[:100])
    size, _, _, depth, width, height = header[:6]
    order, bpp, bytes_per_line = header[7], header[11], header[12]
    ncolors = header[19]
    pixels = data[size + 12 * ncolors:]
    return width, height, bpp, bytes_per_line, order, pixels

def rows(width, height, bpp, bpl, order, pixels):
    step = bpp // 8
    for y in range(height):
        line = pixels[y * bpl:(y + 1) * bpl]
        out = bytearray()
        for x in range(width):
            p = line[x * step:(x + 1) * step]
            v = int.from_bytes(p, 'little' if order == 0 else 'big')
            out += bytes(((v >> 16) & 255, (v >> 8) & 255, v & 255))
        yield bytes(out)

def png(path, width, height, lines):
    raw = b''.join(b'\0' + line for line in lines)
    def chunk(kind, body):
        c = struct.pack('>I', len(body)) + kind + body
        return c + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(raw, 6)))
        f.write(chunk(b'IEND', b''))

command, source = sys.argv[1], sys.argv[2]
w, h, bpp, bpl, order, pixels = read(source)
if command == 'png':
    png(sys.argv[3], w, h, rows(w, h, bpp, bpl, order, pixels))
elif command == 'colour':
    want = int(sys.argv[3], 16)
    sx, sy = w / 640.0, h / 480.0
    step = bpp // 8
    points = [int(v) for v in sys.argv[4:]]
    for x, y in zip(points[0::2], points[1::2]):
        at = int(y * sy) * bpl + int(x * sx) * step
        v = int.from_bytes(pixels[at:at + step], 'little' if order == 0 else 'big')
        if v & 0xffffff != want:
            sys.exit(1)
PY

# The saved game's second week with every team played once: the league's
# record starts at byte 1 (week at +2, rows of 20 bytes from +28, played
# at +6 of a row).
cat >"$work/saved.py" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
if len(data) != 4633:
    sys.exit('the saved game is %d bytes' % len(data))
league = data[1:4071]
teams, week, next_fixture = league[1], league[2], league[1308]
played = [struct.unpack_from('<h', league, 28 + 20 * r + 6)[0] for r in range(teams)]
if teams != 4 or week != 1 or next_fixture != 0 or played != [1, 1, 1, 1]:
    sys.exit('teams %d week %d next fixture %d played %s' % (teams, week, next_fixture, played))
print('saved game: 4633 bytes, week 2, every team played once')
PY

if [ "$(python3 -c 'print(1)')" != 1 ]; then echo "SKIP: python3 does not run"; exit $skip; fi

# Xvfb picks a free display itself and writes its number to descriptor 3.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  alive "$xvfb" || break
  sleep 0.1
done
number=$(tr -dc '0-9' <"$work/display" 2>/dev/null)
if [ -z "$number" ] || ! alive "$xvfb"; then
  echo "SKIP: Xvfb could not start:"
  cat "$work/xvfb.log"
  exit $skip
fi
export DISPLAY=":$number"

cp -r "$game" "$work/game" || fail "the game folder cannot be copied"
rm -f "$work/game/sys/soccer.opt" "$work/game/Saved Games/"*.qvg
(cd "$work/game" && exec ./quorveldx) >"$work/output" 2>&1 &
started=$!

window=""
for _ in $(seq 300); do
  alive "$started" || fail "the game ended before its window appeared"
  window=$(xdotool search --onlyvisible --name '^Quorvel' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared"
xdotool windowfocus "$window" 2>/dev/null

step=0
shot() {
  step=$((step + 1))
  local name
  name=$(printf '%02d-%s' "$step" "$1")
  if xwd -silent -root >"$work/frame.xwd" 2>/dev/null && [ -s "$work/frame.xwd" ]; then
    python3 "$work/xwd.py" png "$work/frame.xwd" "$shots/$name.png" || echo "no PNG for $name"
  else
    echo "no screenshot for $name"
  fi
}
key() {
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
  sleep "${2:-0.35}"
}
keys() { for k in "$@"; do key "$k"; done; }
hold() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
  sleep 0.5
}
gone() { alive "$started" || fail "the game ended at step $step"; }

# The title picture, then the main menu (cursor on "Single Game"). The
# game's window fills the screen, which is what the screenshots take.
sleep 4
window=$(xdotool search --onlyvisible --name '^Quorvel' 2>/dev/null | tail -1)
xdotool windowfocus "$window" 2>/dev/null
shot title
key space 3
gone
shot main-menu

# Training: every exercise completed by the hidden key.
keys Down Return
sleep 1
shot training
hold F12 1
shot best-times
key Escape 2
gone

# Options: half length to 02:00 and back to 01:00; Return writes the file.
keys Down Down Down Down Return
sleep 1
keys Right Left
shot options
key Return 2
gone
[ -s "$work/game/sys/soccer.opt" ] || fail "the options file was not written"

# Competitions -> League, four teams played once, points as they are.
keys Up Up Up Return
sleep 1
shot new-competition
keys Down Return
sleep 1
shot setup-league
key Return 1
shot team-grid
# Team 0 a player team (computer, then player), teams 1 to 3 computer
# teams, then over to the last column and down past the last team to OK.
teams=$(($(stat -c %s "$work/game/Team Data/default.tdt") / 771))
keys Return Return
for _ in 1 2 3; do keys Down Return; done
keys Right Right
for _ in $(seq $((3 + 2 * 27)) $((teams - 2))); do key Down 0.2; done
shot teams-picked
keys Down Return
sleep 2
gone
shot competition

# Points of a colour in the screen (640 x 480 coordinates).
coloured() {
  xwd -silent -root >"$work/probe.xwd" 2>/dev/null && [ -s "$work/probe.xwd" ] &&
    python3 "$work/xwd.py" colour "$work/probe.xwd" "$@"
}
# The competition screen with the cursor on "Play" (or "OK"): that button
# filled with the bar colour round its name (the league panel is 540 x 192,
# centred; the panel itself lets the attract show through).
bar=2656ac
on_screen() { coloured $bar 526 322 576 322 526 334 576 334; }

# The team sheet: its "OK" button, where the cursor starts, is filled
# with the bar colour (three points of it).
on_team_sheet() { coloured $bar 294 412 312 406 288 443; }

# "Play" twice (the week's two fixtures), then "OK" for the next week. A
# played fixture shows the team sheet (left with Return),
# then the match, which ends by itself.
for fixture in 1 2; do
  key Return 3
  waited=0
  while ! on_screen; do
    gone
    if on_team_sheet; then
      shot "fixture-$fixture-still"
      key Return 1
    fi
    sleep 2
    waited=$((waited + 3))
    [ $waited -lt $limit_match ] || fail "fixture $fixture did not end"
  done
  shot "fixture-$fixture-decided"
done
key Return 2
shot week-2

# Save: two to the left of "Play"; the name, Return.
keys Left Left Return
sleep 1
keys r o a d
shot save-name
key Return 2
shot saved
# Quit: one more to the left; its question answered yes.
keys Left Return
sleep 1
shot quit-question
keys Right Return
sleep 2
gone
shot main-menu-again

saved="$work/game/Saved Games/road.qvg"
[ -f "$saved" ] || fail "no saved game"
python3 "$work/saved.py" "$saved" || fail "the saved game is not the second week"

# Quit the game from the main menu (cursor still on "Competitions").
keys Up Up Up Return
for _ in $(seq 100); do
  alive "$started" || break
  sleep 0.1
done
shot end
echo "ok: a league week played, saved and quit"
exit 0
