# Gathers each fuzz target's seeds: the generated game folder's own files of
# the target's kind (patterns split by "|"), then the small hand-made files of fuzz/seeds/<target>/
# that reach the error paths. Run by the build once the game folder is
# written:  cmake -DGAME=<game folder> -DHAND=<fuzz/seeds> -DOUT=<seeds> -P seeds.cmake
set(kinds
  "bmp_fuzz=gfx/*.bmp"
  "objects_fuzz=objects/*.kro|objects/*.qvo"
  "wave_fuzz=Audio/*.wav"
  "teamset_fuzz=Team Data/*.tdt"
  "rosterforge_fuzz=Team Data/*.tdt"
  "team_record_fuzz=Team Data/*.tdt|sys/referee.dat"
  "referee_fuzz=sys/referee.dat"
  "fixtures_fuzz=sys/fix*.dat"
  "tactics_fuzz=sys/*.tac|tactics/*.tac"
  "tables_fuzz=sys/qv.ct|sys/sqrt.dat"
  "unpack_fuzz=Replays/*"
  "replay_fuzz=Replays/*"
  "attract_fuzz=Replays/*"
  "listnames_fuzz=Replays/*"
  "competition_fuzz=Competitions/*"
  "competition_file_fuzz=Competitions/*.qvc"
  "saved_game_fuzz=Saved Games/*.qvg"
  "teamsheet_fuzz=Team Data/*.tdt")
file(REMOVE_RECURSE ${OUT})
foreach(kind ${kinds})
  string(REPLACE "=" ";" parts "${kind}")
  list(GET parts 0 target)
  list(GET parts 1 patterns)
  string(REPLACE "|" ";" patterns "${patterns}")
  set(folder ${OUT}/${target})
  file(MAKE_DIRECTORY ${folder})
  foreach(pattern ${patterns})
    file(GLOB found "${GAME}/${pattern}")
    foreach(f ${found})
      get_filename_component(name "${f}" NAME)
      string(REPLACE " " "_" name "${name}")
      configure_file("${f}" "${folder}/game-${name}" COPYONLY)
    endforeach()
  endforeach()
  file(GLOB hand "${HAND}/${target}/*")
  foreach(f ${hand})
    get_filename_component(name "${f}" NAME)
    configure_file("${f}" "${folder}/hand-${name}" COPYONLY)
  endforeach()
endforeach()
file(TOUCH ${OUT}/.stamp)
