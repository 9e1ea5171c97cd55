"""The wheel carries compiled code (the fast path and the libraries) that
setuptools does not build itself: this makes the wheel a platform wheel."""
from setuptools import setup
from setuptools.dist import Distribution


class CarriesCompiledCode(Distribution):
    def has_ext_modules(self):
        return True


setup(distclass=CarriesCompiledCode)
