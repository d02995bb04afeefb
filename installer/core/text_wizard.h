// The text-mode wizard: the wizard's four steps as a dialogue on the terminal, for
// a normal (not silent) run without a usable display. Never returns: it ends the
// process through ExitInstaller, or leaves that to the clean-up.
#pragma once

[[noreturn]] void RunTextWizard();
