# The files a student writes, as the starter names them: the only files of a
# submission the grader uses. Submissions are taken as the course platforms deliver
# them: the files at their paths in the project, flat, or one or more folders deeper
# (a zip's top folder, "Submission attachment(s)/"), a name in any case
# ("Scheduler.cpp", said in the gradebook), junk folders (__MACOSX, .git) skipped.
# Sourced by tools/grade.
SOLVER_FILES="src/doctors/scheduler.cpp src/disaster/disastersolver.cpp src/election/minimumvotes.cpp"
# A solver file larger than this is not source code.
SOLVER_MAX_BYTES=1048576

# Whether a folder of a submission is junk an archiver or a platform added.
is_junk_name() {
    case $1 in
    __MACOSX | .git | .svn | .hg | .DS_Store | ._* | .idea | .vscode | build | cmake-build-*) return 0 ;;
    esac
    return 1
}

# Prints the path of the submission's copy of solver file $2, or nothing when it has
# none: the file at its project path, else the shallowest regular file of that name
# in any case outside junk folders (the first by path when several are as shallow).
# find never follows a symbolic link, so nothing outside the submission is read.
find_solver_file() {
    sub=$1
    rel=$2
    base=${rel##*/}
    if [ -f "$sub/$rel" ] && [ ! -L "$sub/$rel" ] && ! path_has_link "$sub" "$rel"; then
        printf '%s\n' "$sub/$rel"
        return
    fi
    find "$sub" \( -name __MACOSX -o -name '.git' -o -name '._*' \) -prune -o \
        -type f -iname "$base" -print 2>/dev/null |
        awk -F/ '{ print NF "\t" $0 }' | sort -t "$(printf '\t')" -k1,1n -k2 | head -n 1 | cut -f2-
}

# Whether a folder on the way to $1/$2 is a symbolic link.
path_has_link() {
    at=$1
    dir=${2%/*}
    oldifs=$IFS
    IFS=/
    for part in $dir; do
        at=$at/$part
        if [ -L "$at" ]; then
            IFS=$oldifs
            return 0
        fi
    done
    IFS=$oldifs
    return 1
}

# Whether the submission has something of that name that the grader refuses (a
# link, a FIFO, a folder): said in the gradebook rather than passed over.
refused_solver_file() {
    sub=$1
    rel=$2
    base=${rel##*/}
    [ -n "$(find "$sub" \( -name __MACOSX -o -name '.git' \) -prune -o ! -type f -iname "$base" \
        -print 2>/dev/null | head -n 1)" ]
}
