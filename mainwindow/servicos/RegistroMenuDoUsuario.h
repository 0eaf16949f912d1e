#pragma once

// The customisation menu's items of the user menus, the options window's item, and the report
// executor of the user SQL reports for the windows created by name.
void RegistrarMenuDoUsuario();
