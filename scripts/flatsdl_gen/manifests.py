"""The version in the hand-written package manifests: the Rust workspace, the
Cargo.lock files that pin its two crates (the workspace's, the Rust
benchmarks', the package test's host), and the Java POMs. Each file is
written as it is but for the version, set to the description's, so that a
new version is one edit of the headers and one run of the generator.
(Node's package.json and lock are node.py's; the version the packages and
scripts use is read from the description, scripts/lib/common.sh.)"""
from .write import with_version

CARGO_LOCKS = ["bindings/rust/Cargo.lock", "bench/rust/Cargo.lock", "tests/packages/rust-host/Cargo.lock"]
POMS = ["bindings/java/pom.xml", "bindings/java/jna/pom.xml", "bindings/java/ffm/pom.xml"]


def outputs(api):
    version = api["version"]
    files = {
        "bindings/rust/Cargo.toml": with_version(
            "bindings/rust/Cargo.toml", r'^(version = ")[^"]*(")', version, 1),
        "bindings/rust/flatsdl/Cargo.toml": with_version(
            "bindings/rust/flatsdl/Cargo.toml", r'^(flatsdl-sys = \{[^}\n]*version = "=)[^"]*(")', version, 1),
    }
    for path in CARGO_LOCKS:
        files[path] = with_version(path, r'^(name = "flatsdl(?:-sys)?"\nversion = ")[^"]*(")', version, 2)
    for path in POMS:
        files[path] = with_version(
            path, r"(<artifactId>flatsdl-parent</artifactId>\s*<version>)[^<]*(</version>)", version, 1)
    return files
