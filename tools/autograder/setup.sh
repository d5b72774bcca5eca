#!/bin/sh
# The course platform's setup step for this autograder, run once on its Ubuntu base
# image: installs what the build needs, then builds the project once into the
# build cache, so that grading a submission compiles only its solver files.
#
# The autograder's folder (unpacked as /autograder/source) holds this script,
# run_autograder, the project as project/ and the instructor's tests as tests/
# (test files, input-N.txt with expected-output-N.txt, optional points.txt and hidden). AUTOGRADER_ROOT stands
# for /autograder when testing it elsewhere.
set -eu
ROOT=${AUTOGRADER_ROOT:-/autograder}
SOURCE=$ROOT/source

PACKAGES="cmake g++ make pkg-config qtbase5-dev qtbase5-dev-tools libqt5svg5-dev
libgtest-dev libgmock-dev googletest libglpk-dev binutils fonts-dejavu-core util-linux
bubblewrap librapidcheck-dev"
missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
if [ -n "$missing" ]; then
    apt-get update -qq
    # shellcheck disable=SC2086 # the packages are words
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
fi

# Grading a submission with no files builds the judge and the students' programs
# (with the stubs) once.
WARM=$(mktemp -d "${TMPDIR:-/tmp}/autograder-setup-XXXXXX")
trap 'rm -rf "$WARM"' EXIT
mkdir -p "$WARM/submissions/setup"
"$SOURCE/project/tools/grade" "$WARM/submissions" "$SOURCE/tests" -j 1 --out "$WARM/grades" \
    --cache "$SOURCE/cache" >/dev/null
echo "autograder ready: the project is built in $SOURCE/cache"
