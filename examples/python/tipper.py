"""The tipper made in code, evaluated on a few vectors and on a pandas table, then saved.

    python3 tipper.py [OUT.dif]
"""

import sys

import pandas as pd

import brumiax

s = brumiax.System("tipper")
s.add_input("service", (0, 10))
s.add_input("food", (0, 10))
s.add_output("tip", (0, 30))
for name, c in [("poor", 0), ("good", 5), ("excellent", 10)]:
    s.add_set("service", name, "gaussmf", [1.5, c])
s.add_set("food", "rancid", "L - Type", [0, 1, 3])
s.add_set("food", "delicious", "Gamma - Type", [7, 9, 10])
for name, a in [("cheap", 0), ("average", 10), ("generous", 20)]:
    s.add_set("tip", name, "Triangle", [a, a + 5, a + 10])
s.add_rule("if service is poor or food is rancid then tip is cheap")
s.add_rule("if service is good then tip is average")
s.add_rule("if service is excellent or food is delicious then tip is generous")
assert s.problems == []

print(s.evaluate([[3, 8], [9, 2]]))
print(s.evaluate(pd.DataFrame({"food": [8.0, 2.0], "service": [3.0, 9.0]})))
if len(sys.argv) > 1:
    s.save(sys.argv[1])
    print("wrote", sys.argv[1])
