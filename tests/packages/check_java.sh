#!/usr/bin/env bash
# The Java artifacts from dist/ as their users take them: a new Maven
# project, outside the tree, depends on one by its coordinates from the
# repository folder in dist/, with a fresh local repository (plugins and
# JUnit from the project's cache, without the network), and its test opens
# a window, draws, reads the pixels back, polls a pushed key and reads the
# clock: JNA on a JDK 17, FFM on a JDK 22 or later where one is installed.
#
#   bash tests/packages/check_java.sh       (after bash scripts/lib/package/java.sh)
set -u
cd "$(dirname "$0")/../.."
. scripts/lib/common.sh
status=0
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT
mkdir -p "$place/dist-repository"
tar -xzf "$root/dist/flatsdl-java-$version-maven.tar.gz" -C "$place/dist-repository" || { echo "FAIL: no Maven repository in dist/"; exit 1; }
cat >"$place/settings.xml" <<SETTINGS
<settings>
  <mirrors>
    <mirror><id>flatsdl-cache</id><mirrorOf>*,!flatsdl-dist</mirrorOf><url>file://$cache/m2</url></mirror>
  </mirrors>
</settings>
SETTINGS
for artifact in jna ffm; do
  if [ "$artifact" = jna ]; then want=17; else want=22; fi
  if ! home=$(bash scripts/java.sh jdk "$want"); then
    echo "no JDK $want or later: the $artifact artifact's package is not tried here"
    continue
  fi
  # The jar carries the Linux libraries, and the Windows DLLs with SDL2.dll
  # when lib/ had them at packaging.
  wanted="glasspane.so brushwork.so inputwell.so clockwork.so"
  [ -f lib/SDL2.dll ] && wanted="$wanted SDL2.dll glasspane.dll brushwork.dll inputwell.dll clockwork.dll"
  listing=$("$home/bin/jar" tf "dist/flatsdl-$artifact-$version.jar")
  for file in $wanted; do
    case $file in *.dll) folder=windows-x86-64 ;; *) folder=linux-x86-64 ;; esac
    grep -qx "dev/flatsdl/$folder/$file" <<<"$listing" || { echo "FAIL: flatsdl-$artifact-$version.jar has no $folder/$file"; status=1; }
  done
  project="$place/hello-$artifact"
  cp -r tests/packages/java-consumer "$project"
  if (cd "$project" && env -u FLATSDL_LIB_DIR -u DISPLAY -u WAYLAND_DISPLAY JAVA_HOME="$home" \
      SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software \
      mvn -B -q -s "$place/settings.xml" -Dmaven.repo.local="$place/repository-$artifact" \
      -Dflatsdl.repository="$place/dist-repository" -Dflatsdl.version="$version" \
      -Dflatsdl.artifact="flatsdl-$artifact" -Dmaven.compiler.release="$want" test); then
    echo "the $artifact artifact from dist/ works in a new Maven project on $("$home/bin/java" -version 2>&1 | head -1)"
  else
    echo "FAIL: the $artifact artifact from dist/ in a new Maven project"
    status=1
  fi
done
exit $status
