#pragma once

// The received NF-e's menu items and windows: the distribution desk and the import.
void RegistrarDFe();
