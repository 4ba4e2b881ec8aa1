"""The vector and matrix pieces the example generators share: the orientation g (sample to
crystal) of a rolling component, whose columns are RD, TD = ND x RD and ND in crystal axes, and
the product of two 3 x 3 matrices. Imported by grain-lists/make-copper-brass.py and
grain-maps/make-nickel-maps.py, each run from any folder."""
import math


def unit(v):
    length = math.sqrt(sum(x * x for x in v))
    return [x / length for x in v]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def component(rd, nd):
    """g of the component with crystal direction rd along RD and plane normal nd along ND: its
    columns are RD, TD = ND x RD and ND in crystal axes."""
    rd, nd = unit(rd), unit(nd)
    td = cross(nd, rd)
    return [[rd[i], td[i], nd[i]] for i in range(3)]


def product(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
