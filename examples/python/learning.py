"""Learning a system from data: a first Sugeno system by genfis, trained by hybrid learning
with checking data, then saved as an ordinary system."""

import sys

import numpy as np

import brumiax

rng = np.random.default_rng(1)
x = rng.uniform(0.0, 1.0, (400, 2))
y = np.sin(3.0 * x[:, 0]) + x[:, 1] ** 2
s = brumiax.genfis(x[:300], y[:300], sets=[3, 3], shape="gaussmf")
r = s.tune(x[:300], y[:300], check_x=x[300:], check_y=y[300:], epochs=100)
for epoch, training, checking in r["history"][::25]:
    print(f"epoch {epoch}: training {training:.5f} checking {checking:.5f}")
print(f"kept epoch {r['kept_epoch']}: training {r['training_error']:.5f}, "
      f"checking {r['checking_error']:.5f} (it was {r['initial_error']:.5f})")
if len(sys.argv) > 1:
    s.save(sys.argv[1])
