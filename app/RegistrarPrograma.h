#pragma once

// Registers the database provider and procedures, the windows, reports, dialogs and the menu
// actions of every module: what the program needs before its main window opens.
void RegistrarPrograma();
