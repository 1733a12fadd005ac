#!/usr/bin/env bash
# Checks that the includes in src point one way, and that the game sees none of the libraries
# behind the platform, not even through another header.
set -euo pipefail
cd "$(dirname "$0")/../src"

# Prints each tie between two folders, for tsort to refuse a circle.
grep -r --include='*.h' --include='*.cpp' '^#include' -- * | awk -F'[:"<>]' '
    function layer(path, top) {
        top = path; sub("/.*", "", top)
        return top in may ? top : "behaviours"
    }
    function folder(path, words) {
        split(path, words, "/")
        return words[1] == "platform" ? words[1] "/" words[2] : words[1]
    }
    function refuse(text) { print "src/" text > "/dev/stderr"; failed = 1 }

    BEGIN {
        may["platform"]   = "platform"
        may["core"]       = "platform core"
        may["art"]        = "platform art"
        may["server"]     = "platform core server"
        may["behaviours"] = "platform core behaviours"
        may["scenes"]     = "platform core behaviours art scenes"
        may["app"]        = "platform core behaviours scenes server app"
    }
    /<(SDL|GLES|bt[A-Z]|Bullet|LinearMath|alc?\.h|alext|enet|sqlite|httplib|sodium)/ { sees[$1] = $3 }
    /^[^<]*"/ {
        from[NR] = $1; to[NR] = $3
        if (!index(may[layer($1)], layer($3))) refuse($1 " may not include " $3)
        print folder($1), folder($3)
    }
    END {
        do {
            spread = 0
            for (i in from) {
                if (to[i] in sees && !(from[i] in sees)) { sees[from[i]] = sees[to[i]]; spread = 1 }
            }
        } while (spread)
        for (file in sees) if (layer(file) !~ /platform|server|app/) refuse(file " sees " sees[file])
        exit failed
    }' | tsort >/dev/null
