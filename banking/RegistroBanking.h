#pragma once

// Banking and bank files: the banks' check-digit rules handed to the report functions, and the
// windows of the accounts, the bank entries, the cancelled cheques and the closing on the menu.
void RegistrarBanking();
