#!/usr/bin/env bash
# The source reader against a stand-in public host that leads to this machine: in a private
# network and mount namespace, the loopback interface also holds 203.0.113.10 (a documentation address,
# open to the reader), names lead to it and to loopback through a hosts file of the run's
# own, and the reader's tests run there (SourceSandbox.*). Nothing leaves the machine.
#
#   source_addresses.sh BROWSER_TESTS_PROGRAM WORK_DIR
#
# Exit code 77: the namespace cannot be made here (not root, no unshare).
set -euo pipefail
program="$1" work="$2"

if [ -z "${KORVEX_SOURCE_SANDBOX:-}" ]; then
  if [ "$(id -u)" -ne 0 ] || ! unshare -n -m true 2>/dev/null || ! command -v ip >/dev/null; then
    echo "source_addresses: needs root, unshare and ip for the private namespace; skipped" >&2
    exit 77
  fi
  rm -rf "$work" && mkdir -p "$work"
  KORVEX_SOURCE_SANDBOX=1 exec unshare --net --mount --propagation private "$0" "$program" "$work"
fi

# ---- inside the namespace ----------------------------------------------------------------
ip link set lo up
# The stand-in public host's address, held by the namespace's only interface.
ip addr add 203.0.113.10/32 dev lo
# both.example answers the public address and a loopback one: every address a name gives
# is checked as it is connected to, not once before. The names of *.dns.example are asked of
# the stand-in name server that the tests run on 127.0.0.1:53 (a name slow to answer, and one
# that answers a public address first and a loopback one after).
cat >"$work/hosts" <<'HOSTS'
127.0.0.1 localhost
::1 localhost
203.0.113.10 public.example
203.0.113.10 both.example
127.0.0.1 both.example
::1 both.example
127.0.0.1 loop.example
HOSTS
mount --bind "$work/hosts" /etc/hosts
printf 'nameserver 127.0.0.1\noptions timeout:5 attempts:1\n' >"$work/resolv.conf"
mount --bind "$work/resolv.conf" /etc/resolv.conf
[ "$(getent hosts public.example | awk '{print $1}')" = 203.0.113.10 ] || { echo "hosts file not in use" >&2; exit 1; }
if ip -4 route show | grep -q . || ip -6 route show | grep -v '^\(::1\|fe80\|local\)' | grep -q .; then
  echo "a route leads off the machine" >&2
  exit 1
fi

export QT_QPA_PLATFORM=offscreen KORVEX_SOURCE_SANDBOX=1
export XDG_RUNTIME_DIR="$work/runtime" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
cd "$work"
exec "$program" --gtest_filter='SourceSandbox.*'
