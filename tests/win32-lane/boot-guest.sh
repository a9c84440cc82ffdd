#!/usr/bin/env bash
# Boots the emulated machine of IMAGE_DIR once: its first process runs the
# script SHARE/job with SHARE mounted at /work, writes SHARE/job.log and
# SHARE/job.rc, and powers off. The disk is booted unchanged (a snapshot)
# unless --write is given. The console goes to SHARE/console.log.
# Exits with the job's exit code; 124 when the machine was stopped after
# SECONDS without a word on its console or in the job's log, 125 when the
# job did not run.
#   boot-guest.sh [--write] IMAGE_DIR SHARE SECONDS
set -euo pipefail
snapshot=on
if [ "${1:-}" = --write ]; then snapshot=off; shift; fi
image=$1 share=$2 bound=$3
rm -f "$share/job.rc" "$share/job.log" "$share/console.log"

# -cpu max alone lets the guest kernel enable SMAP, and the return to 32-bit
# user mode then faults under this emulator: 32-bit Wine dies in the kernel.
qemu_rc=0
"$(dirname "$0")/while-not-silent.sh" "$bound" "$share/console.log" "$share/job.log" -- qemu-system-x86_64 \
  -accel tcg,thread=multi -smp 2 -m 2048 -cpu max,smap=off \
  -kernel "$image/vmlinuz" -initrd "$image/initrd.img" \
  -append "root=/dev/vda rw console=ttyS0 quiet init=/usr/local/sbin/vsflip-guest-init" \
  -drive "file=$image/root.img,format=raw,if=virtio,snapshot=$snapshot" \
  -virtfs "local,path=$share,mount_tag=work,security_model=none,id=work" \
  -nic none -display none -monitor none -no-reboot \
  -serial "file:$share/console.log" </dev/null || qemu_rc=$?
[ "$qemu_rc" -ne 124 ] && [ "$qemu_rc" -ne 137 ] || exit 124
[ -f "$share/job.rc" ] || exit 125
exit "$(cat "$share/job.rc")"
