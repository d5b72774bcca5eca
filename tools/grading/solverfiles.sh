# The files a student writes, as the starter names them: the only files of a
# submission the grader uses. Sourced by tools/grade.
SOLVER_FILES="src/doctors/scheduler.cpp src/disaster/disastersolver.cpp src/election/minimumvotes.cpp"
# A solver file larger than this is not source code.
SOLVER_MAX_BYTES=1048576

# Prints the path of the submission's copy of solver file $2 (at its path in the
# project, else at the top of the folder $1), or nothing when it has none. A file
# reached through a symbolic link, or that is not a regular file, is not used, so
# nothing outside the submission is ever read.
find_solver_file() {
    sub=$1
    rel=$2
    base=${rel##*/}
    dir=${rel%/*}
    # src, src/doctors: no component may be a link out of the submission.
    at=$sub
    linked=""
    oldifs=$IFS
    IFS=/
    for part in $dir; do
        at=$at/$part
        if [ -L "$at" ]; then
            linked=yes
        fi
    done
    IFS=$oldifs
    if [ -z "$linked" ] && [ -f "$sub/$rel" ] && [ ! -L "$sub/$rel" ]; then
        printf '%s\n' "$sub/$rel"
    elif [ -f "$sub/$base" ] && [ ! -L "$sub/$base" ]; then
        printf '%s\n' "$sub/$base"
    fi
}

# Whether the submission has a file of that name that the grader refuses (a link,
# a FIFO, a folder): said in the gradebook rather than passed over.
refused_solver_file() {
    sub=$1
    rel=$2
    base=${rel##*/}
    [ -L "$sub/$rel" ] || [ -L "$sub/$base" ] ||
        { [ -e "$sub/$rel" ] && [ ! -f "$sub/$rel" ]; } ||
        { [ -e "$sub/$base" ] && [ ! -f "$sub/$base" ]; }
}
