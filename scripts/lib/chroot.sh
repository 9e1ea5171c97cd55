# Sourced by the passes that run in Debian roots made with debootstrap
# (scripts/forky.sh, scripts/bare.sh): mounting and unmounting what SDL,
# Mesa, Python and the X server need inside a root, and removing a root.
# Needs as_root (scripts/lib/common.sh). The root in use is $current: at
# exit, whatever is mounted in it is unmounted.
mounted_under() { awk -v d="$1/" 'index($2, d) == 1 {print $2}' /proc/mounts | sort -r; }
unmount_all() { # ROOT: everything mounted under it, innermost first
  local m
  for m in $(mounted_under "$1"); do
    "${as_root[@]}" umount "$m" || "${as_root[@]}" umount -l "$m"
  done
}
mount_all() { # ROOT: what SDL, Mesa, Python and the X server need
  "${as_root[@]}" mount -t proc proc "$1/proc"
  "${as_root[@]}" mount -t sysfs sysfs "$1/sys"
  "${as_root[@]}" mount --bind /dev "$1/dev"
  "${as_root[@]}" mount --bind /dev/pts "$1/dev/pts"
  "${as_root[@]}" mount -t tmpfs tmpfs "$1/dev/shm"
}
# Never delete a root with something still mounted in it.
remove_root() {
  unmount_all "$1"
  [ -z "$(mounted_under "$1")" ] || { echo "$1 still has mounts; not removed" >&2; exit 1; }
  "${as_root[@]}" rm -rf --one-file-system "$1"
}
current=""
trap '[ -z "$current" ] || unmount_all "$current"' EXIT
trap 'exit 1' INT TERM HUP
