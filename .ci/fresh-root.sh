# Pristine Debian 12 roots for CI steps that must prove what a brand-new machine does.
# Sourced by a step (POSIX sh, run as root). Use:
#
#     . .ci/fresh-root.sh
#     fresh_root_unpack               # a fresh copy of the base system in $FRESH_ROOT
#     fresh_root_clone                # this checkout's HEAD cloned to /root/project in it
#     fresh_root_run 'cd /root/project && ./scripts/run-tests'
#
# The base system is debootstrap's minbase with git and ca-certificates, nothing else; its tar is
# kept in $FRESH_ROOT_CACHE to speed later runs (delete it to start over; without a writable cache
# every run builds the base anew). The host's apt sources are copied into every fresh copy.
# /proc, /sys and /dev are bound into the root while a command runs and unmounted when the shell
# exits, however it exits (success, failure, Ctrl-C).

FRESH_ROOT_SUITE=bookworm
FRESH_ROOT_CACHE=${FRESH_ROOT_CACHE:-/var/cache/recursion-lab-ci}
FRESH_ROOT=${FRESH_ROOT:-/var/tmp/recursion-lab-ci/fresh-root}
FRESH_ROOT_MOUNTS=""

fresh_root_log() {
    echo "fresh-root: $*"
}

# The first Debian mirror in the host's apt sources (deb822 or one-line form), security excluded.
fresh_root_mirror() {
    mirror=$(cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
        awk '/^URIs:/ { print $2 } /^deb / { for (i = 2; i <= NF; i++) if ($i ~ /:\/\//) { print $i; break } }' |
        grep -v security | grep '/debian/*$' | head -n 1 || true)
    echo "${mirror:-http://deb.debian.org/debian}"
}

# Builds the base system's tar when it is not cached yet; sets FRESH_ROOT_BASE to its path.
fresh_root_base() {
    if mkdir -p "$FRESH_ROOT_CACHE" 2>/dev/null && [ -w "$FRESH_ROOT_CACHE" ]; then
        FRESH_ROOT_BASE=$FRESH_ROOT_CACHE/$FRESH_ROOT_SUITE-minbase.tar
    else
        FRESH_ROOT_BASE=$(dirname "$FRESH_ROOT")/$FRESH_ROOT_SUITE-minbase.tar
        rm -f "$FRESH_ROOT_BASE"
    fi
    [ -s "$FRESH_ROOT_BASE" ] && return 0

    if ! command -v debootstrap >/dev/null 2>&1; then
        fresh_root_log "installing debootstrap"
        apt-get -o DPkg::Lock::Timeout=900 update -qq
        DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends debootstrap >/dev/null
    fi
    staging=$(dirname "$FRESH_ROOT")/debootstrap
    fresh_root_remove "$staging"
    mkdir -p "$staging"
    mirror=$(fresh_root_mirror)
    fresh_root_log "debootstrap $FRESH_ROOT_SUITE from $mirror"
    if ! debootstrap --variant=minbase --include=git,ca-certificates "$FRESH_ROOT_SUITE" "$staging" \
        "$mirror" >"$staging.log" 2>&1; then
        tail -n 20 "$staging.log"
        fresh_root_log "debootstrap failed (whole log: $staging.log)"
        return 1
    fi
    tar -C "$staging" -cf "$FRESH_ROOT_BASE.part" . && mv "$FRESH_ROOT_BASE.part" "$FRESH_ROOT_BASE"
    fresh_root_remove "$staging"
}

# Refuses to delete a folder that still has something mounted inside it (a bound /dev, say).
fresh_root_remove() {
    [ -e "$1" ] || return 0
    if awk -v dir="$1/" 'index($2 "/", dir) == 1 { found = 1 } END { exit !found }' /proc/self/mounts; then
        fresh_root_log "refusing to delete $1: something is still mounted in it"
        return 1
    fi
    rm -rf "$1"
}

# A fresh copy of the base system in $FRESH_ROOT, with the host's apt sources and name servers.
fresh_root_unpack() {
    fresh_root_base
    fresh_root_remove "$FRESH_ROOT"
    mkdir -p "$FRESH_ROOT"
    tar -C "$FRESH_ROOT" -xf "$FRESH_ROOT_BASE"
    rm -f "$FRESH_ROOT/etc/apt/sources.list" "$FRESH_ROOT"/etc/apt/sources.list.d/*
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        cp "$f" "$FRESH_ROOT$f"
        # A third-party source's key goes with it; Debian's own are in the base system already.
        for key in $(sed -n 's/^Signed-By: *//p; s/.*signed-by=\([^] ]*\).*/\1/p' "$f"); do
            if [ -f "$key" ] && [ ! -e "$FRESH_ROOT$key" ]; then
                mkdir -p "$FRESH_ROOT$(dirname "$key")"
                cp "$key" "$FRESH_ROOT$key"
            fi
        done
    done
    cp /etc/resolv.conf "$FRESH_ROOT/etc/resolv.conf" 2>/dev/null || true
}

# Clones the checkout's current commit to /root/project in the fresh root.
fresh_root_clone() {
    project=$(git rev-parse --show-toplevel)
    git clone -q --no-hardlinks "$project" "$FRESH_ROOT/root/project"
    git -C "$FRESH_ROOT/root/project" checkout -q "$(git -C "$project" rev-parse HEAD)"
}

fresh_root_unmount() {
    for d in $FRESH_ROOT_MOUNTS; do
        umount "$FRESH_ROOT/$d" 2>/dev/null || umount -l "$FRESH_ROOT/$d" 2>/dev/null || true
    done
    FRESH_ROOT_MOUNTS=""
}

# Runs a shell command as root in the fresh root, with /proc, /sys and /dev bound in; returns its
# status.
fresh_root_run() {
    trap 'fresh_root_unmount' EXIT
    trap 'fresh_root_unmount; trap - INT; kill -INT $$ 2>/dev/null' INT
    trap 'fresh_root_unmount; trap - TERM; kill -TERM $$ 2>/dev/null' TERM
    trap 'fresh_root_unmount; trap - HUP; kill -HUP $$ 2>/dev/null' HUP
    for d in proc sys dev; do
        mount --bind "/$d" "$FRESH_ROOT/$d"
        # Listed first so that it is unmounted in the reverse order.
        FRESH_ROOT_MOUNTS="$d $FRESH_ROOT_MOUNTS"
    done
    # CI's compiler cache (see .ci/run), when one is in use, is shared with the root: the README's
    # commands install ccache with the rest (scripts/install-deps) and CMake takes it from the
    # environment, so the root compiles only what the host has not compiled already.
    cache_env=""
    if [ -n "${CCACHE_DIR:-}" ] && [ "${CMAKE_CXX_COMPILER_LAUNCHER:-}" = ccache ]; then
        mkdir -p "$FRESH_ROOT/var/cache/ccache-ci"
        mount --bind "$CCACHE_DIR" "$FRESH_ROOT/var/cache/ccache-ci"
        FRESH_ROOT_MOUNTS="var/cache/ccache-ci $FRESH_ROOT_MOUNTS"
        cache_env="CCACHE_DIR=/var/cache/ccache-ci CCACHE_BASEDIR=/root/project CCACHE_NOHASHDIR=1
            CCACHE_COMPILERCHECK=content CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache"
    fi
    status=0
    # shellcheck disable=SC2086
    env -i HOME=/root TERM="${TERM:-dumb}" PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 $cache_env chroot "$FRESH_ROOT" /bin/sh -c "$1" || status=$?
    fresh_root_unmount
    return $status
}
