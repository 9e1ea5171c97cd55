package mainthread

import (
	"context"
	"os"
	"os/exec"
	"strings"
	"testing"
	"time"
)

func TestMain(m *testing.M) { Run(m) }

const childEnv = "MAINTHREAD_CHILD"

// A test failing with t.Fatal inside Do fails alone: the binary prints its
// text, runs the next test and exits, instead of hanging until go test's
// timeout with nothing printed.
func TestFatalInsideDoFailsThatTestAlone(t *testing.T) {
	if os.Getenv(childEnv) != "" {
		t.Skip("the child run")
	}
	ctx, cancel := context.WithTimeout(context.Background(), 30*time.Second)
	defer cancel()
	child := exec.CommandContext(ctx, os.Args[0], "-test.run=^TestChild", "-test.v")
	child.Env = append(os.Environ(), childEnv+"=1")
	out, err := child.CombinedOutput()
	if ctx.Err() != nil {
		t.Fatalf("the child hung:\n%s", out)
	}
	if exit, ok := err.(*exec.ExitError); !ok || exit.ExitCode() != 1 {
		t.Fatalf("the child ended with %v, not exit status 1:\n%s", err, out)
	}
	for _, want := range []string{"--- FAIL: TestChildFatal", "stopped here", "--- PASS: TestChildAfter"} {
		if !strings.Contains(string(out), want) {
			t.Errorf("the child's output lacks %q:\n%s", want, out)
		}
	}
	if strings.Contains(string(out), "went on") {
		t.Errorf("the failed test went on after Do:\n%s", out)
	}
}

func TestChildFatal(t *testing.T) {
	if os.Getenv(childEnv) == "" {
		t.Skip("run by TestFatalInsideDoFailsThatTestAlone")
	}
	Do(func() { t.Fatal("stopped here") })
	t.Error("went on after t.Fatal inside Do")
}

func TestChildAfter(t *testing.T) {
	if os.Getenv(childEnv) == "" {
		t.Skip("run by TestFatalInsideDoFailsThatTestAlone")
	}
	ran := false
	Do(func() { ran = true })
	if !ran {
		t.Error("Do did not run its function")
	}
}
