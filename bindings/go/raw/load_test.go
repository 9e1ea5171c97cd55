package raw_test

import (
	"os"
	"os/exec"
	"path/filepath"
	"strings"
	"testing"

	"flatsdl.invalid/flatsdl/raw"
)

// A library folder without the libraries, or with one that lacks a symbol,
// is an error that says what is missing and where it was looked for: the
// test binary run again on such a folder prints the error of Load and
// exits, with no panic.
func TestLoadFailuresAreErrors(t *testing.T) {
	if raw.CompiledIn {
		t.Skip("the libraries are compiled in: nothing is looked for")
	}
	empty := t.TempDir()
	wrong := t.TempDir()
	for _, name := range []string{"glasspane", "brushwork", "clockwork"} {
		copyFile(t, filepath.Join(raw.LibDir, name+".so"), filepath.Join(wrong, name+".so"))
	}
	// A library that is there but is another: inputwell's exports are not in it.
	copyFile(t, filepath.Join(raw.LibDir, "clockwork.so"), filepath.Join(wrong, "inputwell.so"))
	for _, c := range []struct {
		dir  string
		want []string
	}{
		{empty, []string{filepath.Join(empty, "glasspane.so") + " is missing (looked in " + empty + ")",
			"set FLATSDL_LIB_DIR"}},
		{wrong, []string{"inputwell has no newEve"}},
	} {
		cmd := exec.Command(os.Args[0], "-test.run=^$")
		cmd.Env = append(os.Environ(), "FLATSDL_LIB_DIR="+c.dir)
		out, err := cmd.CombinedOutput()
		text := string(out)
		if err == nil || strings.Contains(text, "panic") {
			t.Errorf("FLATSDL_LIB_DIR=%s: %v, printed %q", c.dir, err, text)
		}
		for _, w := range c.want {
			if !strings.Contains(text, w) {
				t.Errorf("FLATSDL_LIB_DIR=%s printed %q, want it to say %q", c.dir, text, w)
			}
		}
	}
}

func copyFile(t *testing.T, from, to string) {
	t.Helper()
	data, err := os.ReadFile(from)
	if err != nil {
		t.Skip(err) // a library suffix other than .so
	}
	if err := os.WriteFile(to, data, 0o755); err != nil {
		t.Fatal(err)
	}
}
