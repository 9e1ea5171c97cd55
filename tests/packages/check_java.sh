#!/usr/bin/env bash
# The Java artifacts from dist/ as their users take them: a new Maven
# project, outside the tree, depends on one by its coordinates from the
# repository folder in dist/, with a fresh local repository (plugins and
# JUnit from the project's cache, without the network), and its test opens
# a window, draws, reads the pixels back, polls a pushed key and reads the
# clock: JNA on a JDK 17, FFM on a JDK 22 or later where one is installed.
# Maven must find every checksum it checks, resolving flatsdl-jna must bring
# JNA, every class must be for the artifact's oldest Java, and each jar runs
# a first program on a plain class path too.
#
#   bash tests/packages/check_java.sh       (after bash scripts/package.sh)
set -u
cd "$(dirname "$0")/../.."
. scripts/lib/common.sh
# JNA's version, from the JNA artifact's own POM.
jna=$(sed -n 's/.*<jna.version>\(.*\)<\/jna.version>.*/\1/p' bindings/java/jna/pom.xml)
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
  # The jar carries, for each platform, SDL2 and the four libraries
  # (scripts/package.sh gives it all three).
  listing=$("$home/bin/jar" tf "dist/flatsdl-$artifact-$version.jar")
  for folder in linux-x86-64 linux-aarch64 windows-x86-64; do
    case $folder in
      windows-*) wanted="SDL2.dll glasspane.dll brushwork.dll inputwell.dll clockwork.dll" ;;
      *) wanted="libSDL2-2.0.so.0 glasspane.so brushwork.so inputwell.so clockwork.so" ;;
    esac
    for file in $wanted; do
      grep -qx "dev/flatsdl/$folder/$file" <<<"$listing" || { echo "FAIL: flatsdl-$artifact-$version.jar has no $folder/$file"; status=1; }
    done
  done
  # Every class is compiled for the artifact's oldest Java (class file
  # version = Java's + 44): one built for a newer release would pass on the
  # newest JDK here and fail with UnsupportedClassVersionError on the oldest.
  if versions=$(python3 - "dist/flatsdl-$artifact-$version.jar" "$((want + 44))" <<'PY'
import sys, zipfile
jar, want = zipfile.ZipFile(sys.argv[1]), int(sys.argv[2])
wrong = []
for name in jar.namelist():
    if name.endswith(".class"):
        head = jar.read(name)[:8]
        if head[:4] != b"\xca\xfe\xba\xbe" or int.from_bytes(head[6:8], "big") != want:
            wrong.append(f"{name} ({int.from_bytes(head[6:8], 'big')})")
print(", ".join(wrong))
sys.exit(1 if wrong else 0)
PY
  ); then
    echo "every class in flatsdl-$artifact-$version.jar is for Java $want (class file version $((want + 44)))"
  else
    echo "FAIL: flatsdl-$artifact-$version.jar has classes not for Java $want (class file version $((want + 44))): $versions"
    status=1
  fi
  project="$place/hello-$artifact"
  cp -r tests/packages/java-consumer "$project"
  # Maven's own output is read: it warns, and goes on, where a repository
  # lacks the checksums it checks.
  if (cd "$project" && env -u FLATSDL_LIB_DIR -u DISPLAY -u WAYLAND_DISPLAY JAVA_HOME="$home" \
      SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software \
      mvn -B -s "$place/settings.xml" -Dmaven.repo.local="$place/repository-$artifact" \
      -Dflatsdl.repository="$place/dist-repository" -Dflatsdl.version="$version" \
      -Dflatsdl.artifact="flatsdl-$artifact" -Dmaven.compiler.release="$want" test) >"$place/mvn-$artifact.log" 2>&1; then
    echo "the $artifact artifact from dist/ works in a new Maven project on $("$home/bin/java" -version 2>&1 | head -1)"
  else
    echo "FAIL: the $artifact artifact from dist/ in a new Maven project"
    cat "$place/mvn-$artifact.log"
    status=1
  fi
  if grep -i -E 'checksum (validation )?failed|no checksums available' "$place/mvn-$artifact.log"; then
    echo "FAIL: Maven found checksums missing or wrong in the repository from dist/"
    status=1
  fi
  # The JNA artifact's own POM names JNA with its version (not left to the
  # parent's), and Maven brought it.
  if [ "$artifact" = jna ]; then
    pom="$place/dist-repository/dev/flatsdl/flatsdl-jna/$version/flatsdl-jna-$version.pom"
    named=$(python3 - "$pom" <<'PY'
import re, sys, xml.etree.ElementTree as tree
ns = {"m": "http://maven.apache.org/POM/4.0.0"}
pom = tree.parse(sys.argv[1]).getroot()
properties = {p.tag.split("}")[1]: p.text for p in pom.findall("m:properties/*", ns)}
for dependency in pom.findall("m:dependencies/m:dependency", ns):
    if dependency.findtext("m:artifactId", "", ns) == "jna":
        version = dependency.findtext("m:version", "", ns)
        print(re.sub(r"\$\{(.*?)\}", lambda m: properties.get(m.group(1), m.group(0)), version))
PY
    )
    if [ "$named" != "$jna" ]; then
      echo "FAIL: flatsdl-jna's own POM names JNA '${named}', not version $jna"
      status=1
    fi
    if ! [ -f "$place/repository-$artifact/net/java/dev/jna/jna/$jna/jna-$jna.jar" ]; then
      echo "FAIL: resolving flatsdl-jna did not bring JNA $jna"
      status=1
    fi
  fi
  # On a plain class path, as docs/java.md gives it: the jar (and for JNA,
  # JNA's jar as Maven Central has it), a first program run from its source.
  classpath="dist/flatsdl-$artifact-$version.jar"
  [ "$artifact" = jna ] && classpath="$classpath:$cache/m2/net/java/dev/jna/jna/$jna/jna-$jna.jar"
  got=$(env -u FLATSDL_LIB_DIR -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software \
    "$home/bin/java" --enable-native-access=ALL-UNNAMED -cp "$classpath" tests/packages/java-classpath/Hello.java 2>&1)
  # ... on the SDL2 the jar carries.
  if [ "$got" = "pixel 0c2238ff sdl2 [jar]" ]; then
    echo "the $artifact jar on a plain class path runs a first program, on its own SDL2"
  else
    echo "FAIL: the $artifact jar on a plain class path printed: $got"
    status=1
  fi
  # A jar whose linux-x86-64/ holds another machine's library (the aarch64
  # brushwork.so): glibc's loader calls that file missing, and
  # java.lang.foreign gives no reason, so the message names its machine.
  wrong="$place/wrong-$artifact.jar"
  python3 - "dist/flatsdl-$artifact-$version.jar" "$wrong" <<'PY'
import sys, zipfile
source, target = zipfile.ZipFile(sys.argv[1]), zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED)
for info in source.infolist():
    name = info.filename.replace("linux-x86-64/brushwork.so", "linux-aarch64/brushwork.so")
    target.writestr(info, source.read(name))
target.close()
PY
  got=$(env -u FLATSDL_LIB_DIR -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software \
    "$home/bin/java" --enable-native-access=ALL-UNNAMED -cp "$wrong${classpath#"dist/flatsdl-$artifact-$version.jar"}" \
    tests/packages/java-classpath/Hello.java 2>&1)
  if grep -qE 'brushwork\.so is built for aarch64, not linux-x86-64: .*take the flatsdl jar again' <<<"$got"; then
    echo "the $artifact jar with an aarch64 brushwork.so in linux-x86-64/ says which machine the file is for"
  else
    echo "FAIL: the $artifact jar with an aarch64 brushwork.so in linux-x86-64/ printed: $got"
    status=1
  fi
done
exit $status
