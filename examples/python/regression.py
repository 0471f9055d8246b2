"""A fuzzy regressor learned from data with scikit-learn's tools, and the system it learned.

    python3 regression.py
"""

from sklearn.datasets import make_friedman1
from sklearn.model_selection import GridSearchCV, cross_val_score
from sklearn.pipeline import make_pipeline
from sklearn.preprocessing import MinMaxScaler

from brumiax.sklearn import FuzzyRegressor

X, y = make_friedman1(n_samples=1000, n_features=5, noise=0.5, random_state=0)
search = GridSearchCV(FuzzyRegressor(), {"sets": [3, 5, 7], "shape": ["triangle", "bell"]}, cv=3).fit(X, y)
print("best", search.best_params_, f"R2 {search.best_score_:.3f}")
print("pipeline R2", cross_val_score(make_pipeline(MinMaxScaler(), FuzzyRegressor(sets=5)), X, y, cv=3).round(3))
system = search.best_estimator_.system_
print(system, [v.name for v in system.inputs])
