#pragma once

// Registers the database provider and procedures, the windows, reports, dialogs and the menu
// actions of every module: what the program needs before its main window opens.
void RegistrarPrograma();

// The application's names, Qt's own texts in the operator's language and the dialog font:
// once per process, after the application object exists.
void PrepararAplicacao();
