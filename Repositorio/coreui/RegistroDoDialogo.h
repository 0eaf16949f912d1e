#pragma once

// Makes the login dialog the one the connection shows; the program calls it once at start.
void RegistrarDialogoConexao();
