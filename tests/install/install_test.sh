#!/usr/bin/env bash
# Installs the built game into a temporary folder, or packages it, and checks what a user would get.
#   install_test.sh layout   BUILD APP_ID   the files land where the desktop looks, and validate
#   install_test.sh package  BUILD APP_ID [SANITIZED]   the .deb holds them and depends on
#                                           Debian's packages
#   install_test.sh userdirs BUILD APP_ID   the installed game leaves its install tree alone
set -euo pipefail

mode=$1
build=$(cd "$2" && pwd)
app_id=$3
sanitized=${4:-OFF}
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Width and height of a PNG, from its header.
png_size() {
    local bytes
    bytes=$(od -An -tu1 -j16 -N8 "$1" | tr -s ' \n' ' ')
    read -r w0 w1 w2 w3 h0 h1 h2 h3 <<<"$bytes"
    echo "$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3))x$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))"
}

# The package that ships a library file. With /lib a link to /usr/lib, dpkg knows each file by one
# of its names only, so each name is asked for.
package_of() {
    local real candidate
    real=$(readlink -f "$1")
    for candidate in "$1" "$real" "${real#/usr}" "/usr$1"; do
        if dpkg -S "$candidate" >/dev/null 2>&1; then
            dpkg -S "$candidate" | awk -F: 'NR == 1 { print $1 }'
            return
        fi
    done
}

install_into() {
    DESTDIR=$1 cmake --install "$build" --prefix /usr >/dev/null
}

check_layout() {
    local root=$work/root usr=$work/root/usr
    install_into "$root"

    for program in vesk vesk-config vesk-dungeon; do
        [[ -x $usr/bin/$program ]] || fail "bin/$program is missing or not executable"
    done
    for file in share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
        share/man/man6/vesk.6 share/man/man6/vesk-config.6 \
        share/vesk/vesk/enemy.csv share/vesk/vesk/item.csv share/vesk/vesk/icon.png; do
        [[ -s $usr/$file ]] || fail "$file is missing"
    done

    # Every data file the build made is installed, and nothing a run writes.
    for folder in vesk veskbgm skin; do
        local built installed
        built=$(cd "$build/game/$folder" && find . -type f ! -name '*.part' | sort)
        installed=$(cd "$usr/share/vesk/$folder" && find . -type f | sort)
        [[ $built == "$installed" ]] || fail "share/vesk/$folder differs from the build's game/$folder"
    done
    [[ -n $(ls -A "$usr/share/vesk/veskbgm") ]] || fail "share/vesk/veskbgm is empty"
    for written in snapshot replays custum score.dat continue.dat vesk.cfg ir.cfg online.cfg key.cfg oauth vesk.log; do
        [[ ! -e $usr/share/vesk/$written ]] || fail "share/vesk/$written is a player's file, not data"
    done
    local writable
    writable=$(find "$usr" -type f -perm /022)
    [[ -z $writable ]] || fail "installed files writable by others: $writable"

    # The icon in each size is a picture of that size; the screenshots are the game's window.
    for size in 16 32 48 64 128 256; do
        local icon=$usr/share/icons/hicolor/${size}x$size/apps/$app_id.png
        [[ -f $icon ]] || fail "the ${size}x$size icon is missing"
        [[ $(png_size "$icon") == "${size}x$size" ]] || fail "the ${size}x$size icon is $(png_size "$icon")"
    done
    for shot in title floor; do
        local png=$usr/share/vesk/screenshots/$shot.png
        [[ -f $png ]] || fail "screenshot $shot.png is missing"
        [[ $(png_size "$png") == 640x480 ]] || fail "screenshot $shot.png is $(png_size "$png")"
        grep -q "screenshots/$shot.png" "$usr/share/metainfo/$app_id.metainfo.xml" ||
            fail "the metainfo does not show $shot.png"
    done

    desktop-file-validate "$usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
    appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
    # The manual pages describe every option and key the programs' own usage texts name.
    local man6=$usr/share/man/man6 option key game_page config_page
    game_page=$(sed 's/\\-/-/g' "$man6/vesk.6")
    config_page=$(sed 's/\\-/-/g' "$man6/vesk-config.6")
    for option in $("$usr/bin/vesk" --help | grep -o -- '--[a-z-]*' | sort -u); do
        grep -qF -- "$option" <<<"$game_page" || fail "vesk.6 does not describe $option"
    done
    for key in $("$usr/bin/vesk-config" --help | awk '/^keys:/ { keys = 1; next } keys { print $1 }'); do
        grep -qwF -- "$key" <<<"$config_page" || fail "vesk-config.6 does not describe $key"
    done
    for page in vesk vesk-config; do
        local warnings
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$usr/share/man/man6/$page.6" 2>&1 >/dev/null)
        [[ -z $warnings ]] || fail "man page $page.6: $warnings"
    done
}

check_package() {
    (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null)
    local debs=("$work"/out/vesk_*.deb)
    [[ -f ${debs[0]} ]] || fail "cpack made no vesk_*.deb"
    local deb=${debs[0]} contents
    contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
    for path in ./usr/bin/vesk ./usr/bin/vesk-config ./usr/bin/vesk-dungeon ./usr/share/vesk/vesk/enemy.csv \
        ./usr/share/applications/$app_id.desktop ./usr/share/metainfo/$app_id.metainfo.xml \
        ./usr/share/icons/hicolor/256x256/apps/$app_id.png ./usr/share/man/man6/vesk.6; do
        grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
    done
    [[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "section is not games"
    [[ $(dpkg-deb -f "$deb" Architecture) == "$(dpkg --print-architecture)" ]] || fail "architecture"
    [[ -n $(dpkg-deb -f "$deb" Maintainer) ]] || fail "no maintainer"

    local depends
    depends=$(dpkg-deb -f "$deb" Depends | tr -d ' ' | tr ',' '\n' | sed 's/(.*//')
    for package in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libcurl4 libssl3 \
        fonts-ipafont-gothic; do
        grep -qxF "$package" <<<"$depends" || fail "Depends lacks $package"
    done
    # Every library a packaged program links comes from a package the .deb depends on. A sanitized
    # build links the sanitizers' runtimes, which no package of the game would.
    [[ $sanitized == OFF ]] || return 0
    local unpacked=$work/unpacked
    dpkg-deb -x "$deb" "$unpacked"
    for program in "$unpacked"/usr/bin/*; do
        for soname in $(objdump -p "$program" | awk '$1 == "NEEDED" {print $2}'); do
            local file owner
            file=$(ldconfig -p | awk -v so="$soname" '$1 == so && !found { print $NF; found = 1 }')
            [[ -n $file ]] || fail "$(basename "$program") links $soname, which this system lacks"
            owner=$(package_of "$file")
            [[ -n $owner ]] || fail "no package owns $file"
            grep -qxF "$owner" <<<"$depends" ||
                fail "$(basename "$program") links $soname from $owner, which Depends does not name"
        done
    done
}

check_userdirs() {
    local root=$work/root usr=$work/root/usr home=$work/home
    install_into "$root"
    mkdir -p "$home" "$work/cwd"
    local before after
    before=$(cd "$root" && find . -printf '%p %s %T@ %m\n' | sort)
    chmod -R a-w "$root"
    # A desktop start: no --root, the user's own folders. The developer keys P and L write a
    # snapshot (into a snapshot folder the player makes, as ever) and the state dump; a run the
    # autopilot plays to its fall keeps its replay.
    mkdir -p "$home/.local/share/vesk/snapshot"
    printf '30 -\n1 p\n5 -\n1 l\n30 -\n' >"$work/keys.txt"
    local status=0
    (cd "$work/cwd" && env -u VESK_DATA_DIR HOME="$home" XDG_DATA_HOME="$home/.local/share" \
        XDG_CONFIG_HOME="$home/.config" "$usr/bin/vesk" --headless --frames 90 --input "$work/keys.txt" \
        >"$work/out.txt" 2>&1) || status=$?
    [[ $status -eq 0 ]] || fail "the installed game exited with $status: $(cat "$work/out.txt")"
    (cd "$work/cwd" && env -u VESK_DATA_DIR HOME="$home" XDG_DATA_HOME="$home/.local/share" \
        XDG_CONFIG_HOME="$home/.config" "$usr/bin/vesk" --headless --render none --autopilot --seed 1 \
        --frames 300000 >"$work/out.txt" 2>&1) || status=$?
    [[ $status -eq 0 ]] || fail "the installed game's run exited with $status: $(cat "$work/out.txt")"
    chmod -R u+w "$root"
    after=$(cd "$root" && find . -printf '%p %s %T@ %m\n' | sort)
    # Whatever the game did, the install tree is as installed, and the working folder is empty.
    [[ $before == "$after" ]] || fail "the game changed its install tree: $(diff <(echo "$before") <(echo "$after"))"
    [[ -z $(ls -A "$work/cwd") ]] || fail "the game wrote into the folder it was started in: $(ls -A "$work/cwd")"
    local saves=$home/.local/share/vesk
    [[ -n $(find "$saves/snapshot" -name 'qel*.bmp') ]] || fail "the snapshot is not in the user's folders"
    [[ -f $saves/vesk.log ]] || fail "the state dump is not in the user's folders"
    [[ -n $(find "$saves/replays" -name '*.rpy') ]] || fail "the finished run's replay is not in the user's folders"
}

case $mode in
layout) check_layout ;;
package) check_package ;;
userdirs) check_userdirs ;;
*) fail "unknown mode $mode" ;;
esac
