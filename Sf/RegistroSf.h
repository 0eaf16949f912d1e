#pragma once

// Financial documents: the menu items that open the document editor, and the editor created by
// name for user programs.
void RegistrarSf();
