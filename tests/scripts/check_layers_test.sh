#!/usr/bin/env bash
# scripts/check-layers on small planted trees: what it lets through and what it refuses, with its reason.
set -uo pipefail
script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers
failures=0

# case NAME EXPECTED_EXIT EXPECTED_MESSAGE FILE:INCLUDE...
case_() {
    local name=$1 want=$2 message=$3
    shift 3
    local tree
    tree=$(mktemp -d)
    for spec in "$@"; do
        local file=${spec%%:*} include=${spec#*:}
        mkdir -p "$tree/$(dirname "$file")"
        [ -n "$include" ] && echo "#include \"$include\"" >>"$tree/$file" || touch "$tree/$file"
    done
    local out rc
    out=$("$script" "$tree" 2>&1)
    rc=$?
    rm -rf "$tree"
    if [ "$rc" != "$want" ] || [[ $out != *"$message"* ]]; then
        echo "FAIL $name: exit $rc (want $want), output: ${out:-<none>} (want: $message)"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

case_ "down the layers" 0 "" gfx/draw.cpp:config/ini.h ui/wnd.cpp:gfx/draw.h shell/game.cpp:screens/flow.h
case_ "own folder and system headers" 0 "" rules/chain.cpp:rules/gamerules.h rules/gun.cpp:
case_ "tools and tests sit outside" 0 "" tools/playtest/bot.cpp:shell/game.h tests/ui/x.cpp:screens/hero.h
case_ "an upward include" 1 "config/ini.cpp includes ui/wnd.h, which does not sit below it" config/ini.cpp:ui/wnd.h
case_ "the rules reach for the scene" 1 "rules/gun.cpp includes scene/gamescene.h" rules/gun.cpp:scene/gamescene.h
case_ "side by side" 1 "gfx/font.cpp includes sound/sound.h" gfx/font.cpp:sound/sound.h
case_ "a folder circle" 1 "in a circle" gfx/a.cpp:sound/b.h sound/b.cpp:gfx/a.h
case_ "a folder without a layer" 1 "folder widgets/, which has no layer" widgets/button.cpp:ui/wnd.h

exit $((failures > 0))
