#!/usr/bin/env bash
# Maven on the Java binding (bindings/java), with its repository outside the
# clone: online the first time the POMs are seen, offline after that.
#
#   bash scripts/java.sh test jna|ffm     the artifact's tests (JNA on a JDK 17,
#                                         FFM on a JDK 22 or later): build, then run
#   bash scripts/java.sh build jna|ffm    from clean: compiled, its tests compiled
#                                         (not run), its jar made in ARTIFACT/target
#   bash scripts/java.sh run jna|ffm      the tests that build compiled
#   bash scripts/java.sh jdk 17|22        the JAVA_HOME it uses, or exit 77
#
# FFM needs a JDK 22 or later, which Debian 12 does not package: the FFM
# tests run where one is installed (this machine image has Temurin 25 in
# /usr/lib/jvm) and exit 77 (skipped) elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/common.sh
export FLATSDL_M2="$cache/m2"

# A JDK whose feature version is at least $1, from /usr/lib/jvm (or
# JAVA_HOME when it is one), the oldest that fits.
jdk() {
  local want=$1 home version best="" best_version=1000
  for home in ${JAVA_HOME:-} /usr/lib/jvm/*; do
    [ -x "$home/bin/javac" ] && [ -f "$home/release" ] || continue
    version=$(sed -n 's/^JAVA_VERSION="\([0-9]*\).*/\1/p' "$home/release")
    if [ -n "$version" ] && [ "$version" -ge "$want" ] && [ "$version" -lt "$best_version" ]; then
      best=$home best_version=$version
    fi
  done
  [ -n "$best" ] || return 77
  echo "$best"
}

# Maven with the project's repository; offline once these POMs' plugins and
# dependencies have all been fetched (a marker per POM content).
fetched() {
  echo "$FLATSDL_M2/.fetched-$(cat bindings/java/pom.xml bindings/java/*/pom.xml | sha256sum | cut -c1-16)-$(basename "$JAVA_HOME")"
}
mvn_cached() {
  local marker
  marker=$(fetched)
  if [ ! -f "$marker" ]; then
    # Online, one clone at a time: Maven's local repository is not safe for
    # two downloading into it at once. Offline, readers share it.
    lock m2
  fi
  if [ -f "$marker" ]; then
    mvn -B -q -o -Dmaven.repo.local="$FLATSDL_M2" -f bindings/java/pom.xml "$@"
  else
    mkdir -p "$FLATSDL_M2"
    mvn -B -q -Dmaven.repo.local="$FLATSDL_M2" -f bindings/java/pom.xml "$@"
    # The deploy plugin too, which scripts/lib/package/java.sh runs (into a file
    # repository) and no test does: Maven refuses to deploy offline.
    mvn -B -q -Dmaven.repo.local="$FLATSDL_M2" -f bindings/java/pom.xml deploy:help >/dev/null
    touch "$marker"
  fi
}

case "${1:-}" in
  jdk) jdk "$2" ;;
  test | build | run)
    case "$2" in jna) want=17 ;; ffm) want=22 ;; *) echo "no artifact $2" >&2; exit 2 ;; esac
    if ! JAVA_HOME=$(jdk "$want"); then
      echo "no JDK $want or later in /usr/lib/jvm: the $2 artifact is not tested here"
      exit 77
    fi
    export JAVA_HOME
    if [ "$1" != run ]; then
      # From clean, and through install: the repository gets every plugin the
      # packages use too (offline after), the artifacts themselves stay out
      # of it. No artifact of this clone is installed there, so two clones
      # share it.
      # The tests are compiled, not run, but for the first time online: the
      # test runner's provider is fetched only when tests run.
      skip=(-DskipTests)
      [ -f "$(fetched)" ] || skip=()
      mvn_cached -pl "$2" -am clean install -Dmaven.install.skip=true "${skip[@]}"
    fi
    if [ "$1" != build ]; then
      # Compiling again finds nothing to do: the tests run on what build made.
      mvn_cached -pl "$2" -am test
      echo "$2 artifact's tests passed on $("$JAVA_HOME/bin/java" -version 2>&1 | head -1)"
    fi
    ;;
  *) sed -n '2,17p' "$0" >&2; exit 2 ;;
esac
