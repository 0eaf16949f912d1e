#pragma once

// Installs the form framework's services into the hooks of the core (the error dialog, the
// base of user-built forms);
// the program calls it once at start.
void RegistrarFormularios();
