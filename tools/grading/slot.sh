# The build cache: a fresh copy of the students' starter (the project with the
# solver stubs), and per parallel slot a project copy at a fixed path with its own
# build folder. A slot is brought up to date file by file, so CMake and make
# rebuild only what changed; grading a student then compiles only the solver files.
# Sourced by tools/grade.

# What a slot's first build makes, from the stubs: the answering program and the
# whole program, which each student's build then relinks with their solver files.
BUILD_TARGETS="recursion-lab-answer recursion-lab-term"

# Writes the starter of the project $1 into $2/fresh, replacing any older one.
make_fresh_copy() {
    rm -rf "$2/fresh"
    "$1/tools/make-starter" "$2/fresh" >/dev/null
}

# Makes the project copy $2 hold exactly the files of $1: a file whose content
# differs is copied (and so gets a new time), a file that went is removed, an
# unchanged file keeps its time.
sync_copy() {
    from=$1
    to=$2
    mkdir -p "$to"
    (cd "$from" && find . -type f) | while IFS= read -r file; do
        if ! cmp -s "$from/$file" "$to/$file"; then
            mkdir -p "$(dirname "$to/$file")"
            cp "$from/$file" "$to/$file"
        fi
    done
    (cd "$to" && find . -type f) | while IFS= read -r file; do
        [ -f "$from/$file" ] || rm -f "$to/$file"
    done
}

# Configures (once) and builds slot $1 with $2 jobs; the log goes to $3.
build_slot() {
    slot=$1
    jobs=$2
    log=$3
    if [ ! -f "$slot/build/CMakeCache.txt" ]; then
        # The self-checks are not built: student code runs only as the answering
        # program and the whole program, judged from outside.
        set -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCVL_BUILD_BENCH=OFF -DCVL_BUILD_TESTS=OFF
        # ccache, when present and not chosen otherwise, shares the library's objects
        # between the slots.
        if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null 2>&1; then
            set -- "$@" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
        fi
        cmake -S "$slot/project" -B "$slot/build" "$@" >"$log" 2>&1 || return 1
    fi
    # shellcheck disable=SC2086 # the targets are words
    CCACHE_BASEDIR=$slot CCACHE_NOHASHDIR=1 \
        cmake --build "$slot/build" -j"$jobs" --target $BUILD_TARGETS >>"$log" 2>&1
}

# Configures (once for each project) and builds the judge from the project $1 into
# $2; the log goes to $3. The judge is the instructor's program: it never sees a
# student's file.
build_judge() {
    from=$(cd "$1" && pwd -P)
    into=$2
    log=$3
    # A build folder configured for another project (a cache shared by two copies, or
    # one reached through a link that moved) starts again.
    if [ -f "$into/CMakeCache.txt" ] &&
        ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$from" "$into/CMakeCache.txt"; then
        rm -rf "$into"
    fi
    if [ ! -f "$into/CMakeCache.txt" ]; then
        set -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCVL_BUILD_BENCH=OFF -DCVL_BUILD_TESTS=OFF
        if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null 2>&1; then
            set -- "$@" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
        fi
        cmake -S "$from" -B "$into" "$@" >"$log" 2>&1 || return 1
    fi
    cmake --build "$into" -j"$(nproc)" --target recursion-lab-judge >>"$log" 2>&1
}
