#pragma once

// How a module's entry point shows its main form: modeless at once, or modal only while the
// database server's clock and the workstation's agree within three hours.

namespace ui {
class Form;
}

// Reads the server's and the local date and time, in either mode. Modeless: shows the form and
// returns; it lives on. Modal: shows the clock warning instead of the form when the clocks are more
// than three hours apart (exactly three passes), or an error when the server gave no time, else
// shows the form modally; the form is freed in every case, also when showing it fails.
void ExibeFormularioPrincipal(ui::Form* form, bool modal);
