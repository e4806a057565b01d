#!/usr/bin/env bash
# Runs a command with its temporary folder on a slow disk: an ext4 image on a
# loop device throttled to 2 MB/s and 50 writes a second, as a cheap USB stick
# or a worn card is. The benchmarks keep their data and settings folders in
# the temporary folder, so
#   bench/slow_disk.sh build/bench/bench_settings_writes
# times them on that disk. Needs root (losetup, mount) and a block-I/O
# throttle: cgroup v2's io.max, or cgroup v1's blkio.throttle. The image, the
# loop device and the throttle are taken away at the end, whatever happens.
#
# SLOW_DISK_BPS and SLOW_DISK_IOPS change the throttle; SLOW_DISK_MB the size
# of the image (256 by default).
set -euo pipefail

if [[ $# -eq 0 ]]; then
    echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
    exit 2
fi
if [[ $(id -u) -ne 0 ]]; then
    echo "$0: needs root, for losetup and mount" >&2
    exit 1
fi

bps=${SLOW_DISK_BPS:-2097152}
iops=${SLOW_DISK_IOPS:-50}
megabytes=${SLOW_DISK_MB:-256}

work=$(mktemp -d /tmp/slow-disk.XXXXXX)
image=$work/disk.img
mountpoint=$work/mnt
loop=""
throttle_file=""
v1_files=()
v2_group=""

finish() {
    set +e
    if [[ -n $v2_group ]]; then
        # Back to the parent group, so that the group can go.
        echo $$ >"$(dirname "$v2_group")/cgroup.procs" 2>/dev/null
        rmdir "$v2_group" 2>/dev/null
    fi
    for f in "${v1_files[@]}"; do
        echo "$device 0" >"$f" 2>/dev/null
    done
    mountpoint -q "$mountpoint" && umount "$mountpoint"
    [[ -n $loop ]] && losetup -d "$loop"
    rm -rf "$work"
}
trap finish EXIT

truncate -s "${megabytes}M" "$image"
loop=$(losetup --find --show "$image")
mkfs.ext4 -q "$loop"
mkdir -p "$mountpoint"
mount "$loop" "$mountpoint"
mkdir -m 1777 "$mountpoint/tmp"
device=$(lsblk -dno MAJ:MIN "$loop" | tr -d ' ')

# cgroup v2: a group of its own with io.max, this shell moved into it.
unified=""
for candidate in /sys/fs/cgroup /sys/fs/cgroup/unified; do
    if [[ -f $candidate/cgroup.controllers ]] && grep -qw io "$candidate/cgroup.controllers"; then
        unified=$candidate
        break
    fi
done
if [[ -n $unified ]]; then
    echo +io >"$unified/cgroup.subtree_control" 2>/dev/null || true
    v2_group=$unified/velquarto-slow-disk-$$
    mkdir "$v2_group"
    echo "$device wbps=$bps wiops=$iops" >"$v2_group/io.max"
    echo $$ >"$v2_group/cgroup.procs"
    throttle_file=$v2_group/io.max
elif [[ -f /sys/fs/cgroup/blkio/blkio.throttle.write_bps_device ]]; then
    # cgroup v1: throttled in the root group, so the writeback and the
    # journal of the device are slowed too, not only this process's writes.
    v1_files=(/sys/fs/cgroup/blkio/blkio.throttle.write_bps_device
              /sys/fs/cgroup/blkio/blkio.throttle.write_iops_device)
    echo "$device $bps" >"${v1_files[0]}"
    echo "$device $iops" >"${v1_files[1]}"
    throttle_file=${v1_files[0]}
else
    echo "$0: this machine offers no block-I/O throttle (cgroup v2 io or v1 blkio)" >&2
    exit 1
fi

echo "slow disk: $loop ($device) on $mountpoint, writes throttled to $bps B/s and $iops/s ($throttle_file)" >&2
status=0
TMPDIR=$mountpoint/tmp "$@" || status=$?
exit $status
