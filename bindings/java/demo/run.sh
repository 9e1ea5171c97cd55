#!/usr/bin/env bash
# Runs Demo.java on one artifact's jar (built by scripts/java.sh test ARTIFACT)
# with its JDK; exit 77 when there is no such JDK here.
#
#   bash run.sh ffm|jna [frames] [png-path]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../../scripts/lib/common.sh"
artifact=$1
shift
want=17
[ "$artifact" = ffm ] && want=22
home=$(bash "$root/scripts/java.sh" jdk "$want") || { echo "no JDK $want or later here"; exit 77; }
jna=$(sed -n 's/.*<jna.version>\(.*\)<\/jna.version>.*/\1/p' "$root/bindings/java/jna/pom.xml")
classes="$root/bindings/java/$artifact/target/flatsdl-$artifact-$version.jar"
[ "$artifact" = jna ] && classes="$classes:$cache/m2/net/java/dev/jna/jna/$jna/jna-$jna.jar"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  export SDL_VIDEODRIVER=offscreen
fi
exec "$home/bin/java" --enable-native-access=ALL-UNNAMED -cp "$classes" "$here/Demo.java" "$@"
