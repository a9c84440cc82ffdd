#!/usr/bin/env bash
# Makes the emulated machine the 32-bit lane runs in, from Debian's archive:
# an amd64 Debian whose kernel runs 32-bit programs, with 32-bit Wine, 64-bit
# Wine beside it and Xvfb, and two Wine prefixes made once at the first boot:
# a 32-bit one, and a 64-bit one where the 32-bit program runs as on 64-bit
# Windows (WoW64). Prints the folder that holds vmlinuz, initrd.img and
# root.img.
#
# The machine is kept under CACHE, named after a digest of its recipe (this
# script, the guest's first process and the prefix's preparation), and made
# again only when the recipe changes, or when its files no longer match the
# checksums taken when it was made (a disk that went bad, a file changed by
# hand). Needs root (mmdebstrap, a chroot).
#   build-image.sh CACHE
set -euo pipefail
[ "$(id -u)" -eq 0 ] || exec sudo "$0" "$@"
HERE=$(cd "$(dirname "$0")" && pwd)
cache=$1
RECIPE=("$HERE/build-image.sh" "$HERE/guest-init" "$HERE/prepare-guest-job" "$HERE/boot-guest.sh")
digest=$(cat "${RECIPE[@]}" | sha256sum | cut -c1-16)
image=$cache/image-$digest
# The cache is the machine's: two runs at once make or check it one after the other.
mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9
say() { printf '  %s\n' "$*" >&2; }
# CRC-32 over the whole disk takes seconds where a cryptographic digest of
# its 8 GB would take a minute; the cache is the machine's own, so what is
# guarded against is damage, not a forger.
checksums() { (cd "$image" && cksum vmlinuz initrd.img root.img); }
if [ -f "$image/ready" ]; then
  if [ "$(checksums)" = "$(cat "$image/ready")" ]; then
    echo "$image"
    exit 0
  fi
  say "the machine in $image no longer matches its checksums: making it again"
fi

# Machines of older recipes are of no more use.
find "$cache" -mindepth 1 -maxdepth 1 -name 'image-*' ! -name "image-$digest" -exec rm -rf --one-file-system {} +
rm -rf --one-file-system "$image"
work=$image.tmp
rm -rf --one-file-system "$work"
mkdir -p "$work"
# A failed build may leave the chroot's mounts behind: never follow them.
trap 'rm -rf --one-file-system "$work"' EXIT

start=$SECONDS
say "root file system from Debian's archive (a few minutes)"
# Only the modules that reach the root disk and the shared folder go into
# the initramfs: a smaller one is made and loaded far faster.
mmdebstrap --quiet --variant=apt --architectures=amd64,i386 \
  --aptopt='APT::Install-Recommends "false"' \
  --dpkgopt='path-exclude=/usr/share/man/*' --dpkgopt='path-exclude=/usr/share/doc/*' \
  --dpkgopt='path-exclude=/usr/share/info/*' \
  --setup-hook='mkdir -p "$1/etc/initramfs-tools/conf.d" && echo MODULES=list >"$1/etc/initramfs-tools/conf.d/vsflip"' \
  --include=linux-image-amd64,initramfs-tools,kmod,mount,procps,wine,wine32:i386,wine64,xvfb,x11-utils \
  --customize-hook='printf "%s\n" virtio_pci virtio_blk ext4 9pnet_virtio 9p >>"$1/etc/initramfs-tools/modules"' \
  --customize-hook='chroot "$1" update-initramfs -u -k all' \
  --customize-hook="upload $HERE/guest-init /usr/local/sbin/vsflip-guest-init" \
  --customize-hook='chmod 755 "$1/usr/local/sbin/vsflip-guest-init"' \
  --customize-hook='rm -rf "$1/var/cache/apt/archives"/*.deb "$1/var/lib/apt/lists"/*_Packages' \
  bookworm "$work/root" http://deb.debian.org/debian >&2
cp "$work/root"/boot/vmlinuz-* "$work/vmlinuz"
cp "$work/root"/boot/initrd.img-* "$work/initrd.img"
say "disk image ($((SECONDS - start)) s so far)"
# The 64-bit prefix with its syswow64 takes more than 1 GB beside the 32-bit
# one; the image keeps several GB free for both and for the runs.
mkfs.ext4 -q -L vsflip-guest -d "$work/root" "$work/root.img" 8G
rm -rf --one-file-system "$work/root"

say "first boot: the 32-bit and 64-bit Wine prefixes ($((SECONDS - start)) s so far)"
mkdir -p "$work/share"
cp "$HERE/prepare-guest-job" "$work/share/job"
if ! "$HERE/boot-guest.sh" --write "$work" "$work/share" 3600; then
  mkdir -p "$cache/failed"
  cp "$work/share"/*.log "$cache/failed/" 2>/dev/null || true
  say "preparing the prefixes failed; the guest's console and job log are in $cache/failed"
  exit 1
fi
tail -n 3 "$work/share/job.log" | sed 's/^/  /' >&2
# The guest remounted its root read-only before powering off; the check
# makes sure no journal is left to replay on a snapshot boot.
e2fsck -fy "$work/root.img" >/dev/null 2>&1 || [ $? -le 1 ]
rm -rf "$work/share"
mv "$work" "$image"
checksums >"$image/ready.tmp" && mv "$image/ready.tmp" "$image/ready"
trap - EXIT
say "machine ready in $((SECONDS - start)) s"
echo "$image"
