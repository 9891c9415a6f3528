#!/usr/bin/env bash
# A small internet in network namespaces, for tests that play across home routers.
#
#   red.sh up   PREFIX DIR    builds it (as root); DIR holds configurations, logs and leases
#   red.sh down PREFIX DIR    ends every process in its namespaces and removes them
#   red.sh en   PREFIX HOST COMMAND...   runs COMMAND on HOST (a namespace of the internet)
#   red.sh sweep              removes what a killed test left: internets whose owner is gone
#
# PREFIX names the run: "zi<pid>" where <pid> is the process that owns it, so a sweep knows
# which internets are left over. Nothing is made in the caller's own namespace. See README.md.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Addresses: the public segment is an ordinary /24 that never leaves the namespaces (the
# routers' daemons refuse to forward from the documentation ranges), every home is
# 192.168.1.0/24 as real ones are, the provider's inner network is shared space.
NET=85.93.10
NET6=2a0c:9a40:8e1
NS_ALL=(inet irc turn pub rA hA hA2 rB hB rB2 hB2 rC hC rC2 hC2 isp rD hD h6a h6b)

ns() { ip netns exec "$P-$1" "${@:2}"; }

# A host on the public segment: veth "eth0" in $1, its peer on the bridge.
on_internet() { # name v4 v6 index
  ip link add eth0 netns "$P-$1" type veth peer name "p$4" netns "$P-inet" || return 1
  ns inet ip link set "p$4" master br0 up
  ns "$1" ip link set lo up
  ns "$1" ip link set eth0 up
  if [ -n "$2" ]; then
    ns "$1" ip addr add "$NET.$2/24" dev eth0
  fi
  ns "$1" ip -6 addr add "$NET6::$3/64" dev eth0 nodad
}

# A home: router $1 with its WAN on the public segment (or on the provider's network), a LAN
# bridge "lan" at 192.168.1.1 and hosts at .10, .11, ...
home() { # router v4-last-byte index hosts...
  local r=$1 wan=$2 idx=$3 h n=10
  shift 3
  ns "$r" ip link set lo up
  if [ "$wan" = isp ]; then
    ip link add wan netns "$P-$r" type veth peer name inner netns "$P-isp" || return 1
    ns isp ip addr add 100.64.0.1/24 dev inner
    ns isp ip link set inner up
    ns "$r" ip addr add 100.64.0.2/24 dev wan
    ns "$r" ip link set wan up
    ns "$r" ip route add default via 100.64.0.1
  else
    ip link add wan netns "$P-$r" type veth peer name "p$idx" netns "$P-inet" || return 1
    ns inet ip link set "p$idx" master br0 up
    ns "$r" ip addr add "$NET.$wan/24" dev wan
    ns "$r" ip link set wan up
    ns "$r" ip route add default via "$NET.1"
  fi
  ns "$r" ip link add lan type bridge
  ns "$r" ip addr add 192.168.1.1/24 dev lan
  ns "$r" ip link set lan up
  ns "$r" sysctl -qw net.ipv4.ip_forward=1
  for h in "$@"; do
    ip link add eth0 netns "$P-$h" type veth peer name "l$n" netns "$P-$r" || return 1
    ns "$r" ip link set "l$n" master lan up
    ns "$h" ip link set lo up
    ns "$h" ip addr add "192.168.1.$n/24" dev eth0
    ns "$h" ip link set eth0 up
    ns "$h" ip route add default via 192.168.1.1
    n=$((n + 1))
  done
}

# Address translation: "masquerade" keeps the source port where it can (the same public port
# for every destination, as most home routers do); "fully-random" takes a new one for every
# connection, so every destination sees another port (symmetric translation).
# Like a home router, it drops what comes unasked to its own WAN address. That also keeps
# the first packet of a peer punching through (which reaches the router before this side's
# own packet left) from leaving a connection entry that would make the translation take
# another port for this side's packet.
nat() { # router how
  ns "$1" nft -f - <<NFT
table ip nat {
  chain postrouting { type nat hook postrouting priority 100; oifname "wan" masquerade $2; }
}
table inet filter {
  chain input { type filter hook input priority 0; policy accept; iifname "wan" ct state new meta l4proto udp drop; }
}
NFT
}

# Router A: translation, plus the chains that its UPnP IGD and NAT-PMP daemon fills.
router_with_mapping() { # router
  local r=$1
  ns "$r" nft -f - <<NFT || return 1
table inet filter {
  chain forward {
    type filter hook forward priority 0; policy drop;
    ct state established,related accept
    iifname "lan" accept
    jump miniupnpd
  }
  chain miniupnpd { }
}
table inet nat {
  chain prerouting { type nat hook prerouting priority -100; policy accept; jump prerouting_miniupnpd; }
  chain postrouting {
    type nat hook postrouting priority 100; policy accept;
    jump postrouting_miniupnpd
    oifname "wan" masquerade
  }
  chain prerouting_miniupnpd { }
  chain postrouting_miniupnpd { }
}
NFT
  cat >"$D/$r-miniupnpd.conf" <<CONF
ext_ifname=wan
listening_ip=lan
http_port=0
enable_natpmp=yes
enable_upnp=yes
secure_mode=yes
system_uptime=yes
uuid=3d3cec3a-8cf0-11e0-98ee-001a6b$(printf '%06x' $$)
friendly_name=Router $r
lease_file=$D/$r-leases
min_lifetime=2
max_lifetime=14400
upnp_table_name=filter
upnp_nat_table_name=nat
upnp_forward_chain=miniupnpd
upnp_nat_chain=prerouting_miniupnpd
upnp_nat_postrouting_chain=postrouting_miniupnpd
allow 1024-65535 192.168.1.0/24 1024-65535
deny 0-65535 0.0.0.0/0 0-65535
CONF
  start "$r" miniupnpd miniupnpd -d -f "$D/$r-miniupnpd.conf" -P "$D/$r-miniupnpd.pid"
}

# A daemon in a namespace, its output in DIR/NAME.log.
start() { # ns name command...
  ns "$1" setsid "${@:3}" </dev/null >"$D/$2-$1.log" 2>&1 &
}

wait_for() { # file text seconds
  local i
  for ((i = 0; i < $3 * 20; i++)); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    sleep 0.05
  done
  echo "red.sh: not ready: '$2' never appeared in $1" >&2
  return 1
}

irc_server() {
  mkdir -p "$D/ngircd.d"
  cat >"$D/ngircd.conf" <<CONF
[Global]
	Name = irc.zanfaro.test
	Info = test internet
	AdminInfo1 = test
	AdminInfo2 = test
	AdminEMail = test@zanfaro.test
	Listen = $NET.2,$NET6::2
	Ports = 6667
	MotdFile =
	ServerUID = 65534
	ServerGID = 65534
[Limits]
	MaxConnectionsIP = 0
	MaxConnections = 0
	MaxJoins = 0
	MaxNickLength = 30
	MaxPenaltyTime = 0
	PingTimeout = 120
	PongTimeout = 20
[Options]
	DNS = no
	Ident = no
	PAM = no
	AllowedChannelTypes = #&+
	IncludeDir = $D/ngircd.d
CONF
  start irc ngircd /usr/sbin/ngircd -n -f "$D/ngircd.conf"
}

# STUN and TURN on the public segment: two addresses, so that it also answers the
# "change address" tests of NAT behaviour discovery; long-term credentials zanfaro/clave.
turn_server() {
  ns turn ip addr add "$NET.5/24" dev eth0
  # A route out, as a real server has: without one, relaying towards a peer's private address
  # fails at once with "network unreachable", and the relay then drops the whole allocation.
  ns turn ip route add default via "$NET.1"
  cat >"$D/turnserver.conf" <<CONF
listening-port=3478
listening-ip=$NET.3
listening-ip=$NET.5
relay-ip=$NET.3
min-port=49152
max-port=49999
fingerprint
lt-cred-mech
user=zanfaro:clave
realm=zanfaro.test
no-tls
no-dtls
no-cli
no-multicast-peers
pidfile=$D/turnserver.pid
log-file=stdout
simple-log
userdb=$D/turndb
relay-threads=1
no-tcp-relay
CONF
  start turn turnserver turnserver -c "$D/turnserver.conf"
}

up() {
  local n
  mkdir -p "$D" || return 1
  for n in "${NS_ALL[@]}"; do ip netns add "$P-$n" || return 1; done
  ns inet ip link set lo up
  ns inet ip link add br0 type bridge
  ns inet ip link set br0 up
  on_internet irc 2 2 2 && on_internet turn 3 3 3 && on_internet pub 4 4 4 || return 1
  on_internet h6a "" 61 61 && on_internet h6b "" 62 62 || return 1
  # The public segment's "upstream" address .1 and ::1 belong to the inet namespace's bridge.
  ns inet ip addr add "$NET.1/24" dev br0
  ns inet ip -6 addr add "$NET6::1/64" dev br0 nodad
  home rA 11 11 hA hA2 && home rB 12 12 hB && home rB2 13 13 hB2 || return 1
  home rC 14 14 hC && home rC2 15 15 hC2 || return 1
  on_internet isp 16 16 16 || return 1
  ns isp sysctl -qw net.ipv4.ip_forward=1
  ns isp ip route add default via "$NET.1" 2>/dev/null || true
  home rD isp 0 hD || return 1
  nat rB "" && nat rB2 "" && nat rC fully-random && nat rC2 fully-random || return 1
  ns isp nft -f - <<NFT || return 1
table ip nat {
  chain postrouting { type nat hook postrouting priority 100; ip saddr 100.64.0.0/10 oifname "eth0" masquerade; }
}
NFT
  router_with_mapping rA || return 1
  router_with_mapping rD || return 1
  irc_server && turn_server || return 1
  wait_for "$D/ngircd-irc.log" "Now listening on \[$NET.2\]:6667" 10 || return 1
  wait_for "$D/turnserver-turn.log" "SQLite DB connection success" 10 || return 1
  wait_for "$D/miniupnpd-rA.log" "HTTP listening on port" 10 || return 1
  wait_for "$D/miniupnpd-rD.log" "HTTP listening on port" 10 || return 1
  echo "$P up: $D"
}

down() {
  local n pids pass
  for pass in TERM KILL; do
    pids=""
    for n in "${NS_ALL[@]}"; do
      [ -e "/run/netns/$P-$n" ] && pids+=" $(ip netns pids "$P-$n" 2>/dev/null | tr '\n' ' ')"
    done
    [ -n "${pids// /}" ] || break
    # shellcheck disable=SC2086
    kill -s "$pass" $pids 2>/dev/null
    for ((n = 0; n < 40; n++)); do
      alive=0
      for p in $pids; do kill -0 "$p" 2>/dev/null && alive=1; done
      [ "$alive" = 0 ] && break
      sleep 0.05
    done
  done
  for n in "${NS_ALL[@]}"; do
    [ -e "/run/netns/$P-$n" ] && ip netns del "$P-$n"
  done
  return 0
}

sweep() {
  local f prefix owner
  for f in /run/netns/zi*-inet; do
    [ -e "$f" ] || continue
    prefix=$(basename "$f" -inet)
    owner=${prefix#zi}
    case $owner in '' | *[!0-9]*) continue ;; esac
    kill -0 "$owner" 2>/dev/null && continue
    P=$prefix down
  done
}

cmd=${1:-}
case $cmd in
  up | down)
    P=$2 D=$3
    [ "$cmd" = up ] && sweep
    if [ "$cmd" = up ] && ! up; then
      echo "red.sh: could not build the internet $P; logs in $D" >&2
      down
      exit 1
    fi
    [ "$cmd" = down ] && down
    exit 0
    ;;
  en)
    P=$2
    exec ip netns exec "$P-$3" "${@:4}"
    ;;
  sweep) sweep ;;
  *)
    echo "usage: red.sh up|down PREFIX DIR | en PREFIX HOST COMMAND... | sweep" >&2
    exit 2
    ;;
esac
