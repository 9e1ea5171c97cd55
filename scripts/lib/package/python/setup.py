"""The wheel carries compiled code (the fast path and the libraries) that
setuptools does not build itself: with it staged in flatsdl/, the wheel is a
platform wheel, tagged cp310-abi3 since the fast path is built for CPython's
stable ABI of 3.10, which every CPython from 3.10 on takes. Built from the
sdist, which has none of it, the package is the binding alone, pure Python
on its ctypes path: a py3-none-any wheel."""
import glob
import os

from setuptools import setup
from setuptools.dist import Distribution

HERE = os.path.dirname(os.path.abspath(__file__))
COMPILED = glob.glob(os.path.join(HERE, "flatsdl", "_flatsdl*")) + glob.glob(os.path.join(HERE, "flatsdl", "lib", "*"))


class CarriesCompiledCode(Distribution):
    def has_ext_modules(self):
        return bool(COMPILED)


setup(distclass=CarriesCompiledCode,
      options={"bdist_wheel": {"py_limited_api": "cp310"}} if COMPILED else {})
