# Shared steps of the Windows cross builds, sourced by scripts/test-windows-core and
# scripts/build-windows (POSIX sh; not run on its own). The caller sets NAME (its own
# name, for messages) and ROOT (the checkout); this file sets
#   CACHE   built-once dependencies, outside the checkout ($CVL_WINDOWS_CACHE,
#           default ~/.cache/recursion-lab-windows)
#   JOBS    parallel build jobs
#   WINE, WINESERVER   after win_find_wine
#   GLPK    after win_glpk: GLPK built for Windows (include/ and lib/libglpk.a)

CACHE=${CVL_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/recursion-lab-windows}
JOBS=$(nproc)
GLPK_VERSION=5.0

# Installs the Debian packages named that are not installed yet.
win_install_packages() {
    missing=""
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing="$missing $p"
        fi
    done
    if [ -n "$missing" ]; then
        if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
        echo "$NAME: installing$missing"
        $SUDO apt-get update -qq
        # shellcheck disable=SC2086
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
    fi
}

win_find_wine() {
    if command -v wine64 >/dev/null 2>&1; then
        WINE=wine64
    elif [ -x /usr/lib/wine/wine64 ]; then
        WINE=/usr/lib/wine/wine64
    else
        echo "$NAME: wine64 not found" >&2
        exit 1
    fi
    WINESERVER=wineserver
    if [ -x /usr/lib/wine/wineserver64 ]; then WINESERVER=/usr/lib/wine/wineserver64; fi
}

# Fetches a Debian source package's files with apt-get source into $1/source, through
# a private source list (the machine's own apt setup is left alone); apt checks them
# against the archive's signed index. $2 is the package, with "=version" if pinned.
win_fetch_source() {
    mkdir -p "$1/lists/partial" "$1/source"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
        >"$1/sources.list"
    APT="-o Dir::Etc::SourceList=$1/sources.list -o Dir::Etc::SourceParts=/dev/null -o Dir::State::Lists=$1/lists -o APT::Sandbox::User=root"
    # shellcheck disable=SC2086
    apt-get $APT update -qq
    # shellcheck disable=SC2086
    (cd "$1/source" && apt-get $APT source --download-only -qq "$2")
}

# GLPK for Windows, built once: it has no Windows package.
win_glpk() {
    GLPK="$CACHE/glpk-$GLPK_VERSION-x86_64-w64-mingw32"
    if [ -f "$GLPK/lib/libglpk.a" ]; then
        return
    fi
    echo "=== GLPK $GLPK_VERSION for Windows (once, into $GLPK)"
    work="$CACHE/glpk-build"
    rm -rf "$work"
    win_fetch_source "$work" "glpk=$GLPK_VERSION-1"
    tar -xzf "$work/source/glpk_$GLPK_VERSION.orig.tar.gz" -C "$work"
    (
        cd "$work/glpk-$GLPK_VERSION"
        # __WOE__ selects GLPK's own Windows code (strerror_s, gmtime_s, strtok_s).
        ./configure -q --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
            CFLAGS="-O2 -D__WOE__" --disable-shared >/dev/null
        # The library alone; its command-line tools are not needed.
        make -s -j"$JOBS" -C src >/dev/null
        mkdir -p "$GLPK/lib" "$GLPK/include"
        cp src/.libs/libglpk.a "$GLPK/lib/"
        cp src/glpk.h "$GLPK/include/"
    )
    rm -rf "$work"
}

# Wine with a private prefix ($1), no dialogs, no downloads of its add-ons, and no
# display unless the caller sets one afterwards. The wine server is stopped on exit.
win_start_prefix() {
    export WINEPREFIX="$1"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export DISPLAY=""
    trap '"$WINESERVER" -k 2>/dev/null || true' EXIT
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "=== wine: first start of the prefix (slow once)"
        timeout 600 "$WINE" wineboot --init >/dev/null 2>&1 || true
        "$WINESERVER" -w
    fi
}
