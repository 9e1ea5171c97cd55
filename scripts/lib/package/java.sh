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
#                                     as `mvn deploy` writes one: checksums
#                                     and maven-metadata.xml included
#
# Each jar carries the Linux libraries, and the Windows DLLs when lib/ has
# them (after scripts/windows.sh).
#
#   bash scripts/lib/package/java.sh          (after bash scripts/build.sh)
set -euo pipefail
. "$(dirname "$0")/../common.sh"
cd "$root"
pom_version=$(sed -n '0,/<version>/s/.*<version>\(.*\)<\/version>.*/\1/p' bindings/java/pom.xml)
if [ "$pom_version" != "$version" ]; then
  echo "bindings/java/pom.xml says $pom_version, api/flatsdl.json $version: run python3 scripts/generate.py" >&2
  exit 1
fi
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
# Deployed into a file repository as a release repository holds them: each
# jar and POM with the .sha1 and .md5 files Maven checks, and each
# artifact's maven-metadata.xml (the parent's too, deployed with each).
for artifact in "${artifacts[@]}"; do
  if [ "$artifact" = ffm ]; then home=$jdk25; else home=$(bash scripts/java.sh jdk 17); fi
  JAVA_HOME=$home mvn -B -q -s "$stage/settings.xml" -Dmaven.repo.local="$stage/repository" \
    -f bindings/java/pom.xml -pl "$artifact" -am -DskipTests -Dmaven.install.skip=true \
    -DaltDeploymentRepository="flatsdl-dist::file://$stage/deployed" clean deploy
  cp "$stage/deployed/dev/flatsdl/flatsdl-$artifact/$version/flatsdl-$artifact-$version.jar" dist/
done
tar -czf "dist/flatsdl-java-$version-maven.tar.gz" -C "$stage/deployed" dev/flatsdl
ls dist/flatsdl-*.jar "dist/flatsdl-java-$version-maven.tar.gz"
