#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when anything but TForm1::EnterScene (game/scene_table.cpp) sets
# Scene: a scene's entry belongs in its row of the scene table, so that what
# entering it does is written once. Usage: check_scene.sh SOURCE_DIR
set -uo pipefail
root=${1:?usage: check_scene.sh SOURCE_DIR}
hits=$(cd "$root" && grep -rnE '(^|[^A-Za-z0-9_.>])Scene[[:space:]]*=[^=]' src --include='*.cpp' --include='*.h' |
  grep -v '^src/game/scene_table.cpp:' | grep -v 'SceneId Scene = SceneId::Boot;')
if [ -n "$hits" ]; then
  echo "$hits"
  echo "Scene is set outside EnterScene: give the scene's row an entry instead"
  exit 1
fi
echo "only EnterScene sets Scene"
