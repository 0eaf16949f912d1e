#pragma once

// Installs the form framework's services into the hooks of the core (the error dialog);
// the program calls it once at start.
void RegistrarFormularios();
