"""The compiled half of the Python package, built by CMake: the same build as the program's, with
only the module's target. VELMORA_BUILD_DIR names a build folder to reuse (configured with the
Python module); otherwise build/python is configured for the Python that runs this."""

import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = pathlib.Path(__file__).resolve().parent


def version():
    """The program's version, from the one place it is written."""
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(Velmora VERSION ([0-9.]+)", text).group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = pathlib.Path(os.environ.get("VELMORA_BUILD_DIR") or ROOT / "build" / "python")
        if not (build / "CMakeCache.txt").is_file():
            subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-G", "Ninja",
                            "-DCMAKE_BUILD_TYPE=Release", "-DVELMORA_PYTHON=ON",
                            "-DBUILD_BENCHMARKS=OFF", f"-DPython_EXECUTABLE={sys.executable}"],
                           check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "velmora_python",
                        "--parallel", str(os.cpu_count() or 1)], check=True)
        built = sorted((build / "python" / "velmora").glob("_velmora*.so"))
        if not built:
            raise RuntimeError(f"the build in {build} made no _velmora module")
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built[0], target)


setup(version=version(),
      ext_modules=[Extension("velmora._velmora", sources=[])],
      cmdclass={"build_ext": CMakeBuild})
