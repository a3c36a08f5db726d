# Plays the game from an empty data folder and checks the runs' JSON lines. Run by ctest with AUTOPLAY,
# DATA_DIR and MODE set:
#   PORTAL     one run with SEED and FPS, from the start through the portal into the buffet, within the pacing:
#              money within 30 s, a purchase within 60 s, never 4 minutes without a purchase or a level-up, the
#              portal taken at the juice bar's last level between 3 and 8 minutes; no errors and no stuck actors.
#   RESTARTS   the game is closed in the middle of each tutorial step in turn and opened again from the same
#              folder; the last run still plays on through the portal into the buffet.
#   UNREACHED  asks for a level the run cannot reach in its half minute: the run still reports, and fails.
#   RETURN     plays into the buffet, then comes back with the clock put forward more than a day: the time away's
#              earnings are offered and the day's missions are new.
#   BUFFET     one run with SEED from the start to the buffet's last level, within the pacing: arrival to the top
#              in 30 to 75 minutes, never 4 minutes without a purchase or a level-up, and on the way a delivery,
#              a mission, a money box and a speed box collected and an interstitial sat through; the money
#              brought from the juice bar pays for no more than the buffet's first two levels.
#   BAKERY     one run with SEED from a first start in the bakery (the stored scene to open) to its last level,
#              within the pacing: arrival to the top in 30 to 75 minutes, never 4 minutes without a purchase or a
#              level-up; then an hour of standing still in the finished bakery, with customers paying in every
#              minute of it.
#   GAME       one run with SEED (and FPS, 60 if not given) from the start through every restaurant, by the portals and the street, to the
#              last restaurant's last level: each large restaurant from arrival to its top in 30 to 75 minutes,
#              never 4 minutes without a purchase or a level-up, no errors and no stuck actors; the money
#              brought by the juice bar's portal and from the street into each restaurant pays for no more than
#              its first two levels.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})

# Runs the autoplayer on the folder; sets `last` (its JSON line), `code` and `err` in the caller.
function(autoplay)
  execute_process(COMMAND ${AUTOPLAY} --data-dir ${DATA_DIR} ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE e RESULT_VARIABLE c)
  string(STRIP "${out}" out)
  string(REGEX REPLACE ".*\n" "" l "${out}")
  message(STATUS "autoplay ${ARGN}: ${l}")
  string(JSON scene ERROR_VARIABLE bad GET "${l}" scene)
  if(bad)
    message(FATAL_ERROR "its last line is not the run's JSON: ${l}\n${e}")
  endif()
  set(last "${l}" PARENT_SCOPE)
  set(code "${c}" PARENT_SCOPE)
  set(err "${e}" PARENT_SCOPE)
endfunction()

function(expect key op limit)
  string(JSON value GET "${last}" ${key})
  if(value STREQUAL "null" OR NOT value ${op} ${limit})
    message(FATAL_ERROR "${key} is ${value}, expected ${op} ${limit}\n${err}")
  endif()
endfunction()

function(expect_clean_run stopped)
  string(JSON by GET "${last}" stopped_by)
  if(NOT code EQUAL 0 OR NOT by STREQUAL "${stopped}")
    message(FATAL_ERROR "the run ended with ${code}, stopped by ${by}, not by ${stopped}\n${err}")
  endif()
  expect(errors LESS_EQUAL 0)
  expect(stuck_actors LESS_EQUAL 0)
endfunction()

# The first travel: the portal taken from the juice bar at its last level into the buffet.
function(expect_travel_from_juice_bar)
  string(JSON from GET "${last}" travels 0 from)
  string(JSON level GET "${last}" travels 0 level)
  string(JSON to GET "${last}" travels 0 to)
  if(NOT from STREQUAL "JuiceBar" OR NOT level EQUAL 3 OR NOT to STREQUAL "Buffet")
    message(FATAL_ERROR "the first travel left ${from} at level ${level} for ${to}, not the juice bar at level 3 "
                        "for the buffet")
  endif()
endfunction()

# Each restaurant entered from the street or by the juice bar's portal: the money brought pays for no more than
# the rooms, stations and desks it offered at its first two levels (the run's `first_levels_price`).
function(expect_money_brought_within_first_levels)
  string(JSON count LENGTH "${last}" travels)
  set(checked 0)
  if(count GREATER 0)
    math(EXPR lastTravel "${count} - 1")
    foreach(i RANGE ${lastTravel})
      string(JSON from GET "${last}" travels ${i} from)
      string(JSON to GET "${last}" travels ${i} to)
      string(JSON price ERROR_VARIABLE none GET "${last}" first_levels_price ${to})
      if(NOT (from STREQUAL "FoodMall" OR from STREQUAL "JuiceBar") OR none)
        continue()
      endif()
      string(JSON money GET "${last}" travels ${i} money)
      message(STATUS "into ${to}: ${money} brought, ${price} for its first two levels")
      if(money GREATER price)
        message(FATAL_ERROR "${money} brought into ${to} pays for more than its first two levels, ${price}")
      endif()
      math(EXPR checked "${checked} + 1")
    endforeach()
  endif()
  if(NOT checked EQUAL ${ARGV0})
    message(FATAL_ERROR "${checked} restaurants entered from the street or the juice bar, not ${ARGV0}")
  endif()
endfunction()

if(MODE STREQUAL "UNREACHED")
  autoplay(--seed 7 --minutes 0.5 --until JuiceBar:9)
  string(JSON level GET "${last}" level)
  if(code EQUAL 0 OR level GREATER_EQUAL 9)
    message(FATAL_ERROR "a run that did not reach its level ended with ${code} at level ${level}")
  endif()
elseif(MODE STREQUAL "PORTAL")
  autoplay(--seed ${SEED} --fps ${FPS} --minutes 9 --until Buffet:1)
  expect_clean_run("until")
  expect_travel_from_juice_bar()
  expect(first_money_seconds LESS_EQUAL 30)
  expect(first_purchase_seconds LESS_EQUAL 60)
  expect(longest_gap_seconds LESS_EQUAL 240)
  expect(first_travel_seconds GREATER_EQUAL 180)
  expect(first_travel_seconds LESS_EQUAL 480)
elseif(MODE STREQUAL "RESTARTS")
  set(steps 5)
  math(EXPR lastStep "${steps} - 1")
  foreach(step RANGE ${lastStep})
    autoplay(--seed 4 --minutes 4 --quit-at-tutorial-step ${step})
    expect_clean_run("tutorial step")
  endforeach()
  autoplay(--seed 4 --minutes 9 --until Buffet:1)
  expect_clean_run("until")
  expect_travel_from_juice_bar()
elseif(MODE STREQUAL "RETURN")
  autoplay(--seed 5 --until Buffet:3)
  expect_clean_run("until")
  string(JSON firstDay GET "${last}" mission_day_began)
  autoplay(--seed 5 --minutes 0.5 --clock-forward 30)
  expect_clean_run("minutes")
  expect(offline_earnings_offered GREATER 0)
  expect(mission_day_began GREATER ${firstDay})
elseif(MODE STREQUAL "BUFFET")
  # The juice bar's eight minutes and the buffet's 75 at most: a run that has not arrived by then stalled.
  autoplay(--seed ${SEED} --minutes 85 --until Buffet:14)
  expect_clean_run("until")
  expect_travel_from_juice_bar()
  expect("seconds_per_scene;Buffet" GREATER_EQUAL 1800)
  expect("seconds_per_scene;Buffet" LESS_EQUAL 4500)
  expect(longest_gap_seconds LESS_EQUAL 240)
  foreach(key deliveries_collected missions_collected money_boxes_opened speed_boxes_opened interstitials_watched)
    expect(${key} GREATER 0)
  endforeach()
  expect_money_brought_within_first_levels(1)
elseif(MODE STREQUAL "BAKERY")
  # The typed store's string table: LastOpenedScene (key 7) is the bakery, everything else starts afresh.
  file(WRITE ${DATA_DIR}/dataString1.dat [=[{"keys":[7],"values":["Bakery"]}]=])
  autoplay(--seed ${SEED} --until Bakery:14)
  expect_clean_run("until")
  expect("seconds_per_scene;Bakery" GREATER_EQUAL 1800)
  expect("seconds_per_scene;Bakery" LESS_EQUAL 4500)
  expect(longest_gap_seconds LESS_EQUAL 240)
  autoplay(--seed ${SEED} --idle --minutes 60)
  expect_clean_run("minutes")
  expect(minutes_without_payment LESS_EQUAL 0)
elseif(MODE STREQUAL "GAME")
  if(NOT DEFINED FPS)
    set(FPS 60)
  endif()
  autoplay(--seed ${SEED} --fps ${FPS} --until Mexican:14 --minutes 420)
  expect_clean_run("until")
  expect_travel_from_juice_bar()
  foreach(restaurant Buffet Sushi Bakery Mexican)
    expect("seconds_per_scene;${restaurant}" GREATER_EQUAL 1800)
    expect("seconds_per_scene;${restaurant}" LESS_EQUAL 4500)
  endforeach()
  expect(longest_gap_seconds LESS_EQUAL 240)
  expect_money_brought_within_first_levels(4)
else()
  message(FATAL_ERROR "MODE is PORTAL, RESTARTS, UNREACHED, RETURN, BUFFET, BAKERY or GAME")
endif()
