// Where agents walk: every place they aim at lies on the floor and is reached from the open floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "actors/bakery_icecream_server.h"
#include "actors/bakery_staff_manager.h"
#include "actors/buffet_bar_server.h"
#include "actors/buffet_money_collector.h"
#include "actors/buffet_plate_filler.h"
#include "actors/buffet_table_cleaner.h"
#include "actors/common_staff_manager.h"
#include "actors/cooker_filler_bot.h"
#include "actors/drink_staff_manager.h"
#include "actors/food_filler_staff_manager.h"
#include "actors/line_manager.h"
#include "actors/mexican_staff_manager.h"
#include "actors/money_collector_manager.h"
#include "actors/staff_base.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "floor/bot_location.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/money_pile.h"
#include "floor/thrash_bin.h"
#include "floor/tip_jar.h"
#include "restaurants/tutorial/tutorial_juice_filler.h"
#include "scenes/content/floor_rules.h"

namespace ps::content {
namespace {

constexpr Vec3 kResetSpot{17, 0.2f, -14};  // open floor in every restaurant: every place is reached from it
constexpr int kSamples = 8;                // points around a jitter circle

// A place an agent walks to: its own point and the points its walk may aim at around it.
struct Place {
  // The entries are filled by position, so the order of these fields matters: a tail of "0, false,
  // true" reads as no jitter, no offset, flat.
  std::string what;
  Vec3 at;
  float jitter = 0;    // radius of the disc a bot's walk draws its aim from
  bool offset = true;  // a staff walk adds up to twice its radius towards +x and +z
  bool flat = false;   // only the floor below the point counts (the approach to a pile up on a table)
};

// Collects the places from the active floor objects first, then from the staff managers. A manager
// whose Instance() is null adds nothing, so the same list serves restaurants with different staff.
// Each entry carries the spread its own walk has, which AimsAt later turns into points.
std::vector<Place> WalkedPlaces(const Stage& stage) {
  std::vector<Place> places;
  std::set<const ItemSource*> counters;  // the customers' side of a counter, where their line starts
  // This must run before the sources are listed: a source found in the set gets offset false and
  // is checked at its standing point alone.
  for (ItemSink* sink : stage.Active<ItemSink>())
    if (sink->targetSource) counters.insert(sink->targetSource.Get());
  for (ItemSource* source : stage.Active<ItemSource>())
    if (!source->gameObject().GetComponent<BotLocation>())  // a table top is cleared by walking into it
      places.push_back({PathOf(*source) + " (source)", StaffBase::StandingPoint(*source), 0, !counters.count(source)});
  for (ItemSink* sink : stage.Active<ItemSink>())
    places.push_back({PathOf(*sink) + " (sink)", StaffBase::StandingPoint(*sink)});
  for (BotLocation* seat : stage.Active<BotLocation>())
    if (seat->targetLocation) places.push_back({PathOf(*seat) + " (seat)", seat->targetLocation->position(), 0, false});
  // Place i lies i steps along the line's forward, a step being one waiter's length plus the
  // line's spacing. Place 0 is the line's own position, and the last one checked is maxCount - 1
  // steps away.
  for (LineManager* line : stage.Active<LineManager>())
    for (int i = 0; i < line->maxCount; ++i)
      places.push_back(
          {PathOf(*line) + " (line place " + std::to_string(i) + ")",
           line->transform().position() +
               line->transform().forward() * (static_cast<float>(i) * (LineWaiter{}.length + line->lineSpacing)),
           0, false});
  // An unset point is skipped, not failed. Points added here keep offset at true, so they are also
  // tried with the staff's shift.
  const auto checkPoint = [&](const char* what, const Ref<Transform>& point, float jitter) {
    if (point) places.push_back({std::string(what) + " " + PathOf(point->gameObject()), point->position(), jitter});
  };
  if (const CommonStaffManager* board = CommonStaffManager::Instance()) {
    checkPoint("plate fillers' check point", board->plateFillerCheckPoint, BuffetPlateFiller::kCheckPointJitter);
    checkPoint("table cleaners' check point", board->tableCleanerCheckPoint, BuffetTableCleaner::kCheckPointJitter);
    checkPoint("cooker fillers' check point", board->cookerFillerCheckPoint, CookerFillerBot::kCheckPointJitter);
  }
  if (const BakeryStaffManager* bakery = BakeryStaffManager::Instance())
    checkPoint("ice-cream servers' check point", bakery->icecreamServerCheckpoint,
               BakeryIcecreamServer::kCheckPointJitter);
  if (const FoodFillerStaffManager* board = FoodFillerStaffManager::Instance())
    checkPoint("food fillers' check point", board->buffetFillerCheckPoint, TutorialJuiceFiller::kCheckPointJitter);
  if (const DrinkStaffManager* bar = DrinkStaffManager::Instance()) {
    checkPoint("bar servers' check point", bar->drinkServerCheckPoint, BuffetBarServer::kCheckPointJitter);
    // The aim is the table's position moved by kTableApproach towards -z. It keeps the table's own
    // height, hence flat: measured in full, that height would count as distance from the floor.
    for (const Ref<ItemSource>& table : bar->drinkTableSources)
      if (table && table->gameObject().activeInHierarchy())
        places.push_back({PathOf(*table) + " (bar table's approach)",
                          table->transform().position() - Vec3{0, 0, BuffetBarServer::kTableApproach}, 0, false, true});
  }
  if (const MexicanStaffManager* sauce = MexicanStaffManager::Instance())
    if (const ThrashBin* bin = sauce->thrashBin.Get(); bin && bin->gameObject().activeInHierarchy())
      checkPoint("bar hands' bin drop zone", bin->dropZone, 0);
  if (const MoneyCollectorManager* robots = MoneyCollectorManager::Instance()) {
    if (robots->moneyPile)
      checkPoint("money pile's deposit", robots->moneyPile->depositLocation, BuffetMoneyCollector::kPileJitter);
    for (const Ref<Transform>& spot : robots->moneyCheckLocations)
      if (spot) places.push_back({"money search " + PathOf(spot->gameObject()), spot->position(), 0, false});
  }
  // The position is asked for anew on each of the 16 rounds, so these are samples of where
  // customers may stand and not the limits of the area.
  for (TipJar* jar : stage.Active<TipJar>())
    for (int i = 0; i < 2 * kSamples; ++i)  // where a tipping customer stands, drawn as the jar draws it
      places.push_back({PathOf(*jar) + " (tipping customer's place)", jar->GetCustomerPosition(), 0, false, true});
  return places;
}

// Two decimals are enough for a failure text: 0.256 gives "0.26 m".
std::string Metres(float m) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f m", static_cast<double>(m));
  return text;
}

// The points a walk to the place may aim at: the disc's rim and middle, each moved by the extremes of the offset.
std::vector<Vec3> AimsAt(const Place& place, float offset) {
  // Without jitter the place itself is the only centre. With it, eight rim points 45 degrees apart
  // join the middle, making nine.
  std::vector<Vec3> centres{place.at};
  for (int i = 0; place.jitter > 0 && i < kSamples; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kSamples;
    centres.push_back(place.at + Vec3{std::cos(a) * place.jitter, 0, std::sin(a) * place.jitter});
  }
  std::vector<Vec3> aims;
  for (const Vec3& c : centres) {
    aims.push_back(c);
    // Each centre then yields four aims: itself, moved along +x, along +z, and along both. A
    // jittered place with an offset is thus tried at 9 * 4 = 36 points, a plain one at a single
    // point.
    if (place.offset && offset > 0)
      for (const Vec3& d : {Vec3{offset, 0, 0}, Vec3{0, 0, offset}, Vec3{offset, 0, offset}}) aims.push_back(c + d);
  }
  return aims;
}

}  // namespace

// Tests each aim against the most demanding mix of the stage's staff: the widest radius sets the
// offset and the shortest stopping distance sets how far off the floor an aim may lie. Radii of
// 0.3 and 0.5 with stopping distances of 0.2 and 0 give an offset of 1.0 and a reach of 0.2. With
// no staff the offset is 0 and the reach stays 0.35.
void EveryPlaceAnAgentWalksToLiesOnTheFloor(const Stage& stage) {
  Navigation& nav = stage.world.Get<Navigation>();
  float offset = 0, reach = 0.35f;
  for (const Employee& e : stage.staff) {
    offset = std::max(offset, 2 * e.radius);
    // A stopping distance of 0 is left out, since it would bring the reach to 0 and fail aims that
    // lie a hair off the floor.
    if (e.stopping > 0) reach = std::min(reach, e.stopping);
  }
  // The start of every path below. The floor point found must be within 0.05 of the spot seen from
  // above; height is not compared. The expectation does not stop the test, so the places are still
  // checked after it fails.
  const NavMeshHit open = nav.SamplePosition(kResetSpot, 1);
  EXPECT_TRUE(open.hit &&
              glm::distance(Vec2{open.position.x, open.position.z}, Vec2{kResetSpot.x, kResetSpot.z}) < 0.05f)
      << stage.Fail("(17, 0.2, -14)", "is on open floor");
  for (const Place& place : WalkedPlaces(stage))
    for (const Vec3& aim : AimsAt(place, offset)) {
      // The search goes wider than the reach, which is at most 0.35, so that a miss can still be
      // reported with its distance, such as "0.80 m off the floor".
      const NavMeshHit hit = nav.SamplePosition(aim, 1.5f);
      // A flat place takes over the height of the floor found, which leaves only the horizontal
      // distance to compare.
      const Vec3 target = place.flat ? Vec3{aim.x, hit.position.y, aim.z} : aim;
      const bool near = hit.hit && glm::distance(hit.position, target) <= reach;
      // The path is asked for only when the floor is near. It has to be Complete, because a
      // partial path would mean the place lies on floor cut off from the open spot.
      const bool reached = near && nav.CalculatePath(open.position, hit.position).status == NavPathStatus::Complete;
      EXPECT_TRUE(reached) << stage.Fail(
          place.what,
          "an agent walking there aims at (" + std::to_string(aim.x) + ", " + std::to_string(aim.y) + ", " +
              std::to_string(aim.z) + "), " +
              (near ? "which the open floor does not reach"
                    : "which is " + Metres(hit.hit ? glm::distance(hit.position, target) : 9) + " off the floor"));
    }
}

// Sends a bot to each table top and checks that, wherever around the end of its walk it stops, its
// body still overlaps the top's box. It uses the widest radius and the longest stopping distance
// found among the staff.
void EveryTableTopIsTouchedWhereAWalkToItEnds(const Stage& stage) {
  Navigation& nav = stage.world.Get<Navigation>();
  float body = 0, stopping = 0;
  for (const Employee& e : stage.staff) {
    body = std::max(body, e.radius);
    stopping = std::max(stopping, e.stopping);
  }
  if (stage.staff.empty()) return;  // nobody but the player clears the tables
  for (BotLocation* seat : stage.Active<BotLocation>()) {
    const ItemSource* top = seat->gameObject().GetComponent<ItemSource>();
    const auto* reach = seat->gameObject().GetComponent<BoxCollider>();
    // Only seats with both an item source and a box collider are tested; the others have no top to
    // touch.
    if (!top || !reach) continue;
    const Transform& t = top->transform();
    // A bar table is approached from its -z side, by the same shift WalkedPlaces uses; other
    // tables are aimed at directly, and the sample below then finds the nearest floor.
    const Vec3 aim = t.position() -
                     (seat->type == BotLocationType::BarTable ? Vec3{0, 0, BuffetBarServer::kTableApproach} : Vec3{0});
    const NavMeshHit end = nav.SamplePosition(aim, 3);
    // Without a hit there is no end point to stand around, so the table fails once and the eight
    // stops are skipped.
    if (!end.hit) {
      ADD_FAILURE() << stage.Fail(PathOf(*seat), "a table stands by open floor");
      continue;
    }
    // A bot may come from any side and halt short by the stopping distance, so eight directions
    // around the end are tried. With a stopping distance of 0 they all fall on the end itself.
    for (int i = 0; i < kSamples; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kSamples;
      const Vec3 stand = end.position + Vec3{std::cos(a) * stopping, 0, std::sin(a) * stopping};
      // Moving the stop into the table's own space lets a turned table be compared along its own
      // axes. The box's centre is subtracted because the collider need not be centred on the
      // object.
      const Vec3 local = t.InverseTransformPoint({stand.x, t.position().y, stand.z}) - reach->center;
      // The box is widened by the body on both sides: with a size of 1 and a radius of 0.4, a stop
      // up to 0.9 from the centre on that axis touches. Both x and z must pass; height plays no
      // part.
      const bool touches =
          std::abs(local.x) <= reach->size.x / 2 + body && std::abs(local.z) <= reach->size.z / 2 + body;
      EXPECT_TRUE(touches) << stage.Fail(PathOf(*seat), "a bot stopped at (" + std::to_string(stand.x) + ", " +
                                                            std::to_string(stand.z) + ") touches the top");
    }
  }
}

}  // namespace ps::content
