# The game's layers, lowest first, and the folders of src/ in each. A folder may include from its own
# layer and from the layers below it, never from one above: `check_layers.cmake` refuses the build
# otherwise. A new folder under src/ must be placed here before it builds.
set(BRAKMOR_LAYERS
  "common: common"
  # The fighters, their kinds, the fight and the arena, and the picture files they are drawn from.
  "rules: data roster fighter Rak_code Glaid_code Rumble_code fight camera"
  # Training: the fight with a dummy, refilling health and nobody winning, as plain values.
  "training: training"
  # Each kind's moves measured by running the rules.
  "frame_data: frame_data"
  "pads: pads"
  # The SDL window and its offscreen stand-in, pictures, text, the keyboard's bindings, the data folder.
  "platform: platform"
  # The fighters and their strikes drawn from the rules' state, with the platform's pictures.
  "fighter_drawing: fighter_drawing"
  "sound: sound"
  "settings: settings"
  # `Game` and its screens.
  "screens: igra"
  "script: script"
  "replay: replay"
  "online: online"
  # Asking the home router to forward the host's port.
  "router: router"
  "online_game: online_game"
  "sim: sim"
  # The programs: the game and the runner, and the generators of the pictures and the sounds.
  "app: app art soundgen")

# Includes that still run upward, by file and included header: none left.
set(BRAKMOR_LAYER_EXCEPTIONS)
