"""The level table of a kitchen: each level's customers, their arrival times and orders, and its
money goal, grown by rule from the description's dishes.

- Customers rise from 3 to 18 over 40 levels, one at most from a level to the next.
- They come about every 11 s at first and every 7 s at the end (times the map's pace).
- A taught level's first customers order exactly what its tutorial teaches; otherwise a customer
  orders one of the dishes open at that level, the newest ones more often, and from the map's
  pair level on some customers order two dishes.
- The goal is a share of what the orders are worth at the lowest prices: 60 % at the first level
  and 80 % at the last, lowered where a later level's goal is lower, so that goals never fall
  from one level to the next and no level asks more than its share; the last levels need nearly every
  customer served, or the upgrades a player has bought by then.
- No dish is ordered three times in a row, and a customer's two dishes differ.
"""

from . import vocab
from .describe import dish_foods, taught_order
from .rand import Random

CUSTOMERS = [3, 3, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 8, 8, 8, 9, 9, 10, 10, 10,
             11, 11, 11, 12, 12, 13, 13, 13, 14, 14, 15, 15, 15, 16, 16, 16, 17, 17, 18, 18]


def order_value(k, items):
    return sum(k.prices(food)[0] for food in dish_foods(items))


def food_json(food):
    return '{{"foodTypePart1":{foodTypePart1},"foodTypePart2":{foodTypePart2}}}'.format(**vocab.food(food))


def item_json(dish):
    """One ordered item: the plate (or food) and its parts; a part with toppings of its own, given
    as [food, topping...], is a group of extras that fills that part's places."""
    parts = [part[0] if isinstance(part, list) else part for part in dish]
    groups = [part for part in dish[1:] if isinstance(part, list)]
    return ('{"NewItemTypesEnum":[' + ",".join(food_json(f) for f in parts) + '],"ExtraItemTypeGroups":[' +
            ",".join('{"ItemTypesList":[' + ",".join(food_json(f) for f in group) + ']}' for group in groups) + ']}')


def pick(rng, menu, weights, avoid):
    """A dish of the menu by weight, other than those in avoid when the menu has others."""
    allowed = [(d, w) for d, w in zip(menu, weights) if list(d["items"]) not in avoid] or list(zip(menu, weights))
    return list(rng.weighted([d for d, _ in allowed], [w for _, w in allowed])["items"])


def plan(k):
    """Each level as (goal, [(arrival, [dish, ...]), ...]), dishes as lists of food texts."""
    spec = k.levels
    count = spec.get("count", 40)
    pace = spec.get("pace", 1.0)
    pairs_from = spec.get("pairsFrom", 11)
    taught = {int(level): dishes for level, dishes in spec.get("taught", {}).items()}
    dishes = spec["dishes"]
    rng = Random(spec.get("seed", k.map))
    result = []
    for level in range(1, count + 1):
        customers = CUSTOMERS[min(level, len(CUSTOMERS)) - 1] + spec.get("extraCustomers", 0) * (level > 20)
        menu = [d for d in dishes if d.get("from", 1) <= level]
        weights = []
        for d in menu:
            age = level - d.get("from", 1)
            weights.append(d.get("weight", 1.0) * (3.0 if age < 3 else 1.0))
        progress = (level - 1) / max(1, count - 1)
        gap = pace * (11.0 - 4.0 * progress)
        pair_chance = 0.0 if level < pairs_from else 0.15 + 0.2 * progress
        time = 1.0
        rows = []
        recent = []
        value = 0
        for index in range(customers):
            if level in taught and index < len(taught[level]):
                order = [list(dish) for dish in taught_order(taught[level][index])]
            else:
                order = [pick(rng, menu, weights, recent[-2:] if len(recent) >= 2 and recent[-1] == recent[-2] else [])]
                if index > 0 and rng.uniform() < pair_chance and len(menu) > 1:
                    order.append(pick(rng, menu, weights, order))
            recent.append(order[0])
            rows.append((round(time, 1), order))
            value += sum(order_value(k, dish) for dish in order)
            time += gap * (0.9 + 0.2 * rng.uniform())
        share = 0.60 + 0.20 * progress
        result.append((int(round(value * share / 5.0)) * 5, rows))
    for level in range(len(result) - 2, -1, -1):
        if result[level][0] > result[level + 1][0]:
            result[level] = (result[level + 1][0], result[level][1])
    return result


def level_table(k, goal_factor=1.0):
    lines = ["{", f'  "firstLevelToLastCustomerWaitTimeChange": 10,', '  "LevelList": [']
    levels = plan(k)
    for n, (goal, rows) in enumerate(levels):
        goal = int(round(goal * goal_factor / 5.0)) * 5
        lines.append(f'    {{"goalPrice": {goal}, "secondStarRatio": 1.3, "thirdStarRatio": 1.6, "CustomerDatas": [')
        customers = []
        for time, order in rows:
            items = ",".join(item_json(dish) for dish in order)
            customers.append(f'      {{"CustomerCreationTime":{time},"AcceptedItems":[{items}]}}')
        lines.append(",\n".join(customers))
        lines.append("    ]}" + ("," if n + 1 < len(levels) else ""))
    lines.append("  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"
