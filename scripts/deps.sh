#!/usr/bin/env bash
# Installs the Debian packages the project needs when any is missing (as root),
# or prints the apt-get line to run. Run by ./play and ./runtests:
#   deps.sh play   what building and playing need (packages-play.txt)
#   deps.sh test   that and what the tests need (packages-test.txt)
# A package that brings a system service (the tests' IRC server) must not start
# it: the tests start their own on a free port. Starts are denied while apt runs,
# and a service of a package installed here is stopped and disabled afterwards.
set -eu
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
what=${1:-test}
case "$what" in
  play) lists=("$here/packages-play.txt") ;;
  test) lists=("$here/packages-play.txt" "$here/packages-test.txt") ;;
  *) echo "usage: deps.sh play|test" >&2; exit 2 ;;
esac
# Packages whose system service stays off: name of package and of its service.
services=(ngircd:ngircd miniupnpd-nftables:miniupnpd coturn:coturn)

missing=()
while read -r pkg; do
  [ -z "$pkg" ] && continue
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done < <(cat "${lists[@]}")
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get install -y ${missing[*]}" >&2
  exit 1
fi

# Stops and disables the service of a package just installed, whatever runs the system.
quiet_service() {
  local service=$1
  if [ -d /run/systemd/system ] && command -v systemctl >/dev/null; then
    systemctl stop "$service" >/dev/null 2>&1 || true
    systemctl disable "$service" >/dev/null 2>&1 || true
  fi
  if [ -x "/etc/init.d/$service" ]; then
    "/etc/init.d/$service" stop >/dev/null 2>&1 || true
    update-rc.d "$service" disable >/dev/null 2>&1 || true
  fi
}

policy=/usr/sbin/policy-rc.d
own_policy=0
if [ ! -e "$policy" ]; then
  # Exit status 101: "action forbidden", honoured by invoke-rc.d and deb-systemd-invoke.
  printf '#!/bin/sh\nexit 101\n' >"$policy"
  chmod 755 "$policy"
  own_policy=1
  trap 'rm -f "$policy"' EXIT
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq </dev/null
apt-get install -y -qq "${missing[@]}" </dev/null
[ "$own_policy" -eq 1 ] && rm -f "$policy" && trap - EXIT
for entry in "${services[@]}"; do
  pkg=${entry%%:*}
  for m in "${missing[@]}"; do
    [ "$m" = "$pkg" ] && quiet_service "${entry#*:}"
  done
done
exit 0
