# The common start of the shell tests that run a program headless; sourced
# (never run, installed nowhere) after `set -euo pipefail`, with the test's
# configuration folder as its argument:
#   source "$(dirname "$0")/<up to the tree>/platform/testing/headless_test.sh" "$config"
# It makes a scratch folder $work, the current folder from then on, removed
# when the script ends unless KEEP is set (to look at what a failing test
# wrote); points the platform's settings, instance registry and desktop into
# the configuration folder, so that no test reads the user's; and gives
# fail MESSAGE, which reports on stderr and ends the test.
headless_config=$1
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
export QV_CONFIG_DIR=$headless_config/cfg QV_INSTANCEREGISTRY=$headless_config/instances \
  QV_DESKTOP=$headless_config/desktop
mkdir -p "$headless_config"
cd "$work"

fail() { echo "$*" >&2; exit 1; }
