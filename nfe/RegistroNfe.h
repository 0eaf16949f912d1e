#pragma once

// The electronic notes' menu items and windows.
void RegistrarNfe();
