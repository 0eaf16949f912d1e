#pragma once

// Banking and bank files: for now the banks' check-digit rules, handed to the report functions.
void RegistrarBanking();
