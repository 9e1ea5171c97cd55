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
# Each jar carries, as LWJGL's jars carry theirs, the four libraries with
# SDL2 beside them for each platform in dev/flatsdl/PLATFORM/: linux-x86-64
# (lib/, with the SDL2 of scripts/lib/sdl2-build.sh portable), linux-aarch64
# from the folder of aarch64 libraries recording lib/ that
# FLATSDL_JAVA_NATIVES_AARCH64 names (else lib-aarch64-package/, which
# scripts/package.sh builds, when it is there), and
# windows-x86-64 when lib/ has the DLLs and SDL2.dll (after
# scripts/windows.sh).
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
# What the jars carry, per platform.
natives="$stage/natives"
names=(glasspane brushwork inputwell clockwork)
mkdir -p "$natives/linux-x86-64"
for name in "${names[@]}"; do cp "lib/$name.so" "$natives/linux-x86-64/"; done
cp "$(bash scripts/lib/sdl2-build.sh portable x86_64)/lib/libSDL2-2.0.so.0" "$natives/linux-x86-64/"
aarch64=${FLATSDL_JAVA_NATIVES_AARCH64:-}
[ -n "$aarch64" ] || [ ! -f lib-aarch64-package/glasspane.so ] || aarch64=lib-aarch64-package
if [ -n "$aarch64" ]; then
  mkdir -p "$natives/linux-aarch64"
  for name in "${names[@]}"; do cp "$aarch64/$name.so" "$natives/linux-aarch64/"; done
  cp "$(bash scripts/lib/sdl2-build.sh portable aarch64)/lib/libSDL2-2.0.so.0" "$natives/linux-aarch64/"
fi
if [ -f lib/SDL2.dll ]; then
  mkdir -p "$natives/windows-x86-64"
  for name in SDL2 "${names[@]}"; do cp "lib/$name.dll" "$natives/windows-x86-64/"; done
fi
mkdir -p dist
# The jars' entries dated by the commit and in a fixed order (Maven's own
# switch for reproducible archives), as every package is.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
# Deployed into a file repository as a release repository holds them: each
# jar and POM with the .sha1 and .md5 files Maven checks, and each
# artifact's maven-metadata.xml (the parent's too, deployed with each).
for artifact in "${artifacts[@]}"; do
  if [ "$artifact" = ffm ]; then home=$jdk25; else home=$(bash scripts/java.sh jdk 17); fi
  JAVA_HOME=$home mvn -B -q -s "$stage/settings.xml" -Dmaven.repo.local="$stage/repository" \
    -f bindings/java/pom.xml -pl "$artifact" -am -DskipTests -Dmaven.install.skip=true \
    -Dflatsdl.lib="$stage/no-lib" -Dflatsdl.natives="$natives" \
    -DaltDeploymentRepository="flatsdl-dist::file://$stage/deployed" \
    -Dproject.build.outputTimestamp="$SOURCE_DATE_EPOCH" clean deploy
  cp "$stage/deployed/dev/flatsdl/flatsdl-$artifact/$version/flatsdl-$artifact-$version.jar" dist/
done
# Maven dates each maven-metadata.xml by the clock: the commit's date
# instead, and the checksums beside it written again.
python3 - "$stage/deployed" <<'PY'
import hashlib, os, re, sys, time
stamp = time.strftime("%Y%m%d%H%M%S", time.gmtime(int(os.environ["SOURCE_DATE_EPOCH"])))
for base, _, files in os.walk(sys.argv[1]):
    for name in files:
        if name == "maven-metadata.xml":
            path = os.path.join(base, name)
            text = re.sub(r"<lastUpdated>\d+</lastUpdated>", f"<lastUpdated>{stamp}</lastUpdated>", open(path).read())
            open(path, "w").write(text)
            for algorithm in ("md5", "sha1", "sha256", "sha512"):
                if os.path.exists(f"{path}.{algorithm}"):
                    open(f"{path}.{algorithm}", "w").write(hashlib.new(algorithm, text.encode()).hexdigest())
PY
python3 scripts/lib/archive.py tar "dist/flatsdl-java-$version-maven.tar.gz" "$stage/deployed" dev/flatsdl
ls dist/flatsdl-*.jar "dist/flatsdl-java-$version-maven.tar.gz"
