#!/usr/bin/env bash
# The Java binding's Maven artifacts, built with `mvn install` into a fresh
# local repository whose plugins and dependencies come from the project's
# cache without the network (scripts/java.sh fills it the first time), into
# dist/:
#
#   flatsdl-jna-VERSION.jar           JNA direct mapping, Java 17 and later
#   flatsdl-ffm-VERSION.jar           java.lang.foreign, Java 22 and later (made
#                                     only where a JDK 22 or later is installed)
#   flatsdl-java-VERSION-maven.tar.gz both with their POMs and the parent's, as
#                                     a Maven repository folder (dev/flatsdl/...)
#
# Each jar carries the Linux libraries, and the Windows DLLs when lib/ has
# them (after scripts/windows.sh).
#
#   bash scripts/package-java.sh          (after bash scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^#define GLASSPANE_VERSION_\(MAJOR\|MINOR\|PATCH\) \([0-9]*\)$/\2/p' glasspane/glasspane.h | paste -sd.)
pom_version=$(sed -n '0,/<version>/s/.*<version>\(.*\)<\/version>.*/\1/p' bindings/java/pom.xml)
if [ "$pom_version" != "$version" ]; then
  echo "bindings/java/pom.xml says $pom_version, the headers $version: change the POMs' version" >&2
  exit 1
fi
cache=${FLATSDL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/flatsdl}
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
artifacts=(jna)
jdk25=$(bash scripts/java.sh jdk 22) && artifacts+=(ffm) ||
  echo "no JDK 22 or later: the FFM artifact is left out of dist/"
for artifact in "${artifacts[@]}"; do
  # Every plugin and dependency in the cache (a no-op once they are).
  bash scripts/java.sh test "$artifact" >/dev/null
done
cat >"$stage/settings.xml" <<SETTINGS
<settings>
  <mirrors>
    <mirror><id>flatsdl-cache</id><mirrorOf>*</mirrorOf><url>file://$cache/m2</url></mirror>
  </mirrors>
</settings>
SETTINGS
mkdir -p dist
# The jars' entries dated by the commit and in a fixed order (Maven's own
# switch for reproducible archives), as every package is.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
for artifact in "${artifacts[@]}"; do
  if [ "$artifact" = ffm ]; then home=$jdk25; else home=$(bash scripts/java.sh jdk 17); fi
  JAVA_HOME=$home mvn -B -q -s "$stage/settings.xml" -Dmaven.repo.local="$stage/repository" \
    -f bindings/java/pom.xml -pl "$artifact" -am -DskipTests \
    -Dproject.build.outputTimestamp="$SOURCE_DATE_EPOCH" clean install
  cp "$stage/repository/dev/flatsdl/flatsdl-$artifact/$version/flatsdl-$artifact-$version.jar" dist/
done
# The repository folder holds only what a resolver reads: the jars and POMs.
find "$stage/repository/dev/flatsdl" -type f ! -name "*.jar" ! -name "*.pom" -delete
python3 scripts/archive.py tar "dist/flatsdl-java-$version-maven.tar.gz" "$stage/repository" dev/flatsdl
ls dist/flatsdl-*.jar "dist/flatsdl-java-$version-maven.tar.gz"
